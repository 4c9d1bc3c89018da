// Texture lifetime, pixels taken over from a pending decode, and the observer list that
// frees device copies.
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

std::vector<TextureObserver*>& observers()
{
    // Never destroyed: caches release their textures during static destruction.
    static auto* list = new std::vector<TextureObserver*>();
    return *list;
}

} // namespace

Texture* Texture::create(Image image, std::string name)
{
    return new Texture(std::move(image), std::move(name));
}

Texture* Texture::createDecoding(int width, int height, std::shared_ptr<PendingPicture> pending, std::string name)
{
    auto* texture = new Texture(Image(), std::move(name));
    texture->width_ = width;
    texture->height_ = height;
    texture->pending_ = std::move(pending);
    return texture;
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), opaque_(image_.isOpaque()), width_(image_.width), height_(image_.height),
      name_(std::move(name))
{
}

const Image& Texture::image() const
{
    if (pending_) settle();
    return image_;
}

bool Texture::isOpaque() const
{
    if (pending_) settle();
    return opaque_;
}

void Texture::settle() const
{
    DecodedPicture decoded = pending_->take();
    pending_.reset();
    if (!decoded.decoded || decoded.image.width != width_ || decoded.image.height != height_) {
        logMessage(LogLevel::Warning, "\"%s\" is not a picture", name_.c_str());
        return;
    }
    image_ = std::move(decoded.image);
    opaque_ = decoded.opaque;
}

Texture::~Texture()
{
    for (TextureObserver* observer : observers()) observer->onTextureDestroyed(*this);
}

void Texture::replaceImage(Image image)
{
    pending_.reset();
    image_ = std::move(image);
    opaque_ = image_.isOpaque();
    width_ = image_.width;
    height_ = image_.height;
    ++version_;
}

void Texture::addObserver(TextureObserver* observer)
{
    observers().push_back(observer);
}

void Texture::removeObserver(TextureObserver* observer)
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

} // namespace eng
