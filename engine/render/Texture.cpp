// Texture lifetime, pixels taken over from a pending decode, let go and drawn again from
// their source, the list of pixels waiting for a renderer to take them, and the observer
// list that frees device copies.
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/PictureMemory.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// Manages when a texture's pixels are held in memory. They arrive in the constructor, or through
// settle() from a pending decode, and a texture with a source joins a waiting list.
// letGoUnclaimedPixels() counts frames and drops pixels held too long, releasePixels() drops them
// at once, and image() fetches them again through redraw(). The waiting list and the observer list
// are shared by all textures and take no lock, so calls must not overlap between threads.
std::vector<TextureObserver*>& observers()
{
    // Never destroyed: caches release their textures during static destruction.
    static auto* list = new std::vector<TextureObserver*>();
    return *list;
}

// Textures whose pixels wait for a renderer to take them, and the frames counted so far.
struct UnclaimedPixels {
    std::vector<const Texture*> textures;
    uint64_t frame = 0;
};

UnclaimedPixels& unclaimed()
{
    static auto* pixels = new UnclaimedPixels(); // never destroyed, as observers()
    return *pixels;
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
    texture->awaitClaim();
    return texture;
}

// Members are initialised in the order the class declares them, so image_ must be declared ahead
// of opaque_, width_ and height_, which read it.
Texture::Texture(Image image, std::string name, PictureSource source)
    : image_(std::move(image)), opaque_(image_.isOpaque()), source_(std::move(source)), width_(image_.width),
      height_(image_.height), name_(std::move(name))
{
    if (!image_.empty()) awaitClaim();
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
    // Released pixels still count as present, since redraw() can fetch them; after a failed redraw
    // released_ is false and the texture reads as empty.
    return width_ <= 0 || height_ <= 0 || (!released_ && image_.empty());
}

void Texture::releasePixels() const
{
    stopAwaitingClaim();
    dropPixels();
}

void Texture::dropPixels() const
{
    // Pixels without a source could not be drawn again, so they stay.
    if (!source_ || pending_ || image_.empty()) return;
    notePicturePixelsFreed(image_.rgba.size());
    image_ = Image();
    released_ = true;
}

void Texture::awaitClaim() const
{
    // Leaving the list first restarts the wait and keeps a texture from being listed twice.
    stopAwaitingClaim();
    if (!source_) return;
    UnclaimedPixels& waiting = unclaimed();
    heldSinceFrame_ = waiting.frame;
    awaitingClaim_ = true;
    waiting.textures.push_back(this);
}

void Texture::stopAwaitingClaim() const
{
    // The flag guarantees that the find below succeeds; erasing end() is undefined.
    if (!awaitingClaim_) return;
    std::vector<const Texture*>& list = unclaimed().textures;
    list.erase(std::find(list.begin(), list.end(), this));
    awaitingClaim_ = false;
}

void Texture::letGoUnclaimedPixels()
{
    UnclaimedPixels& waiting = unclaimed();
    ++waiting.frame;
    std::vector<const Texture*>& list = waiting.textures;
    size_t kept = 0;
    for (const Texture* texture : list) {
        const bool due = texture->heldSinceFrame_ + kUnclaimedFrames <= waiting.frame;
        // A decode still running stays listed even when due, and is looked at again on the next
        // call.
        if (!due || (texture->pending_ && !texture->pending_->isDone())) {
            // Survivors move forward in place and resize cuts the tail, so stopAwaitingClaim(),
            // which erases from this list, must not run inside the loop.
            list[kept++] = texture;
            continue;
        }
        if (texture->pending_) texture->settle();
        texture->dropPixels();
        texture->awaitingClaim_ = false;
    }
    list.resize(kept);
}

void Texture::redraw() const
{
    // Cleared before the source runs, so a failure leaves the texture empty instead of retrying on
    // each image() call.
    released_ = false;
    Image image;
    if (!source_(image) || image.width != width_ || image.height != height_) {
        logMessage(LogLevel::Warning, "\"%s\" cannot be drawn again: it is no longer a %d x %d picture", name_.c_str(),
                   width_, height_);
        return;
    }
    image_ = std::move(image);
    awaitClaim();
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
    stopAwaitingClaim();
    // Its pixels or the device copies that go with it below.
    notePicturePixelsFreed(size_t(width_) * size_t(height_) * 4);
    // Walks the live list, so an observer must not register or unregister from its callback.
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
    // Recorded draws and scaled copies carry this number, which tells old pixels from new ones.
    ++version_;
    if (!image_.empty()) awaitClaim();
    else stopAwaitingClaim();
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
