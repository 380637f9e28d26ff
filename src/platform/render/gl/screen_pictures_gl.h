// The window backend's ScreenPictures: frames saved from the renderer, picture files decoded into
// pictures the widget kit draws.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/gl/image.h"
#include "platform/render/screen_pictures.h"

namespace qv {

class GlRenderer;

/// Saves frames drawn by `renderer`, which must outlive it. A save asked for in one frame is
/// drawn and written at the start of the next, before the game steps on.
class GlScreenPictures final : public ScreenPictures {
  public:
    explicit GlScreenPictures(GlRenderer& renderer) : renderer_(renderer) {}
    void save_frame(std::filesystem::path file, Saved done) override;
    std::string show_picture(const std::vector<uint8_t>& bytes, std::string& error) override;
    /// Frame step 1: writes the frames asked for.
    void pump(World& world) override;

  private:
    struct Pending {
        std::filesystem::path file;
        Saved done;
    };
    GlRenderer& renderer_;
    std::vector<Pending> pending_;
};

/// Installs a GlScreenPictures for `renderer` as the world's ScreenPictures.
void install_screen_pictures(World& world, GlRenderer& renderer);

/// A picture made by show_picture, by the name it returned; null for any other name.
const Image* loaded_picture(std::string_view name);

}  // namespace qv
