// GlResources: what the scene and interface passes draw with, made once per GL context.
#pragma once

#include <memory>
#include <string>

#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_library.h"
#include "platform/render/gl/picture_set.h"
#include "platform/render/gl/text_cache.h"

namespace qv {

class World;

/// Shaders, meshes, pictures and text for one context. `text` is null when no font could be had.
struct GlResources {
    GlProgram scene;        // textured meshes and pictures
    GlProgram scene_plain;  // plain colours
    GlProgram ui;           // widgets with a picture or a fill
    GlProgram ui_plain;     // plain boxes and their rounded corners
    std::unique_ptr<MeshLibrary> meshes;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<PictureSet> pictures;

    /// Builds everything; false with `error` set. A missing font only sets `warning`.
    bool build(std::string& error, std::string& warning);
};

/// Draws the 3D scene through the main camera into a `width`×`height` viewport.
void draw_scene(World& world, GlResources& gl, int width, int height);
/// Draws the widget kit over it, on the canvas scaled to the viewport.
void draw_interface(World& world, GlResources& gl, int width, int height);

}  // namespace qv
