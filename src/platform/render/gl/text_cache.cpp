/*
 * Renders text through SDL_ttf into GL textures, kept by text, size, wrap width and alignment.
 * open() reads the font file into memory, font() opens each pixel size from those bytes once, and
 * get() returns a kept texture or makes one. end_frame() moves the frame count on and deletes
 * textures that get() has not returned lately. raster() shares the fonts but gives back plain
 * pixels, with no texture and nothing kept. get(), end_frame() and the destructor need the GL
 * context.
 */
#include "platform/render/gl/text_cache.h"

#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv {

namespace {

constexpr long kKeepFrames = 300;  // a text not drawn for this long is probably gone for good

// SDL_ttf's surfaces in a known layout: RGBA bytes, bottom row first, white with coverage in alpha.
Image to_image(SDL_Surface* surface) {
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order the upload expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    Image img(rgba->w, rgba->h);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(&img.rgba[row * static_cast<size_t>(rgba->h - 1 - y)], src, row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace

std::unique_ptr<TextCache> TextCache::open(const std::string& font_path, std::string& error) {
    if (TTF_Init() != 0) {
        error =
            std::string("no text rendering (") + TTF_GetError() + "): reinstall SDL2_ttf (libsdl2-ttf-2.0-0)";
        return nullptr;
    }
    // Made only once TTF_Init has succeeded, since the destructor calls TTF_Quit; the failure
    // return further down is balanced that way too.
    std::unique_ptr<TextCache> cache(new TextCache());
    cache->path_ = font_path;
    // Read once: each size then opens from memory rather than from the file again.
    namespace fs = std::filesystem;
    std::error_code ec;
    const uintmax_t size = fs::file_size(font_path, ec);
    constexpr uintmax_t kMaxFontBytes = 64u << 20;
    // A file that is missing, empty or over 64 MiB leaves file_ empty, which makes font() return
    // null and open() fail below. The limit also keeps the size within the int that font() passes
    // to SDL.
    if (!ec && size > 0 && size <= kMaxFontBytes) {
        cache->file_.resize(static_cast<size_t>(size));
        std::ifstream in(font_path, std::ios::binary);
        if (!in.read(cache->file_.data(), static_cast<std::streamsize>(size))) cache->file_.clear();
        const auto changed = fs::last_write_time(font_path, ec).time_since_epoch().count();
        cache->source_ = font_path + " " + std::to_string(size) + " " + std::to_string(changed);
    }
    // A trial opening at 20 pixels shows that the bytes really are a usable font before the cache
    // is handed out.
    if (!cache->font(20)) {
        error = "no font at " + font_path + ": install fonts-dejavu-core";
        return nullptr;
    }
    return cache;
}

TextCache::~TextCache() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    // Fonts must be closed before TTF_Quit. They read from file_, which as a member outlives this
    // body.
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextCache::font(int pixels) {
    // Sizes outside the range share the font at its end: 2 gives the 4 pixel font and 1000 the 400
    // pixel one.
    pixels = std::clamp(pixels, 4, 400);
    if (auto it = fonts_.find(pixels); it != fonts_.end()) return it->second;
    if (file_.empty()) return nullptr;
    // The open font goes on reading from file_, so those bytes must not move or change while it is
    // in use. The 1 hands the RWops to SDL_ttf to close.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(file_.data(), static_cast<int>(file_.size())), 1, pixels);
    if (f) fonts_[pixels] = f;
    return f;
}

Image TextCache::raster(std::string_view text, int pixels) {
    TTF_Font* f = font(pixels);
    const std::string s(text);
    SDL_Surface* surface =
        f && !s.empty() ? TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    // Empty text, no font and a failed render all come back as an empty Image.
    if (!surface) return {};
    Image img = to_image(surface);
    SDL_FreeSurface(surface);
    return img;
}

// The pointer returned is to a map node, which stays put as other texts are added; it holds until
// end_frame() drops that entry.
const TextTexture* TextCache::get(std::string_view text, int pixels, int wrap, int align) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(std::string(text), pixels, wrap, align);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    TTF_Font* f = font(pixels);
    if (!f) return nullptr;
    // One font serves every text of its size and the alignment is a setting of the font, so it is
    // set before each render.
    TTF_SetFontWrappedAlign(f, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                           : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, std::get<0>(key).c_str(), white,
                                                                     static_cast<Uint32>(wrap))
                                    : TTF_RenderUTF8_Blended(f, std::get<0>(key).c_str(), white);
    if (!surface) return nullptr;
    Image img = to_image(surface);
    SDL_FreeSurface(surface);
    TextTexture t{0, img.width, img.height, frame_};
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    // Only level 0 is uploaded, and GL's default minifying filter wants mipmaps; without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &(texts_[key] = t);
}

void TextCache::end_frame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used at frame 10 survives when the count reaches 310 and goes at 311.
        if (frame_ - it->second.last_used > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qv
