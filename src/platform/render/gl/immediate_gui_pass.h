// The immediate GUI pass: the ImmediateGui's draw list over the widget kit.
#pragma once

namespace qv {

class World;
struct GlResources;

/// Draws the world's ImmediateGui list (if it has one) into a `width`×`height` viewport; GUI
/// pixels are the Input's screen pixels, scaled to the viewport.
void draw_immediate_gui(World& world, GlResources& gl, int width, int height);

}  // namespace qv
