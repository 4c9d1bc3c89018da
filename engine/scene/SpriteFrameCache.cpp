// Loading sprite sheets into named frames.
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Plist.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// Both loaders go through addSheet, which parses the plist, loads its picture, checks every frame
// against that picture and stores the fitting ones by name. frames_ owns one reference per entry,
// released on replacement or removal. Lookups add no reference, so a caller that keeps a frame
// beyond its removal must retain it.
SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile)
{
    return addSheet(plistFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile)
{
    return addSheet(plistFile, &textureFile);
}

bool SpriteFrameCache::addSheet(const std::string& plistFile, const std::string* textureFile)
{
    std::string text;
    if (!FileUtils::instance().readFile(plistFile, text)) return false;
    PlistValue root;
    SpriteSheet sheet;
    if (!parsePlist(text, root) || !readSpriteSheet(root, sheet)) {
        logMessage(LogLevel::Warning, "\"%s\" is not a sprite sheet", plistFile.c_str());
        return false;
    }
    std::string picture;
    // A null pointer means the sheet names its own picture, looked up beside the plist.
    if (textureFile) {
        picture = *textureFile;
    } else {
        size_t slash = plistFile.find_last_of('/');
        // The slash stays in the folder: "ui/menu.plist" gives "ui/", and a bare file name gives
        // an empty folder.
        std::string folder = slash == std::string::npos ? "" : plistFile.substr(0, slash + 1);
        picture = folder + sheet.textureFileName;
    }
    Texture* texture = TextureCache::instance().addImage(picture);
    // Nothing has been added yet, so a failure up to here leaves the cache as it was.
    if (!texture) return false;
    if (sheet.rejectedFrames > 0) {
        logMessage(LogLevel::Warning, "%s: %d frames outside the sheet were skipped", plistFile.c_str(),
                   sheet.rejectedFrames);
    }
    for (const SheetFrame& frame : sheet.frames) {
        // The rectangle holds the upright size, so a rotated frame swaps its sides for the bounds
        // test: 10 × 20 takes up 20 across and 10 down.
        const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
        const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
        if (frame.rect.minX() + w > texture->pixelWidth() || frame.rect.minY() + h > texture->pixelHeight()) {
            logMessage(LogLevel::Warning, "%s: frame %s lies outside its picture", plistFile.c_str(),
                       frame.name.c_str());
            // A frame that does not fit is left out alone; the others still load and the result is
            // still true.
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, frame.rect, frame.rotated, frame.offset, frame.sourceSize),
                       frame.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) return;
    // Retaining before the old entry is released keeps the frame alive when the same one is added
    // again under its name.
    frame->retain();
    // A new name creates a null slot, so there is nothing to release; an existing name is
    // replaced.
    SpriteFrame*& slot = frames_[name];
    if (slot) slot->release();
    slot = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    // The release comes first because erase invalidates the iterator.
    found->second->release();
    frames_.erase(found);
}

void SpriteFrameCache::removeSpriteFrames()
{
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
}

} // namespace eng
