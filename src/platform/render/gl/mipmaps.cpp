/*
 * Builds a picture's mipmap levels by halving the last level until both sides are 1, so 8×2 is
 * followed by 4×1, 2×1 and 1×1. An empty picture gives no levels.
 */
#include "platform/render/gl/mipmaps.h"

#include <algorithm>

namespace qv {

namespace {

Image half_of(const Image& src) {
    Image out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    const auto at = [&src](int x, int y, int c) {
        // Matters when a side is 1: the missing neighbour becomes the same pixel again. An odd
        // side such as 5 halves to 2, and its last column is not read.
        x = std::min(x, src.width - 1), y = std::min(y, src.height - 1);
        return static_cast<unsigned>(src.rgba[(static_cast<size_t>(y) * src.width + x) * 4 + c]);
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: 0, 0, 255 and 255 give 512 / 4 = 128.
                out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

}  // namespace

std::vector<Image> mip_chain(Image base) {
    std::vector<Image> levels;
    if (base.empty()) return levels;
    levels.push_back(std::move(base));
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(half_of(levels.back()));
    return levels;
}

}  // namespace qv
