/*
 * Maps picture names to the functions that draw them and runs the matching one on request. A
 * single table, built on first use, serves both the lookup that draws and the one that only asks
 * whether a name is there. Drawing first looks among the pictures loaded at run time, then in the
 * table, and ends with an empty image. Nothing drawn is kept here, so each request for a table
 * picture draws it anew.
 */
#include "platform/render/gl/picture_art.h"

#include <functional>
#include <vector>

#include "platform/render/gl/art_palette.h"
#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/screen_pictures_gl.h"

namespace qv {

namespace {

using Maker = std::function<Image(const GlyphMaker&)>;

// The name is a view that owns no text, so it must refer to something that lives as long as the
// table, as the string literals below do.
struct Entry {
    std::string_view name;
    Maker make;
};

// Every picture the scenes, the templates and the level code name. Interface panels, buttons and
// bars are not here: the widget kit draws those as rounded fills with their symbol (widget_style).
const std::vector<Entry>& entries() {
    using namespace art;
    // Gives a drawing function without arguments the common Maker form by dropping the glyph
    // maker. The function pointer is captured by value, so the result outlives this helper.
    // Functions that already take a GlyphMaker go into the table directly, and those with other
    // arguments get a lambda that fixes them.
    auto plain = [](Image (*f)()) { return Maker([f](const GlyphMaker&) { return f(); }); };
    // Built once, at the first call, and shared from then on; no picture is drawn while it is
    // being built. Several names may give the same picture, as key_full, key_found and
    // key_collected do, while one function may serve different names through its arguments, as
    // coin does in white and in gold.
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
        {"beam_glow", plain(beam_glow)},
        {"dash_line", plain(dash_line)},
        {"hazard_stripes", plain(hazard_stripes)},
        {"reach_ring", plain(reach_ring)},
        {"danger_disc", plain(danger_disc)},
        {"capture_ring", plain(capture_ring)},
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
        {"state_switch", plain(state_switch)},
        {"screenshot_btn", plain(camera_button)},
        {"joystick_pad", plain(joystick_pad)},
        {"joystick_knob", plain(joystick_knob)},
        // The menus.
        {"home_bg", plain(home_backdrop)},
        {"vault_door", plain(vault_door)},
        {"vault_wheel", [](const GlyphMaker&) { return vault_wheel(false); }},
        {"vault_wheel_shadow", [](const GlyphMaker&) { return vault_wheel(true); }},
        {"vault_open", plain(vault_open)},
        {"thief_figure", plain(thief_standing)},
        {"tap_hand", plain(tap_hand)},
        {"cloud", plain(cloud)},
        {"lock_icon", plain(lock_icon)},
        // The store.
        {"store_glue", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::Glue, g); }},
        {"store_freeze", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::Freeze, g); }},
        {"store_invisible", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::Invisible, g); }},
        {"store_extra_time", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::ExtraTime, g); }},
        {"store_shield", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::Shield, g); }},
        {"store_noise", [](const GlyphMaker& g) { return power_emblem(PowerEmblem::Noise, g); }},
        {"coin_stack", plain(coin_stack)},
    };
    return table;
}

}  // namespace

// Looks in the table alone, so the name of a picture loaded at run time gives false here even
// though make_picture returns an image for it.
bool has_picture(std::string_view name) {
    for (const Entry& e : entries())
        if (e.name == name) return true;
    return false;
}

// A loaded picture takes precedence over a table entry of the same name, and the caller receives
// its own copy. The glyph maker is passed on to the table's maker and is not used for loaded
// pictures.
Image make_picture(std::string_view name, const GlyphMaker& glyph) {
    // Pictures of files the game loaded while running (a saved screenshot being shared).
    if (const Image* file = loaded_picture(name)) return *file;
    // A linear search in which the first match wins, so a second entry with the same name would
    // never be drawn.
    for (const Entry& e : entries())
        if (e.name == name) return e.make(glyph);
    return {};
}

}  // namespace qv
