// Material: how a renderer colours and textures what it draws.
#pragma once

#include "platform/core/math.h"

#include <string>

namespace qv {

/// One renderer's own material: tint with alpha, a picture by name, and the picture's offset and
/// scale (a sprite sheet shows one frame by moving the offset).
struct Material {
    Color color{1, 1, 1, 1};
    std::string texture;  // a picture name from the art set; empty: plain colour
    Vec2 main_texture_offset{0, 0};
    Vec2 main_texture_scale{1, 1};
};

}  // namespace qv
