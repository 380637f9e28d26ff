#include "platform/render/picture_file.h"

#include <cstring>

namespace qv {
namespace {

uint32_t big_endian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

bool size_ok(uint32_t w, uint32_t h, PictureHeader& out, const char* format, std::string& error) {
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        error = std::string(format) + " of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return false;
    }
    out = {int(w), int(h), format};
    return true;
}

bool read_png(const std::vector<uint8_t>& b, PictureHeader& out, std::string& error) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        error = "a PNG without its header chunk";
        return false;
    }
    return size_ok(big_endian(&b[16], 4), big_endian(&b[20], 4), out, "PNG", error);
}

bool read_jpeg(const std::vector<uint8_t>& b, PictureHeader& out, std::string& error) {
    // Markers follow the start of image until a start of frame (C0 to CF, less C4, C8 and CC)
    // gives the size; every other segment is skipped by its length.
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) break;
        const uint8_t marker = b[i + 1];
        if (marker == 0xFF) {
            ++i;  // fill byte
            continue;
        }
        const size_t length = big_endian(&b[i + 2], 2);
        if (length < 2) break;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) break;
            return size_ok(big_endian(&b[i + 7], 2), big_endian(&b[i + 5], 2), out, "JPEG", error);
        }
        i += 2 + length;
    }
    error = "a JPEG without a frame header";
    return false;
}

}  // namespace

bool read_picture_header(const std::vector<uint8_t>& bytes, PictureHeader& out, std::string& error) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return read_png(bytes, out, error);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return read_jpeg(bytes, out, error);
    error = "neither PNG nor JPEG";
    return false;
}

}  // namespace qv
