// Textures by file name: each picture is decoded once and shared by every sprite that
// shows it. The cache holds one reference per texture; callers retain what they keep.
#pragma once

#include <string>
#include <unordered_map>

namespace eng {

class Texture;

class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache& instance();

    /// The texture of the package file `name`, loaded on first use; null (a counted file
    /// miss, logged once by FileUtils) when the file is missing or not a picture. A PNG or
    /// JPEG comes back at once with its header's size while its pixels decode on the
    /// decode queue; a body that fails to decode leaves it empty (drawn as nothing, warned
    /// about when first drawn).
    Texture* addImage(const std::string& name);
    /// The cached texture of `name`, or null; never loads.
    Texture* textureForKey(const std::string& name) const;
    /// Drops the cache's reference to every texture nobody else holds.
    void removeUnusedTextures();
    /// Drops every cached texture (those still shown stay alive through their sprites).
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    std::unordered_map<std::string, Texture*> textures_;
};

} // namespace eng
