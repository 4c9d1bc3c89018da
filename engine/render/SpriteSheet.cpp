// Sprite-sheet fields under their usual key names: "frame"/"offset"/"rotated"/"sourceSize"
// and the older "textureRect"/"spriteOffset"/"textureRotated"/"spriteSourceSize".
#include "engine/render/SpriteSheet.h"

#include "engine/render/Plist.h"

#include <cmath>

namespace eng {
namespace {

// Turns a parsed property list into a SpriteSheet. readSpriteSheet() reads the metadata first
// because readFrame() needs the sheet size to check each frame, then keeps the frames that pass
// and counts the others. One bad frame does not fail the sheet. This limit bounds coordinates,
// sizes and offsets even when no sheet size is known.
constexpr float kMaxSheetSide = 16384.f;

const PlistValue& firstOf(const PlistValue& dict, const char* key, const char* otherKey)
{
    const PlistValue& value = dict[key];
    return value.isNone() ? dict[otherKey] : value;
}

// Infinities and NaN fail as well as values outside the limits, which are themselves allowed.
bool inRange(float v, float low, float high)
{
    return std::isfinite(v) && v >= low && v <= high;
}

bool readFrame(const std::string& name, const PlistValue& dict, const Size& sheet, SheetFrame& out)
{
    float rect[4];
    if (!parseNumberList(firstOf(dict, "frame", "textureRect").asString(), rect, 4)) return false;
    out.name = name;
    out.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    out.rotated = firstOf(dict, "rotated", "textureRotated").asBool();
    float offset[2] = {0.f, 0.f};
    const std::string& offsetText = firstOf(dict, "offset", "spriteOffset").asString();
    // An absent offset stays 0, 0, but one that is present and malformed rejects the frame; the
    // source size below follows the same rule.
    if (!offsetText.empty() && !parseNumberList(offsetText, offset, 2)) return false;
    out.offset = Vec2(offset[0], offset[1]);
    // Without a stated source size the frame counts as untrimmed.
    float source[2] = {rect[2], rect[3]};
    const std::string& sourceText = firstOf(dict, "sourceSize", "spriteSourceSize").asString();
    if (!sourceText.empty() && !parseNumberList(sourceText, source, 2)) return false;
    out.sourceSize = Size(source[0], source[1]);

    // A rotated frame lies on its side on the sheet: a 30 by 40 rectangle at x = 10 covers 40
    // pixels across and needs a sheet at least 50 wide.
    const float w = out.rotated ? rect[3] : rect[2];
    const float h = out.rotated ? rect[2] : rect[3];
    bool sane = inRange(rect[0], 0.f, kMaxSheetSide) && inRange(rect[1], 0.f, kMaxSheetSide) &&
                inRange(rect[2], 0.f, kMaxSheetSide) && inRange(rect[3], 0.f, kMaxSheetSide) &&
                inRange(source[0], 0.f, kMaxSheetSide) && inRange(source[1], 0.f, kMaxSheetSide) &&
                inRange(offset[0], -kMaxSheetSide, kMaxSheetSide) &&
                inRange(offset[1], -kMaxSheetSide, kMaxSheetSide);
    if (sane && sheet.width > 0.f && sheet.height > 0.f) {
        sane = rect[0] + w <= sheet.width && rect[1] + h <= sheet.height;
    }
    return sane;
}

} // namespace

bool readSpriteSheet(const PlistValue& root, SpriteSheet& out)
{
    out = SpriteSheet();
    const PlistValue& frames = root["frames"];
    if (frames.type() != PlistValue::Type::Dict) return false;
    const PlistValue& metadata = root["metadata"];
    out.textureFileName = metadata["textureFileName"].asString();
    float size[2];
    // An unreadable or out-of-range size leaves 0 × 0, which turns off the fit test in
    // readFrame().
    if (parseNumberList(metadata["size"].asString(), size, 2) && inRange(size[0], 0.f, kMaxSheetSide) &&
        inRange(size[1], 0.f, kMaxSheetSide)) {
        out.size = Size(size[0], size[1]);
    }
    for (const PlistValue::Entry& entry : frames.entries()) {
        SheetFrame frame;
        if (entry.second.type() == PlistValue::Type::Dict && readFrame(entry.first, entry.second, out.size, frame)) {
            out.frames.push_back(std::move(frame));
        } else {
            ++out.rejectedFrames;
        }
    }
    return true;
}

} // namespace eng
