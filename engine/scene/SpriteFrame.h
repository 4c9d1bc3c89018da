// A named piece of a texture: the rectangle a sprite shows, as cut from a sprite sheet or
// a whole picture. Holds its texture.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
public:
    /// An autoreleased frame showing `rect` (pixels from the texture's top left) of
    /// `texture` (retained). `rotated`: stored a quarter turn clockwise on the sheet.
    /// `offset` and `originalSize` describe trimming; an empty size means the rect's size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());

    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

protected:
    ~SpriteFrame() override;

private:
    SpriteFrame(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace eng
