// PictureSet: the generated art uploaded as GL textures, made the first time each name is drawn.
#pragma once

#include <map>
#include <string>

#include "platform/render/gl/picture_art.h"
#include "platform/render/gl/picture_cache.h"

namespace qv {

/// Needs a current GL context. A picture comes from the cache on disk when it holds one of the
/// same recipe (the art code's hash, the name, and `text_source`, the font its glyphs come from);
/// otherwise it is drawn, and kept there for the next run.
class PictureSet {
  public:
    PictureSet(GlyphMaker glyph, PictureCache cache, std::string text_source)
        : glyph_(std::move(glyph)), cache_(std::move(cache)), text_source_(std::move(text_source)) {}
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;
    /// The texture of the picture `name`, or 0 when the art set has no such picture.
    unsigned texture(const std::string& name);
    /// What the picture `name` is kept under in the cache.
    std::string recipe(const std::string& name) const;

  private:
    GlyphMaker glyph_;
    PictureCache cache_;
    std::string text_source_;
    std::map<std::string, unsigned> textures_;
};

}  // namespace qv
