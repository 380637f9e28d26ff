#include "platform/render/gl/picture_set.h"

#include <epoxy/gl.h>

namespace qv {

PictureSet::~PictureSet() {
    for (auto& [name, t] : textures_)
        if (t) glDeleteTextures(1, &t);
}

unsigned PictureSet::texture(const std::string& name) {
    if (name.empty()) return 0;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Image img = make_picture(name, glyph_);
    unsigned t = 0;
    if (!img.empty()) {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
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
