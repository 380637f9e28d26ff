// PictureSet: the generated art uploaded as GL textures, made the first time each name is drawn.
#pragma once

#include <map>
#include <string>

#include "platform/render/gl/picture_art.h"

namespace qv {

/// Needs a current GL context.
class PictureSet {
  public:
    explicit PictureSet(GlyphMaker glyph) : glyph_(std::move(glyph)) {}
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;
    /// The texture of the picture `name`, or 0 when the art set has no such picture.
    unsigned texture(const std::string& name);

  private:
    GlyphMaker glyph_;
    std::map<std::string, unsigned> textures_;
};

}  // namespace qv
