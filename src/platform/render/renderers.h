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
    /// World units one repeat of the picture covers along the object's x axis (dashes and stripes
    /// keep their size whatever the object's length); 0: the picture spans the object once.
    float tileLength = 0;
    /// World units of soft light drawn round the shape (a lit beam's glow, a pick-up's halo); it
    /// fades with the material's alpha, so a hidden beam has none. 0: none.
    float glow = 0;
    /// The glow's colour and strength; clear: the material's colour at three quarters.
    Color glowColor{0, 0, 0, 0};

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
    /// The picture is drawn this much larger than its object, round its centre; only the picture:
    /// colliders keep the object's size.
    float drawScale = 1;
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
    /// When its alpha is above 0, the outline the points make is filled with this colour, as a fan
    /// from the first point (a view cone's area).
    Color fillColor{0, 0, 0, 0};

private:
    std::vector<Vec3> positions_;
};

/// Registers the renderer types for templates.
void register_render_types();

}  // namespace qv
