// Sprite frames: a retained texture plus the rectangle shown.
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture.h"

namespace eng {

// A frame is fixed at construction and keeps one reference to its texture until it is destroyed.
// The null check here is what lets the constructor and destructor use the texture unconditionally.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    if (!texture) return nullptr;
    return autoreleased(new SpriteFrame(texture, rect, rotated, offset, originalSize));
}

// If either side of originalSize is not positive, the whole size falls back to the rectangle's.
SpriteFrame::SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize)
    : texture_(texture), rect_(rect), rotated_(rotated), offset_(offset),
      originalSize_(originalSize.width > 0.f && originalSize.height > 0.f ? originalSize : rect.size)
{
    texture_->retain();
}

SpriteFrame::~SpriteFrame()
{
    texture_->release();
}

} // namespace eng
