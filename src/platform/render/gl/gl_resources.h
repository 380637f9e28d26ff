// GlResources: what the scene and interface passes draw with, made once per GL context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_library.h"
#include "platform/render/gl/picture_set.h"
#include "platform/render/gl/text_cache.h"

namespace qv {

class Component;
class World;

/// Shaders, meshes, pictures and text for one context. `text` is null when no font could be had.
struct GlResources {
    GlProgram scene;        // textured meshes and pictures
    GlProgram scene_plain;  // plain colours
    GlProgram ui;           // partly filled widgets, with or without a picture
    GlProgram ui_plain;     // plain boxes and their rounded corners
    GlProgram ui_picture;   // whole pictures and text, square
    std::unique_ptr<MeshLibrary> meshes;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<PictureSet> pictures;

    /// Builds everything; false with `error` set. A missing font only sets `warning`.
    bool build(std::string& error, std::string& warning);
};

/// What the interface pass draws in a frame: its widgets in drawing order, and the full-screen
/// cover among them, if any. Filling a screen is the costliest thing a software rasteriser does,
/// so what a cover hides is not drawn, and what a see-through black cover darkens is drawn darker
/// instead of being covered by a screenful of blended black.
struct InterfacePlan {
    struct Item {
        Component* widget;
        int depth;
        /// What its colours are multiplied by: 1, less under see-through black covers; 0 when an
        /// opaque cover hides it or when it is a see-through cover folded into what it darkens.
        float dim = 1;
    };
    std::vector<Item> items;
    /// What the scene's colours are multiplied by, as for the items (0: not drawn at all).
    float scene_dim = 1;
};
/// The interface's plan for `world` on a `width`×`height` viewport.
InterfacePlan plan_interface(World& world, int width, int height);

/// Draws the 3D scene through the main camera into a `width`×`height` viewport, every colour
/// multiplied by `dim` (0: only clears).
void draw_scene(World& world, GlResources& gl, int width, int height, float dim = 1);
/// Draws the widget kit over it as `plan` says, on the canvas scaled to the viewport.
void draw_interface(World& world, GlResources& gl, const InterfacePlan& plan, int width, int height);

}  // namespace qv
