// ScreenPictures: what the player sees, saved as a picture file, and picture files shown again.
#pragma once

#include "platform/core/system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qv {

/// The renderer's side of screenshots, for the game: installed by runs that draw (a window, or the
/// offscreen eyes of headless screenshots); runs without one have none.
class ScreenPictures : public System {
public:
    /// Runs on the main thread with whether the picture was written, and why not.
    using Saved = std::function<void(bool saved, const std::string& error)>;

    /// Saves the frame the player sees now (drawn again at the start of the next frame, before the
    /// game changes it) as a PNG file at `file`, making its folder; `done` follows in that frame.
    virtual void save_frame(std::filesystem::path file, Saved done) = 0;
    /// Makes a picture that sprites can show from PNG or JPEG file bytes; returns the picture name
    /// to give a sprite, or empty with `error` set when the bytes cannot be decoded.
    virtual std::string show_picture(const std::vector<uint8_t>& bytes, std::string& error) = 0;
};

/// The folder the game saves the player's screenshots in: $XDG_PICTURES_DIR/Quorvik when that is
/// an absolute path, else $HOME/Pictures/Quorvik; empty when neither is known.
std::filesystem::path user_pictures_folder();

}  // namespace qv
