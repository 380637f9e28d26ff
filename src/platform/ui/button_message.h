// ButtonMessage: what a button does when it is clicked (or pressed, or released).
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace qv {

class FieldReader;
class GameObject;

/// Which pointer event sends a button's message.
enum class ButtonTrigger { OnClick, OnPress, OnRelease };

/// Sends `functionName` to `target` (its own object when never set) on its trigger. A button is an
/// object on the UI layer with a BoxCollider and this; the widget input sends it "OnClick",
/// "OnPress" and "OnRelease", and headless scripts click it by sending "OnClick". While the
/// component is off, its object inactive or its object's colliders all switched off, it does
/// nothing. Before delivering, it records its object as the last pressed button (qv::ui::BtnName).
class ButtonMessage final : public Component {
public:
    static constexpr const char* type_name = "ButtonMessage";
    static void describe(TypeBuilder<ButtonMessage>& t);

    /// Receiver of the message; may be redirected at run time.
    Ref<GameObject> target;
    /// The named operation called on the receiver.
    std::string functionName;
    ButtonTrigger trigger = ButtonTrigger::OnClick;

    /// The operations "OnClick", "OnPress" and "OnRelease": each sends the message when it is the
    /// trigger.
    void on_click() { fire(ButtonTrigger::OnClick); }
    void on_press() { fire(ButtonTrigger::OnPress); }
    void on_release() { fire(ButtonTrigger::OnRelease); }

private:
    void fire(ButtonTrigger event);
    bool pressable() const;
};

/// A trigger in template data is "click", "press" or "release".
bool read_value(const nlohmann::json& j, ButtonTrigger& out, FieldReader& r);

}  // namespace qv
