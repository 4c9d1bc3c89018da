// Sprite frames by name, filled from sprite sheets (.plist + picture). The cache holds
// one reference per frame; a frame added again under the same name replaces the old one.
#pragma once

#include <string>
#include <unordered_map>

namespace eng {

class SpriteFrame;

class SpriteFrameCache {
public:
    /// The process-wide cache.
    static SpriteFrameCache& instance();

    /// Adds every frame of the sheet `plistFile`, on the picture its metadata names
    /// (relative to the .plist's folder). False when the sheet or its picture is missing.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    /// The same with the picture given explicitly (a package path).
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    /// Adds (or replaces) one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame called `name`, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool addSheet(const std::string& plistFile, const std::string* textureFile);

    std::unordered_map<std::string, SpriteFrame*> frames_;
};

} // namespace eng
