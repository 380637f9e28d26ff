// PNG files without a compression library: the picture goes in deflate's uncompressed blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qv {

/// The PNG file bytes of an RGBA picture given as rows, top row first (`rgba` holds width·height·4 bytes).
std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& rgba);
/// Writes that file; false with `error` set when it cannot be written.
bool write_png(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
               std::string& error);
/// CRC-32 as PNG chunks use it, continuing from `crc` (0 to start).
uint32_t png_crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
/// Adler-32 as zlib streams end with it.
uint32_t adler32(const uint8_t* data, size_t size);

}  // namespace qv
