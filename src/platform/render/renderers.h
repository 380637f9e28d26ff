// Renderers: what the scene draws. Game code switches them on and off (the component's enabled
// flag) and changes their material; the window backend draws them, headless runs only keep them.
#pragma once

#include "platform/core/component.h"
#include "platform/render/material.h"

#include <string>
#include <vector>

namespace qv {

/// Base of everything drawn in the 3D scene. Each renderer owns its material instance.
class Renderer : public Component {
public:
    static constexpr const char* type_name = "Renderer";
    /// This renderer's own material; changes show from the next drawn frame.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    /// Draw order among transparent things at the same depth (higher draws later).
    int sortingOrder = 0;

protected:
    template <typename T>
    static void describe_material(TypeBuilder<T>& t);
    Material material_;
};

/// A mesh of a built-in shape, lit, in the object's local unit space scaled by its transform.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* type_name = "MeshRenderer";
    static void describe(TypeBuilder<MeshRenderer>& t);
    /// "box" (unit cube), "quad" (1×1 in local x-z, facing up), "plane" (10×10 in x-z), "cylinder",
    /// "sphere".
    std::string mesh = "box";
};

/// A flat picture lying in the object's local x-z plane, facing up, 1×1 before scaling.
class SpriteRenderer : public Renderer {
public:
    static constexpr const char* type_name = "SpriteRenderer";
    static void describe(TypeBuilder<SpriteRenderer>& t);
    bool flipX = false;
};

/// A polyline in world space (laser beams); shown only with two or more points.
class LineRenderer : public Renderer {
public:
    static constexpr const char* type_name = "LineRenderer";
    static void describe(TypeBuilder<LineRenderer>& t);
    /// Replaces the points (world space).
    void set_positions(std::vector<Vec3> points) { positions_ = std::move(points); }
    /// Sets point `i`, growing the line if needed.
    void set_position(int i, const Vec3& p);
    const std::vector<Vec3>& positions() const { return positions_; }
    float width = 0.05f;

private:
    std::vector<Vec3> positions_;
};

/// Registers the renderer types for templates.
void register_render_types();

}  // namespace qv
