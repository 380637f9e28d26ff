#include "platform/render/gl/picture_art.h"

#include <functional>
#include <vector>

#include "platform/render/gl/art_palette.h"
#include "platform/render/gl/art_sets.h"

namespace qv {

namespace {

using Maker = std::function<Image(const GlyphMaker&)>;

struct Entry {
    std::string_view name;
    Maker make;
};

// Every picture the scenes, the templates and the level code name. Interface panels, buttons and
// bars are not here: the widget kit draws those as rounded fills with their symbol (widget_style).
const std::vector<Entry>& entries() {
    using namespace art;
    auto plain = [](Image (*f)()) { return Maker([f](const GlyphMaker&) { return f(); }); };
    static const std::vector<Entry> table = {
        // People.
        {"thief_walk", plain(thief_walk)},
        {"police_officer", plain(police_officer)},
        // Loot and the key.
        {"money_bundle", money_bundle},
        {"dollar", dollar},
        {"coin", [](const GlyphMaker&) { return coin(kWhite); }},
        {"key", [](const GlyphMaker&) { return key(kPale, kShade, false); }},
        {"tut_key_marker", plain(key_marker)},
        // Hazards and furniture.
        {"laser_beam", plain(laser_beam)},
        {"laser_marker", plain(laser_marker)},
        {"laser_spark", plain(laser_spark)},
        {"sparks", plain(sparks)},
        {"cam_lens", plain(cam_lens)},
        {"noise_ring", plain(noise_ring)},
        {"muzzle_flash", plain(muzzle_flash)},
        {"gate_hub", plain(gate_hub)},
        {"roller", plain(roller)},
        {"fan_blades", plain(fan_blades)},
        {"light_pool", plain(light_pool)},
        {"terminal_screen", plain(terminal_screen)},
        {"exit_arrow", plain(exit_arrow)},
        // The display and the panels.
        {"timer_icon", plain(timer_icon)},
        {"coin_icon", [](const GlyphMaker&) { return coin(kGold); }},
        {"dollar_icon", [](const GlyphMaker& g) { return badge(kCash, g, "$"); }},
        {"key_empty", [](const GlyphMaker&) { return key(kSuitLight, kFrost, false); }},
        {"key_full", [](const GlyphMaker&) { return key(kGold, kFrost, true); }},
        {"key_found", [](const GlyphMaker&) { return key(kGold, kFrost, true); }},
        {"key_collected", [](const GlyphMaker&) { return key(kGold, kFrost, true); }},
        {"star_full", [](const GlyphMaker&) { return star(true); }},
        {"star_empty", [](const GlyphMaker&) { return star(false); }},
        {"heart", [](const GlyphMaker&) { return heart(false); }},
        {"heart_broken", [](const GlyphMaker&) { return heart(true); }},
        {"sound_icon", plain(sound_icon)},
        {"control_icon", plain(control_icon)},
        {"joystick_pad", plain(joystick_pad)},
        {"joystick_knob", plain(joystick_knob)},
    };
    return table;
}

}  // namespace

bool has_picture(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return true;
    return false;
}

Image make_picture(std::string_view name, const GlyphMaker& glyph) {
    for (const Entry& e : entries())
        if (e.name == name) return e.make(glyph);
    return {};
}

}  // namespace qv
