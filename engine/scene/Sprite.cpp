// Sprite set-up from files, textures and frames, and its one textured quad.
#include "engine/scene/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

// A sprite is a texture, a rectangle in it and an optional frame, which draw turns into one quad.
// The set-up paths end in setSpriteFrame or the rectangle form of initWithTexture, and both store
// the geometry through setTextureRect. Giving the sprite a plain texture drops frame_, so the
// frame getters then report none.
Sprite* Sprite::create()
{
    return autoreleased(new Sprite());
}

Sprite* Sprite::create(const std::string& file)
{
    Sprite* sprite = create();
    // After a failed load the new sprite is simply left to its autorelease; the caller gets null.
    return sprite->initWithFile(file) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    Sprite* sprite = create();
    return sprite->initWithSpriteFrameName(name) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    Sprite* sprite = create();
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* sprite = create();
    return sprite->initWithTexture(texture) ? sprite : nullptr;
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture* texture = TextureCache::instance().addImage(file);
    // The null check is needed here because initWithTexture accepts null, clears the sprite and
    // still returns true.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture)
{
    Rect whole;
    // With a null texture the rectangle stays 0 × 0, so the content size becomes zero too.
    if (texture) whole.size = texture->contentSize();
    return initWithTexture(texture, whole);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated)
{
    assignRetained(frame_, static_cast<SpriteFrame*>(nullptr));
    assignRetained(texture_, texture);
    setTextureRect(rect, rotated);
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    // A sprite with a usable rectangle keeps it along with its rotation, trim offset and content
    // size, so the new texture is sampled at the same pixels.
    const bool hadRect = rect_.size.width > 0.f && rect_.size.height > 0.f;
    assignRetained(texture_, texture);
    assignRetained(frame_, static_cast<SpriteFrame*>(nullptr));
    if (!hadRect && texture) setTextureRect(Rect(0.f, 0.f, texture->pixelWidth(), texture->pixelHeight()));
}

void Sprite::setTextureRect(const Rect& rect, bool rotated)
{
    setTextureRect(rect, rotated, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    rect_ = rect;
    rotated_ = rotated;
    // A plain rectangle has no trim offset, so any left from an earlier frame is cleared.
    frameOffset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return;
    assignRetained(frame_, frame);
    assignRetained(texture_, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // This must come after setTextureRect, which resets the offset to zero.
    frameOffset_ = frame->getOffset();
}

void Sprite::setSpriteFrame(const std::string& name)
{
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(name));
}

void Sprite::showAnimationFrame(Ref* frame)
{
    // The cast yields null for any other type, and setSpriteFrame then leaves the current picture
    // in place.
    setSpriteFrame(dynamic_cast<SpriteFrame*>(frame));
}

Ref* Sprite::currentAnimationFrame() const
{
    return frame_;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!texture_ || getOpacity() == 0 || rect_.size.width <= 0.f || rect_.size.height <= 0.f) return;
    // A trimmed frame sits inside the untrimmed box, centred and moved by its offset.
    const Size& box = getContentSize();
    // For a box 100 wide, a rectangle 60 wide and an offset of 5, x is 20 + 5 = 25, so the picture
    // spans 25 to 85.
    const float x = (box.width - rect_.size.width) / 2.f + frameOffset_.x;
    const float y = (box.height - rect_.size.height) / 2.f + frameOffset_.y;
    Rect local(x, y, rect_.size.width, rect_.size.height);
    if (flippedX_) {
        // Starting at the far edge with a negative width covers the same span in reverse: 25 with
        // width 60 becomes 85 with width -60.
        local.origin.x += local.size.width;
        local.size.width = -local.size.width;
    }
    if (flippedY_) {
        local.origin.y += local.size.height;
        local.size.height = -local.size.height;
    }
    renderer.drawTexturedQuad(*texture_, rect_, local, world, Color4B(getColor(), getOpacity()), blend_, rotated_);
}

} // namespace eng
