// The generated art: every named picture the scene and the interface draw, made in code so the
// repository holds no image files. One palette for all of it (art_palette.h); the pictures
// themselves are drawn in art_characters, art_pickups, art_hazards and art_interface.
#pragma once

#include <functional>
#include <string_view>

#include "platform/render/gl/image.h"

namespace qv {

/// Renders `text` white on clear at `pixels` tall (an empty image when no font is at hand).
using GlyphMaker = std::function<Image(std::string_view text, int pixels)>;

/// The picture called `name`, or an empty image for a name the art set does not draw.
/// Pictures meant to be tinted by their material are drawn in light greys.
Image make_picture(std::string_view name, const GlyphMaker& glyph);

/// Whether the art set draws a picture called `name` (without drawing it).
bool has_picture(std::string_view name);

/// The thief's walk sheet: 4 columns by 2 rows of frames, frame 0 at the top left.
inline constexpr int kWalkColumns = 4, kWalkRows = 2;

}  // namespace qv
