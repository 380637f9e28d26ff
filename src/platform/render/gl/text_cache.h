// TextCache: label text rasterised by SDL_ttf into GL textures, kept while it keeps being drawn.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/gl/image.h"

typedef struct _TTF_Font TTF_Font;

namespace qv {

/// The default interface font.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// One rasterised text: a white-on-clear texture of `width`×`height` pixels.
struct TextTexture {
    unsigned texture = 0;
    int width = 0;
    int height = 0;
    long last_used = 0;
};

/// Owns SDL_ttf while it lives. Needs a current GL context for `get`.
class TextCache {
  public:
    /// Opens the font; null with `error` set when SDL_ttf or the font cannot be had.
    static std::unique_ptr<TextCache> open(const std::string& font_path, std::string& error);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of `text` at `pixels` tall, wrapped at `wrap` pixels (0: one line) and aligned
    /// (-1 left, 0 centre, 1 right); null for empty text. Valid until the next `end_frame`.
    const TextTexture* get(std::string_view text, int pixels, int wrap, int align);
    /// `text` as a CPU picture, white on clear (for the generated art).
    Image raster(std::string_view text, int pixels);
    /// Drops texts that were not drawn during the last few hundred frames.
    void end_frame();
    /// Which font file this is, as it is on disk (path, size, time of change): pictures drawn
    /// with its glyphs are kept under it.
    const std::string& source() const { return source_; }

  private:
    TextCache() = default;
    TTF_Font* font(int pixels);

    std::string path_, source_;
    std::vector<char> file_;  // the font file, read once; every size is opened from it
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, TextTexture> texts_;
    long frame_ = 0;
};

}  // namespace qv
