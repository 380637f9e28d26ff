/*
 * Swaps a closed door for its open twin: the start hides the open one, and a collision while the
 * key count is above zero shows it and hides the other.
 */
#include "hazards/closed_door_change_to_open.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "thief/player_manager.h"

void ClosedDoorChangeToOpen::describe(qv::TypeBuilder<ClosedDoorChangeToOpen>& t) {
    t.required("closedDoor", &ClosedDoorChangeToOpen::closedDoor)
        .required("changeDoor", &ClosedDoorChangeToOpen::changeDoor);
}

void ClosedDoorChangeToOpen::start() {
    if (qv::GameObject* open = changeDoor.get())
        open->set_active(false);
    else
        qv::log::error("ClosedDoorChangeToOpen on \"{}\": no open door to show", game_object().name());
}

void ClosedDoorChangeToOpen::on_collision_enter(qv::Collider&) {
    // The count is only read here, so opening uses up no key.
    if (PlayerManager::totalKeyFound <= 0) return;
    if (qv::GameObject* open = changeDoor.get()) open->set_active(true);
    // This may be the component's own object, so it is switched off last, with no work left after
    // it.
    if (qv::GameObject* closed = closedDoor.get()) closed->set_active(false);
}
