// ClosedDoorChangeToOpen: a locked door that gives way to its open twin once the thief holds a key.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {
class GameObject;
}

/// On an object with a solid collider (the closed door itself, or an exit whose look it swaps).
/// Any bump while the thief holds at least one key hides `closedDoor` and shows `changeDoor`;
/// a bump without a key changes nothing.
class ClosedDoorChangeToOpen : public qv::Component {
  public:
    static constexpr const char* type_name = "ClosedDoorChangeToOpen";
    static void describe(qv::TypeBuilder<ClosedDoorChangeToOpen>& t);

    qv::Ref<qv::GameObject> closedDoor;  // shown until the door opens
    qv::Ref<qv::GameObject> changeDoor;  // the open door, hidden until then

    void start() override;
    void on_collision_enter(qv::Collider& other) override;
};
