// Comparing two frames pixel by pixel.
#pragma once

#include "engine/render/Image.h"

#include <cstddef>

namespace framebench {

/// Pixels of `a` that differ from the same pixel of `b`; every pixel of the larger when the
/// sizes differ.
size_t countDifferingPixels(const eng::Image& a, const eng::Image& b);

} // namespace framebench
