// Texture lifetime, pixels taken over from a pending decode, let go and drawn again from
// their source, and the observer list that frees device copies.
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

Texture* Texture::create(Image image, std::string name, PictureSource source)
{
    return new Texture(std::move(image), std::move(name), std::move(source));
}

Texture* Texture::createDecoding(int width, int height, std::shared_ptr<PendingPicture> pending, std::string name,
                                 PictureSource source)
{
    auto* texture = new Texture(Image(), std::move(name), std::move(source));
    texture->width_ = width;
    texture->height_ = height;
    texture->pending_ = std::move(pending);
    return texture;
}

Texture::Texture(Image image, std::string name, PictureSource source)
    : image_(std::move(image)), opaque_(image_.isOpaque()), source_(std::move(source)), width_(image_.width),
      height_(image_.height), name_(std::move(name))
{
}

const Image& Texture::image() const
{
    if (pending_) settle();
    else if (released_) redraw();
    return image_;
}

bool Texture::empty() const
{
    if (pending_) settle();
    return width_ <= 0 || height_ <= 0 || (!released_ && image_.empty());
}

void Texture::releasePixels() const
{
    if (!source_ || pending_ || image_.empty()) return;
    image_ = Image();
    released_ = true;
}

void Texture::redraw() const
{
    released_ = false;
    Image image;
    if (!source_(image) || image.width != width_ || image.height != height_) {
        logMessage(LogLevel::Warning, "\"%s\" cannot be drawn again: it is no longer a %d x %d picture", name_.c_str(),
                   width_, height_);
        return;
    }
    image_ = std::move(image);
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

void Texture::replaceImage(Image image, PictureSource source)
{
    pending_.reset();
    released_ = false;
    source_ = std::move(source);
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
