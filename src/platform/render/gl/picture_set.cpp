/*
 * Finds or makes the GL texture for a picture name, trying the map of earlier answers, then the
 * disk cache, then drawing the picture and building its mipmap chain. Only a freshly drawn chain
 * is written to the cache. Both texture() and the destructor call GL, so the context must still be
 * current when the set is destroyed.
 */
#include "platform/render/gl/picture_set.h"

#include <epoxy/gl.h>

#include "platform/render/gl/art_recipe.h"
#include "platform/render/gl/mipmaps.h"

namespace qv {

PictureSet::~PictureSet() {
    // Zero entries stand for names that gave no picture, so there is no texture to delete.
    for (auto& [name, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

std::string PictureSet::recipe(const std::string& name) const {
    return "picture " + name + "\nart " + kArtRecipe + "\ntext " + text_source_;
}

unsigned PictureSet::texture(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    const std::string key = recipe(name);
    std::vector<Image> levels = cache_.load(key);
    if (levels.empty()) {
        levels = mip_chain(make_picture(name, glyph_));
        if (!levels.empty()) cache_.store(key, levels);
    }
    unsigned t = 0;
    if (!levels.empty()) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
        // GL expects levels down to 1x1 unless told where the chain ends, and a mipmapped texture
        // with missing levels is incomplete. Three levels give a maximum of 2.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Sheets are stepped through by moving the offset, so coordinates wrap.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    textures_[name] = t;  // unknown names are remembered too, so they cost one lookup
    return t;
}

}  // namespace qv
