// Name → texture: the file is read at once through FileUtils; a PNG or JPEG is decoded on
// the decode queue's workers meanwhile, since building a screen needs only its size. The
// file is each texture's source: pixels a renderer let go are read from it again.
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {
namespace {

PictureSource pictureFile(const std::string& name)
{
    return [name](Image& out) {
        std::string bytes;
        return FileUtils::instance().readFile(name, bytes) && decodeImage(bytes, out) && !out.empty();
    };
}

} // namespace

// Looks pictures up by name and, on a miss, reads, decodes and stores them in addImage(). The map
// holds plain pointers that each stand for one reference, so every removal path pairs the erase
// with a release(). Failed loads are not stored and are tried again on the next call.
TextureCache& TextureCache::instance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (Texture* cached = textureForKey(name)) return cached;
    if (name.empty()) return nullptr;
    std::string bytes;
    if (!FileUtils::instance().readFile(name, bytes)) return nullptr;
    Texture* texture = nullptr;
    int width = 0, height = 0;
    if (readPictureSize(bytes, width, height)) {
        texture = Texture::createDecoding(width, height, DecodeQueue::shared().submit(std::move(bytes)), name,
                                          pictureFile(name));
    } else {
        Image image;
        if (!decodeImage(bytes, image) || image.empty()) {
            logMessage(LogLevel::Warning, "\"%s\" is not a picture", name.c_str());
            return nullptr;
        }
        texture = Texture::create(std::move(image), name, pictureFile(name));
    }
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const
{
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures()
{
    for (auto& [name, texture] : textures_) texture->release();
    textures_.clear();
}

} // namespace eng
