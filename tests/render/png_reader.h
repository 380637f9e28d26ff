// Reads back the PNG files the game writes (stored deflate blocks only), checking every checksum.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/gl/png_writer.h"

namespace render_test {

// Decoding walks the chunks, joins the data of each IDAT into one buffer, unpacks that buffer's
// stored blocks, then drops the filter byte that leads each row. The first failed check ends the
// work with error set, and the other fields may already be partly filled by then, so error is
// tested before they are used.
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    std::string error;          // empty when the file read back whole
};

inline uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

inline DecodedPng decode_png(const std::vector<uint8_t>& f) {
    DecodedPng out;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return out.error = "no PNG signature", out;
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= f.size();) {
        const uint32_t len = be32(&f[at]);
        if (at + 12 + len > f.size()) return out.error = "chunk runs past the end", out;
        const std::string type(f.begin() + at + 4, f.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence the start at offset
        // 4 and the count of len + 4.
        if (qv::png_crc32(&f[at + 4], len + 4) != be32(&f[at + 8 + len]))
            return out.error = "bad CRC in " + type, out;
        const uint8_t* data = &f[at + 8];
        if (type == "IHDR") {
            out.width = int(be32(data)), out.height = int(be32(data + 4));
            if (data[8] != 8 || data[9] != 6) return out.error = "not 8-bit RGBA", out;
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + len);
        }
        at += 12 + len;
    }
    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header; the first deflate block follows it.
    size_t at = 2;
    for (bool last = false; !last;) {
        // Bit 0 of a block's first byte marks the last block and bits 1 and 2 give its type, where
        // 0 means stored. The length and its complement follow, low byte first, making a five-byte
        // header.
        if (at + 5 > z.size() || (z[at] & 6) != 0) return out.error = "not a stored block", out;
        last = z[at] & 1;
        const unsigned n = z[at + 1] | z[at + 2] << 8, nn = z[at + 3] | z[at + 4] << 8;
        if ((n ^ 0xffff) != nn || at + 5 + n > z.size()) return out.error = "bad block length", out;
        raw.insert(raw.end(), z.begin() + at + 5, z.begin() + at + 5 + n);
        at += 5 + n;
    }
    // Exactly four bytes must remain after the last block. The size test comes first so that be32
    // stays inside z.
    if (at + 4 != z.size() || be32(&z[at]) != qv::adler32(raw.data(), raw.size()))
        return out.error = "bad Adler-32", out;
    const size_t row = size_t(out.width) * 4;
    // Each row carries one filter byte before its pixels: 1280 x 720 needs 5121 * 720 = 3687120
    // bytes.
    if (raw.size() != (row + 1) * size_t(out.height)) return out.error = "wrong amount of pixel data", out;
    for (int y = 0; y < out.height; ++y) {
        if (raw[y * (row + 1)] != 0) return out.error = "unexpected row filter", out;
        out.rgba.insert(out.rgba.end(), raw.begin() + y * (row + 1) + 1, raw.begin() + (y + 1) * (row + 1));
    }
    return out;
}

inline DecodedPng read_png(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return DecodedPng{0, 0, {}, "cannot open " + path};
    return decode_png(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace render_test
