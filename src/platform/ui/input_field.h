// InputField: a line of text the player types into, shown by a label.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

#include <string>

namespace qv {

class GameObject;

/// On a button object (its BoxCollider takes the click that gives it the focus). The text lives in
/// the label of the child named "Label": it shows `defaultText` while nothing is typed, and the
/// keyboard's text (and backspaces) while the field has the focus. The focus goes when the field
/// is hidden.
class InputField final : public Component {
public:
    static constexpr const char* type_name = "InputField";
    static void describe(TypeBuilder<InputField>& t);

    /// What the label shows while the field is empty.
    std::string defaultText = "Enter Text";
    /// The most characters (UTF-8 code points) the field takes.
    int characterLimit = 120;

    /// Takes the focus (the button's click).
    void OnClick() { focused_ = true; }
    bool focused() const { return focused_; }
    /// What the player has typed: empty while the label shows `defaultText`.
    std::string value() const;

    void update() override;
    void on_disable() override;

private:
    bool focused_ = false;
};

}  // namespace qv
