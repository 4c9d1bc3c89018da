// Reading sprite-sheet property lists: the frames' rectangles on the sheet and the sheet's
// picture. Each frame is checked against the sheet size when the sheet states one, and
// against sane bounds always; bad frames are dropped (and counted) rather than drawn.
#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace eng {

class PlistValue;

struct SheetFrame {
    std::string name;
    Rect rect;          ///< on the sheet, pixels from the top left, unrotated size
    bool rotated = false;
    Vec2 offset;        ///< trim offset of the frame's centre, points (y up)
    Size sourceSize;    ///< untrimmed size
};

struct SpriteSheet {
    std::string textureFileName; ///< as written (relative to the .plist's folder)
    Size size;                   ///< sheet size from the metadata, or 0 × 0
    std::vector<SheetFrame> frames;
    int rejectedFrames = 0;
};

/// Reads the "frames" and "metadata" dictionaries of a parsed sprite sheet; false when
/// `root` has no "frames" dictionary.
bool readSpriteSheet(const PlistValue& root, SpriteSheet& out);

} // namespace eng
