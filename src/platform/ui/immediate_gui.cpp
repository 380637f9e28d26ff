#include "platform/ui/immediate_gui.h"

#include <algorithm>
#include <array>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace qv {

namespace {

struct NamedStyle {
    std::string_view name;
    GuiTextStyle style;
};

// The GUI skin. The bonus-time text is gold on a dark twin drawn just behind it; notices from
// the runtime are centred, pale, with a shadow to read on any scene.
const std::array<NamedStyle, 3> kSkin = {{
    {"score_text", {34, {1.0f, 0.84f, 0.25f, 1}, -1, false, {0, 0, 0, 0}, {0, 0}}},
    {"score_text_shadow", {34, {0.05f, 0.06f, 0.10f, 0.85f}, -1, false, {0, 0, 0, 0}, {0, 0}}},
    {"notice", {22, {1.0f, 0.93f, 0.80f, 1}, 0, true, {0, 0, 0, 0.75f}, {2, 2}}},
}};

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

bool GuiRect::contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
}

GuiTextStyle gui_style(std::string_view name) {
    for (const NamedStyle& s : kSkin)
        if (s.name == name) return s.style;
    return {};
}

void ImmediateGui::text(GuiRect rect, std::string_view text, std::string_view style, Color tint) {
    if (text.empty()) return;
    tint.a = std::clamp(tint.a, 0.0f, 1.0f);  // fades may overshoot either way
    GuiCommand c{GuiCommand::Kind::Text, rect, std::string(text), gui_style(style), tint};
    c.style.color = times(c.style.color, tint);
    c.style.shadow_color = times(c.style.shadow_color, Color{1, 1, 1, tint.a});
    commands_.push_back(std::move(c));
}

void ImmediateGui::picture(GuiRect rect, std::string_view name, Color tint) {
    tint.a = std::clamp(tint.a, 0.0f, 1.0f);
    commands_.push_back({GuiCommand::Kind::Picture, rect, std::string(name), {}, tint});
}

bool ImmediateGui::button(GuiRect rect) const {
    return released_at_ && released_from_ && rect.contains(*released_at_) && rect.contains(*released_from_);
}

void ImmediateGui::pump(World& world) {
    released_at_.reset();
    released_from_.reset();
    const Input* input = world.find_service<Input>();
    if (!input) return;
    const Vec2 p = input->pointer_position();
    const Vec2 gui(p.x, float(input->screen_height()) - p.y);  // the GUI counts from the top
    if (input->mouse_button_down(0)) pressed_at_ = gui;
    if (input->mouse_button_up(0)) {
        released_at_ = gui;
        released_from_ = pressed_at_;
        pressed_at_.reset();
    }
}

}  // namespace qv
