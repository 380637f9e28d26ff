/*
 * Turns the name of an interface picture into the flat look drawn in its place. A constant table
 * gives fill, corner and symbol for the known names; widget_style copies the matching row into a
 * fresh WidgetStyle, then adds ink and outline by rules on the name and the fill colour. A name
 * without a row keeps the defaults of WidgetStyle.
 */
#include "platform/render/gl/widget_style.h"

#include <array>

namespace qv {

namespace {

constexpr Color kPanel{0.16f, 0.19f, 0.27f, 0.96f};
constexpr Color kTray{0.10f, 0.12f, 0.18f, 0.85f};
// This colour and kPower also act as a mark: widget_style compares a row's fill with them, so a
// row that uses either gets a rim without asking for one.
constexpr Color kAccent{0.95f, 0.62f, 0.22f, 1};
constexpr Color kPower{0.24f, 0.30f, 0.45f, 1};

struct Entry {
    std::string_view name;
    Color fill;
    // Share of the shorter side: at 0.25 a 120 by 80 pixel button gets a radius of 20 pixels, and
    // 0.5 rounds the short ends fully.
    float corner;
    // The interface pass takes a sprite for a full-screen cover only if its style has no symbol,
    // corner or outline, so giving "black" or "white" any of these would end that.
    std::string_view symbol;
};

// Symbols are in DejaVu Sans, the interface font.
constexpr std::array kStyles = {
    Entry{"black", {0, 0, 0, 1}, 0, ""},
    Entry{"white", {1, 1, 1, 1}, 0, ""},
    Entry{"panel", kPanel, 0.08f, ""},
    Entry{"keypad_panel", kPanel, 0.08f, ""},
    Entry{"keypad_key", {0.26f, 0.31f, 0.44f, 1}, 0.2f, ""},
    Entry{"coin_box", kTray, 0.5f, ""},
    Entry{"hack_bar_frame", kTray, 0.5f, ""},
    Entry{"hack_bar_fill", {0.36f, 0.80f, 1.0f, 1}, 0.5f, ""},
    Entry{"slider_fill", {0.40f, 0.78f, 0.45f, 1}, 0.5f, ""},
    Entry{"bar_invisible", {0.62f, 0.52f, 1.0f, 1}, 0.5f, ""},
    Entry{"bar_freeze", {0.52f, 0.86f, 1.0f, 1}, 0.5f, ""},
    Entry{"bar_shield", {1.0f, 0.76f, 0.30f, 1}, 0.5f, ""},
    Entry{"bar_glue", {0.76f, 0.90f, 0.32f, 1}, 0.5f, ""},
    Entry{"bar_noise", {1.0f, 0.52f, 0.70f, 1}, 0.5f, ""},
    Entry{"pause_btn", kAccent, 0.25f, "II"},
    Entry{"home_btn", kAccent, 0.25f, "\u2302"},
    Entry{"reload_btn", kAccent, 0.25f, "\u21bb"},
    Entry{"nxt_btn", kAccent, 0.25f, "\u25b6"},
    Entry{"resume_btn", kAccent, 0.25f, "\u25b6"},
    Entry{"store_btn", kAccent, 0.25f, "$"},
    Entry{"setting_btn", kAccent, 0.25f, "\u2699"},
    Entry{"back_btn", kAccent, 0.25f, "\u25c0"},
    Entry{"cross_btn", kAccent, 0.5f, "\u2715"},
    Entry{"ok_btn", kAccent, 0.25f, "OK"},
    Entry{"buy_btn", kAccent, 0.25f, ""},
    Entry{"rate_btn", kAccent, 0.25f, "\u263a"},
    Entry{"more_btn", kAccent, 0.5f, "+"},
    Entry{"video_btn", kAccent, 0.3f, "\u25b6"},
    Entry{"joystick_btn", kAccent, 0.25f, "\u2725"},
    Entry{"touch_btn", kAccent, 0.25f, "\u261d"},
    Entry{"mute_btn", kAccent, 0.25f, "\u2715"},
    Entry{"sound_btn", kAccent, 0.25f, "\u266a"},
    Entry{"sound_icon", kPower, 0.5f, "\u266a"},
    Entry{"control_icon", kPower, 0.5f, "\u2725"},
    Entry{"play_btn", kAccent, 0.3f, "\u25b6 PLAY"},
    Entry{"help_btn", kAccent, 0.5f, "?"},
    Entry{"score_btn", kAccent, 0.5f, "\u2261"},
    Entry{"achievement_btn", kAccent, 0.5f, "\u2605"},
    Entry{"privacy_btn", kAccent, 0.5f, "i"},
    Entry{"accept_btn", kAccent, 0.3f, "ACCEPT"},
    Entry{"yes_btn", kAccent, 0.3f, "YES"},
    Entry{"no_btn", kAccent, 0.3f, "NO"},
    Entry{"level_btn", kPower, 0.2f, ""},
    Entry{"post_btn", kAccent, 0.25f, "POST"},
    Entry{"share_btn", kAccent, 0.3f, "SHARE"},
    Entry{"share_frame", {0.55f, 0.60f, 0.70f, 1}, 0.03f, ""},
    Entry{"input_field", {0.90f, 0.91f, 0.95f, 1}, 0.2f, ""},
    Entry{"check_box", {0.90f, 0.91f, 0.95f, 1}, 0.2f, ""},
    Entry{"check_mark", {0, 0, 0, 0}, 0, "\u2714"},
    Entry{"power_invisible", kPower, 0.25f, "\u25cc"},
    Entry{"power_time", kPower, 0.25f, "+10"},
    Entry{"power_freeze", kPower, 0.25f, "\u2744"},
    Entry{"power_shield", kPower, 0.25f, "\u25c6"},
    Entry{"power_glue", kPower, 0.25f, "G"},
    Entry{"power_noise", kPower, 0.25f, "\u266b"},
    Entry{"power_disabled", {1, 1, 1, 1}, 0.25f, ""},
};

}  // namespace

WidgetStyle widget_style(std::string_view name) {
    WidgetStyle s;
    // The first row with the name wins; a later duplicate would never be reached.
    for (const Entry& e : kStyles)
        if (e.name == name) {
            s.fill = e.fill;
            s.corner = e.corner;
            s.symbol = std::string(e.symbol);
            // The tick's own fill is fully clear, so only the symbol shows, in this ink instead of
            // the default white.
            if (name == "check_mark") s.ink = Color{0.13f, 0.55f, 0.25f, 1};
            // Panels stand off the level behind them with a light edge.
            if (name == "panel" || name == "keypad_panel" || name == "coin_box") {
                s.border = Color{0.55f, 0.60f, 0.70f, 0.9f};
                // The outline lies inside the widget's extent: 3 pixels on each side leave the
                // fill 6 pixels narrower and lower.
                s.border_px = 3;
            }
            // Buttons get a darker rim of their own colour, so neighbours stay apart.
            if (e.fill == kAccent || e.fill == kPower) {
                // The red, green and blue of kAccent, 0.95, 0.62 and 0.22, become 0.665, 0.434 and
                // 0.154 here; the rim is opaque.
                s.border = Color{e.fill.r * 0.7f, e.fill.g * 0.7f, e.fill.b * 0.7f, 1};
                s.border_px = 3;
            }
            return s;
        }
    return s;
}

}  // namespace qv
