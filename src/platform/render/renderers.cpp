/*
 * Exposes the renderers' settings as named fields for templates, registers the renderer types and
 * the camera, and grows a line's points on demand. The mesh, sprite and line renderers first add
 * the shared fields through describe_material, then their own.
 */
#include "platform/render/renderers.h"

#include "platform/core/fields.h"
#include "platform/core/type_info.h"
#include "platform/render/camera.h"

namespace qv {

// T is the concrete renderer, so the accessors and member pointers are typed for it. The body is
// visible only in this source file, so a describe that calls it has to be defined here too.
template <typename T>
void Renderer::describe_material(TypeBuilder<T>& t) {
    // Templates set the material's parts as flat fields, as level designers think of them.
    t.field_at("color", [](T& r) -> Color& { return r.material_.color; })
        .field_at("texture", [](T& r) -> std::string& { return r.material_.texture; })
        .field_at("textureOffset", [](T& r) -> Vec2& { return r.material_.main_texture_offset; })
        .field_at("textureScale", [](T& r) -> Vec2& { return r.material_.main_texture_scale; })
        .field("sortingOrder", &T::sortingOrder)
        .field("tileLength", &T::tileLength)
        .field("glow", &T::glow)
        .field("glowColor", &T::glowColor);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    describe_material(t);
    t.field("mesh", &MeshRenderer::mesh);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& t) {
    describe_material(t);
    t.field("flipX", &SpriteRenderer::flipX).field("drawScale", &SpriteRenderer::drawScale);
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& t) {
    describe_material(t);
    t.field("width", &LineRenderer::width).field("fillColor", &LineRenderer::fillColor);
}

void LineRenderer::set_position(int i, const Vec3& p) {
    if (i < 0) return;
    // A gap is filled with the new point: setting index 5 on a line of 2 points puts p at 2 to 5.
    if (static_cast<size_t>(i) >= positions_.size()) positions_.resize(static_cast<size_t>(i) + 1, p);
    positions_[static_cast<size_t>(i)] = p;
}

void register_render_types() {
    TypeRegistry::add<Camera>();
    TypeRegistry::add<MeshRenderer>();
    TypeRegistry::add<SpriteRenderer>();
    TypeRegistry::add<LineRenderer>();
}

}  // namespace qv
