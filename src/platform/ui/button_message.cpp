#include "platform/ui/button_message.h"

#include "platform/physics/colliders.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/enum_field.h"
#include "platform/ui/event_delegate.h"

namespace qv {

bool read_value(const nlohmann::json& j, ButtonTrigger& out, FieldReader& r) {
    static const std::pair<const char*, ButtonTrigger> names[] = {{"click", ButtonTrigger::OnClick},
                                                                  {"press", ButtonTrigger::OnPress},
                                                                  {"release", ButtonTrigger::OnRelease}};
    return ui_detail::read_enum(j, out, r, names);
}

void ButtonMessage::describe(TypeBuilder<ButtonMessage>& t) {
    t.field("target", &ButtonMessage::target)
        .field("functionName", &ButtonMessage::functionName)
        .field("trigger", &ButtonMessage::trigger)
        .op("OnClick", &ButtonMessage::on_click)
        .op("OnPress", &ButtonMessage::on_press)
        .op("OnRelease", &ButtonMessage::on_release);
}

// Scripted clicks reach the button by name, past the hit test, so the button itself refuses
// what the pointer could not do: an inert button (colliders off) stays inert.
bool ButtonMessage::pressable() const {
    if (!is_active_and_enabled()) return false;
    auto colliders = game_object().get_components<Collider>();
    if (colliders.empty()) return true;
    for (const Collider* c : colliders)
        if (c->enabled()) return true;
    return false;
}

void ButtonMessage::fire(ButtonTrigger event) {
    if (event != trigger || !pressable()) return;
    ui::BtnName = game_object().name();
    ui::pressed_button = &game_object();
    EventDelegate{target, functionName}.send(game_object());
}

}  // namespace qv
