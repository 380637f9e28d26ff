// The 3D pass: opaque meshes first, then everything see-through from back to front.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_resources.h"
#include "platform/render/renderers.h"

namespace qv {

namespace {

const Vec3 kToLight = glm::normalize(Vec3(-0.35f, 1.0f, 0.25f));
constexpr float kAmbient = 0.45f;
constexpr Color kBackground{0.055f, 0.067f, 0.098f, 1};

struct Item {
    Renderer* renderer;
    float distance;  // from the camera, for back-to-front order
    bool transparent;
};

// The camera looks along its own +z; GL's eye space looks along -z, hence the flip.
Mat4 view_projection(const Camera& cam, int width, int height) {
    const Transform& t = cam.transform();
    Mat4 camera_to_world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(camera_to_world);
    const float aspect = float(width) / float(std::max(height, 1));
    return glm::perspective(cam.fieldOfView * kDegToRad, aspect, cam.nearClip, cam.farClip) * view;
}

std::vector<Item> collect(World& world, Vec3 eye) {
    std::vector<Item> items;
    for (const auto& o : world.objects()) {
        // Interface objects are drawn by the interface pass, on the canvas.
        if (!o->active_in_hierarchy() || o->layer() == kUiLayer) continue;
        for (Renderer* r : o->get_components<Renderer>()) {
            if (!r->is_active_and_enabled()) continue;
            const bool see_through = r->material().color.a < 0.999f || dynamic_cast<SpriteRenderer*>(r) ||
                                     dynamic_cast<LineRenderer*>(r);
            items.push_back({r, glm::length(o->transform().position() - eye), see_through});
        }
    }
    // Opaque first; see-through by sorting order, then far to near.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (!a.transparent) return false;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return a.distance > b.distance;
    });
    return items;
}

// Switches to the program the material needs and gives it the material; returns that program.
// `dim` darkens the colour (what a see-through cover darkens); `repeats` multiplies the picture's
// scale (a picture tiled along the object).
GlProgram& set_material(GlResources& gl, const Material& m, bool flip_x, float dim, Vec2 repeats = Vec2(1)) {
    const unsigned tex = gl.pictures->texture(m.texture);
    GlProgram& p = tex ? gl.scene : gl.scene_plain;
    p.use();
    p.set("color", Vec4(m.color.r * dim, m.color.g * dim, m.color.b * dim, m.color.a));
    if (!tex) return p;
    glBindTexture(GL_TEXTURE_2D, tex);
    Vec2 offset = m.main_texture_offset, scale = m.main_texture_scale * repeats;
    if (flip_x) {
        offset.x += scale.x;
        scale.x = -scale.x;
    }
    p.set("uv_offset", offset);
    p.set("uv_scale", scale);
    return p;
}

// A plain floor gets the seams of its tiles, one per metre whatever the level's size, so that
// distances and movement read on it. Thin strips of plain colour rather than a tiled picture: the
// floor is most of the frame, and a software rasteriser would sample a picture for every pixel.
void draw_floor_seams(GlResources& gl, const Renderer& r, const Mat4& vp, float dim) {
    const Material& m = r.material();
    if (!m.texture.empty() || r.game_object().tag() != "floor") return;
    const Mat4 model = r.transform().local_to_world();
    const Vec3 lo = Vec3(model * Vec4(-0.5f, 0.5f, -0.5f, 1)), hi = Vec3(model * Vec4(0.5f, 0.5f, 0.5f, 1));
    const Vec3 a = glm::min(lo, hi), b = glm::max(lo, hi);
    const float y = b.y + 0.002f, half = 0.025f;
    std::vector<Vertex> v;
    const Vec3 n(0, 1, 0);
    auto strip = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
        for (Vec3 p : {p0, p1, p2, p0, p2, p3}) v.push_back({p, n, {0, 0}});
    };
    for (float x = std::ceil(a.x); x <= b.x; x += 1)
        strip({x - half, y, a.z}, {x + half, y, a.z}, {x + half, y, b.z}, {x - half, y, b.z});
    for (float z = std::ceil(a.z); z <= b.z; z += 1)
        strip({a.x, y, z - half}, {b.x, y, z - half}, {b.x, y, z + half}, {a.x, y, z + half});
    if (v.empty()) return;
    Material seam = m;
    // A little lighter than the floor: the grid reads, quietly, and the floor the hazards' warm
    // colours stand out on stays the darkest thing in view.
    seam.color = Color{std::min(1.0f, m.color.r * 1.3f + 0.02f), std::min(1.0f, m.color.g * 1.3f + 0.02f),
                       std::min(1.0f, m.color.b * 1.3f + 0.02f), 1};
    GlProgram& p = set_material(gl, seam, false, dim);
    p.set("mvp", vp);
    p.set("normal_matrix", glm::mat3(1));
    p.set("lit", 0);
    gl.meshes->draw_stream(v);
}

// A flat ribbon `width` wide along the polyline, turned to face the camera.
std::vector<Vertex> line_ribbon(const std::vector<Vec3>& p, float width, Vec3 eye) {
    std::vector<Vertex> v;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const Vec3 a = p[i], b = p[i + 1], along = b - a;
        if (glm::length(along) < 1e-6f) continue;
        Vec3 side = glm::cross(along, eye - (a + b) * 0.5f);
        if (glm::length(side) < 1e-6f) continue;
        side = glm::normalize(side) * (width * 0.5f);
        const Vec3 n(0, 1, 0);
        const Vertex q[4] = {
            {a - side, n, {0, 0}}, {b - side, n, {1, 0}}, {b + side, n, {1, 1}}, {a + side, n, {0, 1}}};
        v.insert(v.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    return v;
}

// The area a line's points close, as a fan from its first point: what a view cone covers.
std::vector<Vertex> line_fill(const LineRenderer& line) {
    std::vector<Vertex> v;
    const auto& p = line.positions();
    const Vec3 n(0, 1, 0);
    for (size_t i = 1; i + 1 < p.size(); ++i)
        v.insert(v.end(), {{p[0], n, {0, 0}}, {p[i], n, {0, 0}}, {p[i + 1], n, {0, 0}}});
    return v;
}

// Soft light round the shape, under it: a lit beam's glow (a wider band either side of a line or a
// box) or a pick-up's halo (a round pool under a picture).
void draw_glow(GlResources& gl, const Renderer& r, const Mat4& model, const Mat4& vp, Vec3 eye, float dim) {
    if (r.glow <= 0 || r.material().color.a <= 0.001f) return;
    const bool own = r.glowColor.a <= 0;
    Material m;
    m.color = own ? r.material().color : r.glowColor;
    m.color.a = (own ? 0.75f : r.glowColor.a) * r.material().color.a;
    const auto* line = dynamic_cast<const LineRenderer*>(&r);
    const bool halo = !line && dynamic_cast<const SpriteRenderer*>(&r);
    m.texture = halo ? "light_pool" : "beam_glow";
    GlProgram& p = set_material(gl, m, false, dim);
    p.set("lit", 0);
    p.set("normal_matrix", glm::mat3(1));
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (line) {
        p.set("mvp", vp);
        gl.meshes->draw_stream(line_ribbon(line->positions(), line->width + 2 * r.glow, eye));
        return;
    }
    const float across = 0.5f + r.glow / std::max(glm::length(Vec3(model[2])), 1e-3f);
    const float along = halo ? 0.5f + r.glow / std::max(glm::length(Vec3(model[0])), 1e-3f) : 0.5f;
    // A box's light falls round it from its underside; a picture's pool lies just below it.
    const float y = halo ? -0.01f : -0.5f;
    const Vec3 n(0, 1, 0);
    const Vertex q[4] = {{{-along, y, -across}, n, {0, 0}},
                         {{along, y, -across}, n, {1, 0}},
                         {{along, y, across}, n, {1, 1}},
                         {{-along, y, across}, n, {0, 1}}};
    p.set("mvp", vp * model);
    gl.meshes->draw_stream({q[0], q[1], q[2], q[0], q[2], q[3]});
}

// How often a picture repeats along the object: once, or once per `tileLength` world units of its x.
Vec2 repeats_of(const Renderer& r, const Mat4& model) {
    if (r.tileLength <= 0) return Vec2(1);
    return Vec2(std::max(glm::length(Vec3(model[0])) / r.tileLength, 1e-3f), 1);
}

void draw_item(GlResources& gl, const Item& item, const Mat4& vp, Vec3 eye, float dim) {
    Renderer& r = *item.renderer;
    glDepthMask(item.transparent ? GL_FALSE : GL_TRUE);
    // Blending reads the frame back for every fragment; a software rasteriser pays that in full.
    item.transparent ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if (auto* line = dynamic_cast<LineRenderer*>(&r)) {
        if (line->positions().size() < 2) return;
        if (line->fillColor.a > 0.001f && line->positions().size() > 2) {
            Material fill;
            fill.color = line->fillColor;
            GlProgram& p = set_material(gl, fill, false, dim);
            p.set("mvp", vp);
            p.set("normal_matrix", glm::mat3(1));
            p.set("lit", 0);
            gl.meshes->draw_stream(line_fill(*line));
        }
        draw_glow(gl, r, Mat4(1), vp, eye, dim);
        GlProgram& p = set_material(gl, r.material(), false, dim);
        p.set("mvp", vp);
        p.set("normal_matrix", glm::mat3(1));
        p.set("lit", 0);
        gl.meshes->draw_stream(line_ribbon(line->positions(), line->width, eye));
        return;
    }
    Mat4 model = r.transform().local_to_world();
    auto* sprite = dynamic_cast<SpriteRenderer*>(&r);
    if (sprite && sprite->drawScale != 1)
        model = model * glm::scale(Mat4(1), Vec3(sprite->drawScale, 1, sprite->drawScale));
    if (r.glow > 0) {
        draw_glow(gl, r, model, vp, eye, dim);
        glDepthMask(item.transparent ? GL_FALSE : GL_TRUE);
        item.transparent ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    }
    GlProgram& p = set_material(gl, r.material(), sprite && sprite->flipX, dim, repeats_of(r, model));
    p.set("mvp", vp * model);
    p.set("normal_matrix", glm::mat3(glm::transpose(glm::inverse(model))));
    if (sprite) {
        p.set("lit", 0);
        gl.meshes->draw("quad");
        return;
    }
    const std::string& mesh = static_cast<MeshRenderer&>(r).mesh;
    // Flat sheets (the fade, markers) keep their exact colour; solids are shaded to show their shape.
    const bool sheet = mesh == "quad" || mesh == "plane";
    p.set("lit", sheet ? 0 : 1);
    // An opaque solid's far side never shows, but a software rasteriser would fill it first: the
    // floor's underside alone is a screenful. (A see-through one keeps it: it shows through.)
    // The meshes wind their outsides counter-clockwise; a mirroring scale turns them round.
    if (!sheet && !item.transparent) {
        glEnable(GL_CULL_FACE);
        glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CW : GL_CCW);
    }
    gl.meshes->draw(mesh);
    glDisable(GL_CULL_FACE);
    draw_floor_seams(gl, r, vp, dim);
}

}  // namespace

void draw_scene(World& world, GlResources& gl, int width, int height, float dim) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBackground.r * dim, kBackground.g * dim, kBackground.b * dim, 1);
    glClearDepth(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* cam = Camera::main(world);
    if (!cam || dim <= 0) return;  // nothing to show, or all of it hidden under a cover
    // The camera may keep to part of the screen (the level framed clear of the display's bands);
    // the scissor keeps what it draws there.
    const Vec2 lo =
        glm::clamp(glm::min(cam->viewportMin, cam->viewportMax), Vec2(0), Vec2(1)) * Vec2(width, height);
    const Vec2 hi =
        glm::clamp(glm::max(cam->viewportMin, cam->viewportMax), Vec2(0), Vec2(1)) * Vec2(width, height);
    const int x = int(std::lround(lo.x)), y = int(std::lround(lo.y));
    const int w = std::max(1, int(std::lround(hi.x)) - x), h = std::max(1, int(std::lround(hi.y)) - y);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const Mat4 vp = view_projection(*cam, w, h);
    const Vec3 eye = cam->transform().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // flat pictures are seen from either side; solids cull their own
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GlProgram* p : {&gl.scene, &gl.scene_plain}) {
        p->use();
        p->set("picture", 0);
        p->set("to_light", kToLight);
        p->set("ambient", kAmbient);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : collect(world, eye)) draw_item(gl, item, vp, eye, dim);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

}  // namespace qv
