/*
 * Edits a label's text from the frame's typed characters and erase presses. A click stores the
 * field in one static reference shared by all fields, and update does nothing unless that
 * reference is this field. Text is handled in whole UTF-8 characters throughout, so an edit
 * doesn't split one.
 */
#include "platform/ui/text_field.h"

#include "platform/core/fields.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/label.h"

namespace qv {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts characters.
bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Typed text without control characters: a field is one paragraph of the player's words.
std::string printable(const std::string& typed) {
    std::string out;
    for (unsigned char c : typed)
        if (c >= 0x20 && c != 0x7F) out += static_cast<char>(c);
    return out;
}

}  // namespace

// Trailing continuation bytes go first, then the lead byte: for C3 A9 it pops A9, then C3.
void erase_last_character(std::string& text) {
    while (!text.empty() && continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (!text.empty()) text.pop_back();
}

int character_count(const std::string& text) {
    int n = 0;
    for (unsigned char c : text) n += continuation(c) ? 0 : 1;
    return n;
}

void TextField::describe(TypeBuilder<TextField>& t) {
    t.op("OnClick", &TextField::OnClick)
        .field("label", &TextField::label)
        .field("placeholder", &TextField::placeholder)
        .field("characterLimit", &TextField::characterLimit);
}

void TextField::OnClick() {
    keyboard_ = this;
}

bool TextField::has_keyboard() const {
    return keyboard_.get() == this;
}

void TextField::on_disable() {
    // Only the holder lets go; otherwise hiding one field would take the keyboard from another.
    if (has_keyboard()) keyboard_ = nullptr;
}

void TextField::update() {
    Label* l = label.get();
    const Input* input = world().find_service<Input>();
    if (!has_keyboard() || !l || !input) return;
    const std::string typed = printable(input->typed_text());
    if (typed.empty() && input->erase_presses() == 0) return;
    if (l->text == placeholder) l->text.clear();
    // Erasing comes before appending, so a character typed this frame is not erased by a press in
    // the same frame.
    for (int i = 0; i < input->erase_presses(); ++i) erase_last_character(l->text);
    // Whole characters only, up to the limit.
    int room = characterLimit - character_count(l->text);
    // With a limit of 5 and 3 characters present, typing "abc" adds "ab"; a label already over its
    // limit gives negative room and takes nothing.
    for (size_t i = 0; i < typed.size() && room > 0;) {
        size_t end = i + 1;
        while (end < typed.size() && continuation(static_cast<unsigned char>(typed[end]))) ++end;
        l->text.append(typed, i, end - i);
        --room;
        i = end;
    }
}

}  // namespace qv
