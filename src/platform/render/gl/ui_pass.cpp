// The interface pass: every visible widget in depth order, on the canvas scaled to the viewport,
// clipped by the panels above it.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/clips.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/gl/picture_art.h"
#include "platform/render/gl/widget_style.h"
#include "platform/render/renderers.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_panel.h"

namespace qv {

namespace {

using Item = InterfacePlan::Item;

struct Frame {
    GlResources& gl;
    Canvas canvas;
    Vec2 viewport;  // drawable pixels; the canvas's screen may differ on high-density displays
    float dim = 1;  // what the colours of the widget being drawn are multiplied by (under a cover)
};

// The clip window of every clipping panel on `object` and above, in canvas units; none: no clip.
std::optional<std::pair<Vec2, Vec2>> clip_of(const GameObject& object) {
    std::optional<std::pair<Vec2, Vec2>> box;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const UiPanel* p : t->game_object().get_components<UiPanel>()) {
            if (!p->is_active_and_enabled() || !p->clips()) continue;
            const Rect r = p->clip_rect();
            Vec2 lo = r.center - r.size * 0.5f, hi = r.center + r.size * 0.5f;
            if (box) lo = glm::max(lo, box->first), hi = glm::min(hi, box->second);
            box = std::make_pair(lo, glm::max(lo, hi));
        }
    return box;
}

// Sets the scissor for `object`; false when its panels leave nothing to show.
bool apply_clip(const Frame& f, const GameObject& object) {
    const auto box = clip_of(object);
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const Vec2 k = f.viewport / f.canvas.screen;
    const Vec2 lo = f.canvas.canvas_to_screen(box->first) * k,
               hi = f.canvas.canvas_to_screen(box->second) * k;
    if (hi.x - lo.x < 0.5f || hi.y - lo.y < 0.5f) return false;
    glEnable(GL_SCISSOR_TEST);
    glScissor(int(std::floor(lo.x)), int(std::floor(lo.y)), int(std::ceil(hi.x - lo.x)),
              int(std::ceil(hi.y - lo.y)));
    return true;
}

// Where the point `uv` of the local rectangle centred at `centre` (object units) of `size` lands
// on the screen, in pixels of the canvas's screen.
Vec2 on_screen(const Canvas& canvas, const Mat4& m, Vec2 centre, Vec2 size, Vec2 uv) {
    return canvas.canvas_to_screen(Vec2(m * Vec4(centre + (uv - 0.5f) * size, 0, 1)));
}

// Draws the local rectangle centred at `centre` (object units) of `size` through the object's pose.
void quad(const Frame& f, const Transform& t, Vec2 centre, Vec2 size) {
    const Mat4 m = t.local_to_world();
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 ndc = on_screen(f.canvas, m, centre, size, uvs[i]) / f.canvas.screen * 2.0f - 1.0f;
        v[i] = {Vec3(ndc, 0), Vec3(0, 0, 1), uvs[i]};
    }
    f.gl.meshes->draw_stream({v[0], v[1], v[2], v[0], v[2], v[3]});
}

Vec2 pixels_of(const Frame& f, const Transform& t, Vec2 size) {
    const Vec3 s = t.lossy_scale();
    return glm::abs(size * Vec2(s.x, s.y)) / f.canvas.units_per_pixel();
}

// How much of a widget shows: all of it (mode 0), or `amount` of it from one edge or round the clock.
struct Fill {
    int mode = 0;
    float amount = 1;
    bool invert = false;
};

// Switches to the program the look needs (see gl_resources.cpp) and gives it the look.
void set_look(const Frame& f, Color c, unsigned texture, Vec2 size_px, float corner_px, Fill fill = {}) {
    const bool whole = fill.mode == 0;
    GlProgram& p = !texture && whole                    ? f.gl.ui_plain
                   : texture && whole && corner_px <= 0 ? f.gl.ui_picture
                                                        : f.gl.ui;
    p.use();
    p.set("color", Vec4(c.r * f.dim, c.g * f.dim, c.b * f.dim, c.a));
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    if (&p == &f.gl.ui_picture) return;
    p.set("size_px", size_px);
    p.set("corner_px", corner_px);
    if (&p == &f.gl.ui_plain) return;
    p.set("textured", texture ? 1 : 0);
    p.set("fill_mode", fill.mode);
    p.set("fill", fill.amount);
    p.set("invert", fill.invert ? 1 : 0);
}

Color tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Text at `pixels` tall, placed in the local box by the alignment.
void text(const Frame& f, const Transform& t, std::string_view s, float font_units, Vec2 box, int align,
          Color c) {
    if (!f.gl.text || s.empty()) return;
    const float scale = std::max(std::abs(t.lossy_scale().y), 1e-3f);
    const float units_per_px = f.canvas.units_per_pixel() / scale;  // object units per text pixel
    const int px = std::max(1, int(std::lround(font_units / units_per_px)));
    const TextTexture* tex = f.gl.text->get(s, px, int(box.x / units_per_px), align);
    if (!tex) return;
    const Vec2 size = Vec2(float(tex->width), float(tex->height)) * units_per_px;
    const float x = align < 0 ? (size.x - box.x) * 0.5f : align > 0 ? (box.x - size.x) * 0.5f : 0;
    set_look(f, c, tex->texture, size / units_per_px, 0);
    quad(f, t, Vec2(x, 0), size);
}

// A widget's symbol is half its height, or smaller where it has several characters, so that it
// stays on one line inside the widget ("+10" never wraps onto the count beside it).
float symbol_size(std::string_view symbol, Vec2 size) {
    int chars = 0;
    for (char c : symbol) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const float by_height = std::min(size.x, size.y) * 0.5f;
    // DejaVu Sans's digits and capitals are about 0.65 of the font size wide.
    const float by_width = size.x * 0.7f / (0.65f * static_cast<float>(std::max(chars, 1)));
    return std::min(by_height, by_width);
}

void draw_sprite(const Frame& f, const Sprite& s) {
    Color colour = s.color;
    colour.a *= clip_alpha(s.game_object());
    const Vec2 px = pixels_of(f, s.transform(), s.size);
    const unsigned tex = f.gl.pictures->texture(s.spriteName);
    const WidgetStyle style = widget_style(s.spriteName);
    const Color c = tex ? colour : tint(style.fill, colour);
    const bool partial = s.fill_amount() < 0.999f;
    const float corner = tex ? 0 : style.corner * std::min(px.x, px.y);
    Vec2 fill_size = s.size, fill_px = px;
    if (!tex && style.border_px > 0 && !partial) {
        // The outline keeps the widget's own extent; the fill sits inside it.
        set_look(f, tint(style.border, colour), 0, px, corner);
        quad(f, s.transform(), {0, 0}, s.size);
        fill_px = glm::max(px - Vec2(2 * style.border_px), Vec2(1));
        fill_size = s.size * (fill_px / glm::max(px, Vec2(1)));
    }
    set_look(f, c, tex, fill_px, tex ? 0 : std::max(0.0f, corner - style.border_px),
             {partial ? 1 + static_cast<int>(s.fillDirection) : 0, s.fill_amount(), s.invertFill});
    quad(f, s.transform(), {0, 0}, fill_size);
    if (!tex && !style.symbol.empty() && !partial)
        text(f, s.transform(), style.symbol, symbol_size(style.symbol, s.size), s.size, 0,
             tint(style.ink, colour));
}

void draw_label(const Frame& f, const Label& l) {
    const int align = l.alignment == TextAlignment::Left ? -1 : l.alignment == TextAlignment::Right ? 1 : 0;
    text(f, l.transform(), l.visible_text(), float(l.fontSize), l.size, align, l.color);
}

// A bar's own extent is its track; a slider also shows its knob. The filled part is its sprite.
void draw_bar(const Frame& f, const ProgressBar& b) {
    const Vec2 px = pixels_of(f, b.transform(), b.size);
    set_look(f, tint(Color{0.08f, 0.10f, 0.15f, 0.85f}, b.color), 0, px, 0.5f * std::min(px.x, px.y));
    quad(f, b.transform(), {0, 0}, b.size);
    if (!dynamic_cast<const Slider*>(&b)) return;
    const float knob = b.size.y * 1.3f;
    const Vec2 knob_px = pixels_of(f, b.transform(), Vec2(knob));
    set_look(f, Color{0.93f, 0.94f, 0.97f, b.color.a}, 0, knob_px, 0.5f * knob_px.y);
    quad(f, b.transform(), Vec2((b.value() - 0.5f) * b.size.x, 0), Vec2(knob));
}

// A scene picture placed on the canvas (the on-screen joystick): its x-z scale is its size.
void draw_canvas_picture(const Frame& f, const SpriteRenderer& r) {
    const Transform& t = r.transform();
    const Vec3 s = t.lossy_scale();
    const Vec3 at = t.position();
    const Material& m = r.material();
    const unsigned tex = f.gl.pictures->texture(m.texture);
    const Vec2 size(std::abs(s.x), std::abs(s.z));
    set_look(f, m.color, tex, size / f.canvas.units_per_pixel(), tex ? 0 : 0.5f * std::min(size.x, size.y));
    // Its scale lies in x-z, its place in x-y: the object's pose cannot place it, so the corners are made
    // here.
    Vertex v[4];
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = Vec2(at.x, at.y) + corners[i] * size;
        v[i] = {Vec3(f.canvas.canvas_to_screen(p) / f.canvas.screen * 2.0f - 1.0f, 0), Vec3(0, 0, 1),
                corners[i] + 0.5f};
    }
    f.gl.meshes->draw_stream({v[0], v[1], v[2], v[0], v[2], v[3]});
}

// A rectangle straight on the canvas (no object's pose), `size` canvas units round `centre`.
void canvas_quad(const Frame& f, Vec2 centre, Vec2 size) {
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 ndc =
            f.canvas.canvas_to_screen(centre + corners[i] * size) / f.canvas.screen * 2.0f - 1.0f;
        v[i] = {Vec3(ndc, 0), Vec3(0, 0, 1), corners[i] + 0.5f};
    }
    f.gl.meshes->draw_stream({v[0], v[1], v[2], v[0], v[2], v[3]});
}

// The keyboard's highlight: a bright frame round the button it is on, dark-edged so it shows on
// light buttons too, over everything.
void draw_focus(const Frame& f, const UiFocus& focus) {
    if (!focus.visible()) return;
    glDisable(GL_SCISSOR_TEST);
    const Rect r = focus.focused_rect();
    const float unit = f.canvas.units_per_pixel();
    for (auto [grow, thick, colour] : {std::tuple{10.0f, 7.0f, Color{0.05f, 0.06f, 0.09f, 0.85f}},
                                       std::tuple{8.0f, 4.0f, Color{1.0f, 0.93f, 0.55f, 1}}}) {
        const Vec2 outer = r.size + Vec2(2 * grow * unit), t(thick * unit);
        set_look(f, colour, 0, outer / unit, 0);
        canvas_quad(f, r.center + Vec2(0, (outer.y - t.y) * 0.5f), {outer.x, t.y});
        canvas_quad(f, r.center - Vec2(0, (outer.y - t.y) * 0.5f), {outer.x, t.y});
        canvas_quad(f, r.center + Vec2((outer.x - t.x) * 0.5f, 0), {t.x, outer.y});
        canvas_quad(f, r.center - Vec2((outer.x - t.x) * 0.5f, 0), {t.x, outer.y});
    }
}

std::vector<Item> collect(World& world) {
    std::vector<Item> items;
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy()) continue;
        for (const auto& c : o->components()) {
            if (!c->is_active_and_enabled()) continue;
            if (auto* w = dynamic_cast<Widget*>(c.get())) {
                if (w->color.a > 0.001f) items.push_back({w, w->depth});
            } else if (auto* r = dynamic_cast<SpriteRenderer*>(c.get()); r && o->layer() == kUiLayer) {
                items.push_back({r, r->sortingOrder});
            }
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    return items;
}

// The colour `s` shows as, when it is a flat box over the whole screen: no picture, no rounding,
// no outline or symbol, whole, unclipped, square to the screen and reaching past every edge.
std::optional<Color> cover_colour(const Canvas& canvas, const Sprite& s) {
    if (has_picture(s.spriteName) || s.fill_amount() < 0.999f || clip_of(s.game_object()))
        return std::nullopt;
    const WidgetStyle style = widget_style(s.spriteName);
    if (style.corner > 0 || style.border_px > 0 || !style.symbol.empty()) return std::nullopt;
    const Mat4 m = s.transform().local_to_world();
    const Vec2 a = on_screen(canvas, m, {0, 0}, s.size, {0, 0}),
               b = on_screen(canvas, m, {0, 0}, s.size, {1, 0}),
               c = on_screen(canvas, m, {0, 0}, s.size, {1, 1}),
               d = on_screen(canvas, m, {0, 0}, s.size, {0, 1});
    const bool square = std::abs(a.y - b.y) < 0.5f && std::abs(b.x - c.x) < 0.5f &&
                        std::abs(c.y - d.y) < 0.5f && std::abs(d.x - a.x) < 0.5f;
    const Vec2 lo = glm::min(a, c), hi = glm::max(a, c);
    if (!square || lo.x > 0 || lo.y > 0 || hi.x < canvas.screen.x || hi.y < canvas.screen.y)
        return std::nullopt;
    Color colour = tint(style.fill, s.color);
    colour.a *= clip_alpha(s.game_object());
    return colour;
}

}  // namespace

InterfacePlan plan_interface(World& world, int width, int height) {
    (void)width, (void)height;  // the canvas knows the screen it is drawn on
    InterfacePlan plan;
    plan.items = collect(world);
    const Canvas canvas = Canvas::of(world);
    // Flat boxes over the whole screen, from the top down: an opaque one hides all that lies
    // under it, a see-through black one darkens it by its alpha (and is drawn no more). Any other
    // kind is drawn as it is.
    float dim = 1;
    for (size_t i = plan.items.size(); i-- > 0;) {
        InterfacePlan::Item& item = plan.items[i];
        item.dim = dim;
        const auto* s = dim > 0 ? dynamic_cast<const Sprite*>(item.widget) : nullptr;
        const std::optional<Color> c = s ? cover_colour(canvas, *s) : std::nullopt;
        if (!c) continue;
        if (c->a >= 0.999f) {
            dim = 0;
        } else if (c->r < 0.002f && c->g < 0.002f && c->b < 0.002f) {
            dim *= 1 - c->a;
            item.dim = 0;
        }
    }
    plan.scene_dim = dim;
    return plan;
}

void draw_interface(World& world, GlResources& gl, const InterfacePlan& plan, int width, int height) {
    Frame f{gl, Canvas::of(world), Vec2(float(width), float(height))};
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram* p : {&gl.ui, &gl.ui_plain, &gl.ui_picture}) {
        p->use();
        p->set("picture", 0);
    }
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const Item& item = plan.items[i];
        if (item.dim <= 0) continue;  // hidden under a cover, or a cover folded into the rest
        f.dim = item.dim;
        if (!apply_clip(f, item.widget->game_object())) continue;
        if (auto* s = dynamic_cast<Sprite*>(item.widget))
            draw_sprite(f, *s);
        else if (auto* l = dynamic_cast<Label*>(item.widget))
            draw_label(f, *l);
        else if (auto* b = dynamic_cast<ProgressBar*>(item.widget))
            draw_bar(f, *b);
        else if (auto* r = dynamic_cast<SpriteRenderer*>(item.widget))
            draw_canvas_picture(f, *r);
    }
    if (const auto* focus = world.find_service<UiFocus>()) draw_focus(f, *focus);
    glDisable(GL_SCISSOR_TEST);
    if (gl.text) gl.text->end_frame();
}

}  // namespace qv
