/*
 * Edits a line of text that is stored in the child's Label, not in the field. A click sets the
 * focus, update applies the frame's typed input while the focus lasts, and on_disable drops it.
 * Because value() turns the placeholder back into an empty string, update edits only what was
 * typed.
 */
#include "platform/ui/input_field.h"

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/label.h"

namespace qv {
namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int code_points(const std::string& s) {
    int n = 0;
    for (char c : s) n += !continuation(c);
    return n;
}

// Drops the last code point.
void erase_last(std::string& s) {
    while (!s.empty() && continuation(s.back())) s.pop_back();
    // Removes the lead byte once its continuation bytes are gone, so "é" loses both its bytes in
    // one backspace.
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::describe(TypeBuilder<InputField>& t) {
    t.field("defaultText", &InputField::defaultText)
        .field("characterLimit", &InputField::characterLimit)
        .op("OnClick", &InputField::OnClick);
}

std::string InputField::value() const {
    const GameObject* child = game_object().find_child("Label");
    const Label* label = child ? child->get_component<Label>() : nullptr;
    // Typed text identical to `defaultText` also reads as empty.
    if (!label || label->text == defaultText) return {};
    return label->text;
}

void InputField::update() {
    const Input* input = world().find_service<Input>();
    if (!focused_ || !input || (input->typed_text().empty() && input->backspaces() == 0)) return;
    GameObject* child = game_object().find_child("Label");
    Label* label = child ? child->get_component<Label>() : nullptr;
    if (!label) return;
    std::string text = value();
    // The frame's backspaces act before its typed text, so they remove only characters from
    // earlier frames.
    for (int i = 0; i < input->backspaces(); ++i) erase_last(text);
    // Control characters never reach the label; the limit counts characters, not bytes.
    for (size_t i = 0; i < input->typed_text().size(); ++i) {
        const char c = input->typed_text()[i];
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        // The limit is tested only where a character starts: with a limit of 1, the second byte of
        // "é" is still added although the count is already 1.
        if (!continuation(c) && code_points(text) >= characterLimit) break;
        text += c;
    }
    label->text = text.empty() ? defaultText : text;
}

void InputField::on_disable() {
    focused_ = false;
}

}  // namespace qv
