// Mipmaps made on the CPU: a driver that makes them itself (glGenerateMipmap) may first compile a
// shader to do it, which on a software driver costs more than drawing the level's first frame.
#pragma once

#include <vector>

#include "platform/render/gl/image.h"

namespace qv {

/// `base` followed by each half-size level down to 1×1, every pixel of a level the average of the
/// (up to) four below it, as GL's own box filter makes them.
std::vector<Image> mip_chain(Image base);

}  // namespace qv
