// The makers of the generated pictures, one per picture family. Each returns a fresh picture;
// `glyph` renders text for the few pictures that carry a character.
#pragma once

#include <string_view>

#include "platform/render/gl/picture_art.h"

namespace qv::art {

// People (art_characters.cpp).
Image thief_walk();
Image police_officer();

// What the thief picks up (art_pickups.cpp).
Image money_bundle(const GlyphMaker& glyph);
Image dollar(const GlyphMaker& glyph);
Image coin(Color face);
/// The key in `body` with an outline in `edge`; `glow` adds a halo (the collected key).
Image key(Color body, Color edge, bool glow);
Image key_marker();

// Hazards and level furniture (art_hazards.cpp).
Image laser_beam();
Image laser_marker();
Image laser_spark();
Image sparks();
Image cam_lens();
Image noise_ring();
Image muzzle_flash();
Image gate_hub();
Image roller();
Image fan_blades();
Image light_pool();
Image terminal_screen();
Image exit_arrow();
/// What a hazard's reach looks like on the floor.
Image beam_glow();
Image dash_line();
Image hazard_stripes();
Image reach_ring();
Image danger_disc();
/// The ring that marks the thief and what caught it at a capture.
Image capture_ring();

// The interface (art_interface.cpp).
Image star(bool full);
Image heart(bool broken);
Image timer_icon();
Image badge(Color fill, const GlyphMaker& glyph, std::string_view text);
Image sound_icon();
Image control_icon();
/// A two-state slide switch, knob at the left (mirrored, at the right).
Image state_switch();
Image camera_button();
Image joystick_pad();
Image joystick_knob();

// The menu screens (art_menus.cpp).
Image home_backdrop();
Image vault_door();
/// The vault door's wheel, or its shadow cast on the door.
Image vault_wheel(bool shadow);
Image vault_open();
Image thief_standing();
Image tap_hand();
Image cloud();
Image lock_icon();

// The store (art_store.cpp).
/// The power-ups the store sells, each with its own emblem.
enum class PowerEmblem { Glue, Freeze, Invisible, ExtraTime, Shield, Noise };
Image power_emblem(PowerEmblem power, const GlyphMaker& glyph);
Image coin_stack();

}  // namespace qv::art
