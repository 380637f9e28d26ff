// TextField: a line the player types into, shown by a label of its own.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace qv {

class Label;

/// Clicking the field (its object needs a BoxCollider on the UI layer) gives it the keyboard; from
/// then on typed text goes into `label`, the erase key takes the last character back, and the
/// placeholder the label showed gives way to the first character typed. One field has the
/// keyboard at a time; a field that is hidden or switched off lets it go.
class TextField final : public Component {
  public:
    static constexpr const char* type_name = "TextField";
    static void describe(TypeBuilder<TextField>& t);

    /// The label that shows the text (and holds it: the game reads the label).
    Ref<Label> label;
    /// What the label shows before anything is typed.
    std::string placeholder;
    /// Most characters (UTF-8 code points) the field takes.
    int characterLimit = 1000;

    /// The click: takes the keyboard.
    void OnClick();
    /// This field has the keyboard.
    bool has_keyboard() const;

    void update() override;
    void on_disable() override;

  private:
    inline static Ref<TextField> keyboard_;
};

/// Removes the last UTF-8 code point of `text` (nothing when empty).
void erase_last_character(std::string& text);
/// The number of UTF-8 code points in `text`.
int character_count(const std::string& text);

}  // namespace qv
