/*
 * Replays the GUI's command list in order, each command as one or two textured or plain boxes
 * blended over what is already in the viewport. The entry point works out the scale from GUI to
 * viewport pixels and sets the GL state, then hands both kinds of command a shared Target. For
 * each box, look chooses the program and its colour, and box then sends the two triangles through
 * the mesh stream, so look has to come first.
 */
#include "platform/render/gl/immediate_gui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/ui/immediate_gui.h"

namespace qv {

namespace {

struct Target {
    GlResources& gl;
    Vec2 viewport;
    float scale;  // viewport pixels per GUI pixel
};

// A box of viewport pixels measured from the top-left, as two triangles in clip space.
void box(const Target& t, Vec2 top_left, Vec2 size) {
    const Vec2 corners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // bottom-left first, in texture terms
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Pixels are measured downwards but v grows upwards, so 1 - y puts v = 1 on the box's top
        // edge.
        const Vec2 px = top_left + Vec2(corners[i].x, 1 - corners[i].y) * size;
        // In a 200 by 100 viewport, pixel (0, 0) becomes (-1, 1) and pixel (200, 100) becomes (1,
        // -1).
        v[i] = {Vec3(px.x / t.viewport.x * 2 - 1, 1 - px.y / t.viewport.y * 2, 0), Vec3(0, 0, 1), corners[i]};
    }
    t.gl.meshes->draw_stream({v[0], v[1], v[2], v[0], v[2], v[3]});
}

// A picture or text square on screen, or a plain box of `c` where the picture is unknown.
void look(const Target& t, Color c, unsigned texture, Vec2 size) {
    GlProgram& p = texture ? t.gl.ui_picture : t.gl.ui_plain;
    p.use();
    p.set("color", Vec4(c.r, c.g, c.b, c.a));
    if (texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        return;
    }
    p.set("size_px", size);
    p.set("corner_px", 0.0f);
}

void draw_text(const Target& t, const GuiCommand& c) {
    if (!t.gl.text) return;
    const GuiTextStyle& s = c.style;
    // The text is requested at its final pixel size and drawn unstretched, so it is not blurred by
    // scaling; the floor of 1 keeps tiny text from asking for size 0.
    const int px = std::max(1, int(std::lround(float(s.font_px) * t.scale)));
    const TextTexture* tex = t.gl.text->get(c.content, px, 0, s.align);
    if (!tex) return;
    const Vec2 size(float(tex->width), float(tex->height));
    // Space left over in the rectangle: 100 wide at scale 2 with text of 120 leaves 80, so centred
    // text starts 40 in. Text wider than the rectangle makes this negative, and centred text then
    // overhangs both sides equally.
    const float room = c.rect.width * t.scale - size.x;
    const float dx = s.align < 0 ? 0 : s.align > 0 ? room : room * 0.5f;
    const Vec2 at = Vec2(c.rect.x, c.rect.y) * t.scale + Vec2(dx, 0);
    // The shadow uses the same texture in another colour and goes first, so that the text covers
    // it.
    if (s.shadow) {
        look(t, s.shadow_color, tex->texture, size);
        box(t, at + s.shadow_offset * t.scale, size);
    }
    look(t, s.color, tex->texture, size);
    box(t, at, size);
}

void draw_picture(const Target& t, const GuiCommand& c) {
    const unsigned tex = t.gl.pictures->texture(c.content);
    const Vec2 size = Vec2(c.rect.width, c.rect.height) * t.scale;
    look(t, c.tint, tex, size);
    box(t, Vec2(c.rect.x, c.rect.y) * t.scale, size);
}

}  // namespace

void draw_immediate_gui(World& world, GlResources& gl, int width, int height) {
    const ImmediateGui* gui = world.find_service<ImmediateGui>();
    if (!gui || gui->commands().empty()) return;
    const Input* input = world.find_service<Input>();
    // The scale comes from the heights alone, so shapes keep their proportions: a viewport 1440
    // high over a screen 720 high gives 2. Without an Input the scale is 1, and the floor of 1
    // prevents division by zero.
    const float screen_h = input ? float(std::max(input->screen_height(), 1)) : float(height);
    const Target t{gl, Vec2(float(width), float(height)), float(height) / screen_h};
    glViewport(0, 0, width, height);
    // Depth testing is off, so list order alone decides what lies on top. These settings remain in
    // force after the call.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target gathers coverage, a + old * (1 - a), instead of
    // multiplying the source alpha by itself.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.ui_picture.use();
    gl.ui_picture.set("picture", 0);
    // The sampler reads unit 0, so that unit must be active when look binds a texture.
    glActiveTexture(GL_TEXTURE0);
    for (const GuiCommand& c : gui->commands())
        c.kind == GuiCommand::Kind::Text ? draw_text(t, c) : draw_picture(t, c);
}

}  // namespace qv
