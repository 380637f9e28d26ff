// What kind of picture a file holds, read from its header alone (no decoding, no backend).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// Size and format of a picture file's contents.
struct PictureHeader {
    int width = 0, height = 0;
    const char* format = "";  // "PNG" or "JPEG"
};

/// The largest side a picture file may have, in pixels.
inline constexpr int kMaxPictureSide = 16384;

/// Reads the header of PNG or JPEG file bytes; false with `error` saying why when the bytes are
/// neither, are cut short, or give a size of 0 or above kMaxPictureSide.
bool read_picture_header(const std::vector<uint8_t>& bytes, PictureHeader& out, std::string& error);

}  // namespace qv
