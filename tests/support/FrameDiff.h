// How far apart a frame is from a reference frame of the same size, two ways:
//   per pixel     the share of pixels where some channel (alpha included) differs from the
//                 reference pixel by more than a tolerance, and the largest difference;
//   neighbourhood the share of pixels where some channel lies outside the range that
//                 channel takes in the reference's 3 × 3 pixels around it, widened by the
//                 tolerance.
// The second forgives what two correct rasterisers may differ in (an edge one pixel over, a
// texel filtered between its neighbours instead of taken whole) and nothing else: a wrong
// colour, a picture upside down or a shape outside its clip are off either way. What the
// GPU backend's tests compare with the software backend's frame.
#pragma once

#include "engine/render/Image.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

struct FrameDiff {
    double differingShare = 1.0; ///< pixels differing beyond the tolerance ÷ all pixels
    int largest = 255;           ///< the largest channel difference
    double offShare = 1.0;       ///< pixels outside their reference neighbourhood ÷ all pixels
    long differing = 0;
    long off = 0;

    friend std::ostream& operator<<(std::ostream& out, const FrameDiff& diff)
    {
        return out << diff.differingShare * 100.0 << " % of pixels differ (largest difference " << diff.largest << "), "
                   << diff.offShare * 100.0 << " % outside their neighbourhood";
    }
};

/// Compares `frame` with `reference`; frames of different sizes differ everywhere.
inline FrameDiff compareFrames(const eng::Image& frame, const eng::Image& reference, int tolerance)
{
    FrameDiff diff;
    if (frame.width != reference.width || frame.height != reference.height || frame.empty()) return diff;
    diff.largest = 0;
    const int w = frame.width, h = frame.height;
    auto channel = [](const eng::Image& image, int x, int y, int c) {
        return int(image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + c]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool differs = false, outside = false;
            for (int c = 0; c < 4; ++c) {
                const int got = channel(frame, x, y, c);
                const int delta = std::abs(got - channel(reference, x, y, c));
                diff.largest = std::max(diff.largest, delta);
                if (delta <= tolerance) continue;
                differs = true;
                int low = 255, high = 0;
                for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
                    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                        low = std::min(low, channel(reference, nx, ny, c));
                        high = std::max(high, channel(reference, nx, ny, c));
                    }
                }
                outside = outside || got < low - tolerance || got > high + tolerance;
            }
            diff.differing += differs ? 1 : 0;
            diff.off += outside ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(w) * static_cast<double>(h);
    diff.differingShare = static_cast<double>(diff.differing) / pixels;
    diff.offShare = static_cast<double>(diff.off) / pixels;
    return diff;
}
