/*
 * Counts and cuts UTF-8 text by its lead bytes, so a partly revealed label does not end inside a
 * character.
 */
#include "platform/ui/label.h"

#include "platform/ui/enum_field.h"

namespace qv {
namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 character; every other byte starts one.
bool starts_character(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

bool read_value(const nlohmann::json& j, TextAlignment& out, FieldReader& r) {
    static const std::pair<const char*, TextAlignment> names[] = {
        {"left", TextAlignment::Left}, {"center", TextAlignment::Center}, {"right", TextAlignment::Right}};
    return ui_detail::read_enum(j, out, r, names);
}

void Label::describe(TypeBuilder<Label>& t) {
    describe_widget(t);
    t.field("text", &Label::text).field("fontSize", &Label::fontSize).field("alignment", &Label::alignment);
}

int Label::character_count() const {
    int n = 0;
    for (char c : text) n += starts_character(c) ? 1 : 0;
    return n;
}

std::string Label::visible_text() const {
    if (visible_ < 0) return text;
    int seen = 0;
    // Cuts at the lead byte of the first hidden character: "héllo" with 2 showing stops at byte 3
    // and gives "hé". The order of the test matters, as `seen` must not advance on continuation
    // bytes.
    for (size_t i = 0; i < text.size(); ++i)
        if (starts_character(text[i]) && seen++ == visible_) return text.substr(0, i);
    return text;
}

}  // namespace qv
