// Drawing helpers the generated art shares beyond Image's basic shapes: polygons, outlines, glyphs.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/gl/art_palette.h"
#include "platform/render/gl/image.h"

namespace qv::art {

/// A closed polygon through `points` (either winding), for Image::paint.
Image::Shape polygon(std::vector<Vec2> points);
/// The shape grown outwards by `by` pixels (shrunk when negative).
Image::Shape grown(Image::Shape s, float by);
/// Pixels inside `a` but outside `b`.
Image::Shape cut(Image::Shape a, Image::Shape b);
/// Paints `s` with an outline `edge` pixels wide in `rim` around a `fill` face.
void outlined(Image& img, const Image::Shape& s, Color fill, Color rim, float edge);
/// Pastes a white-on-clear glyph picture centred at `at` (picture pixels), recoloured to `color`.
void stamp(Image& img, const Image& glyph, Vec2 at, Color color);
/// Blends the colour `colour_at` gives each pixel centre over the picture (for gradients and glows).
void blend(Image& img, const std::function<Color(Vec2)>& colour_at);
/// A point `r` pixels from `c` at `turns` of a full turn clockwise from straight up.
Vec2 around(Vec2 c, float r, float turns);

}  // namespace qv::art
