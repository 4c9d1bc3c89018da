// Sprite: a node showing a rectangle of a texture, from a picture file or a named sprite
// frame, tinted by its colour and opacity. The content size is the frame's (untrimmed)
// size; the anchor is the centre by default.
#pragma once

#include "engine/actions/Animation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node, public AnimationFrameTarget {
public:
    /// An autoreleased sprite with no texture (draws nothing, size 0 × 0).
    static Sprite* create();
    /// An autoreleased sprite of the whole picture `file`; null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    /// An autoreleased sprite of the cached frame `name`; null when there is none.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);

    Sprite();

    /// Shows the whole picture `file`; false (and unchanged) when it cannot be loaded.
    bool initWithFile(const std::string& file);
    /// Shows the cached frame `name`; false (and unchanged) when there is none.
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    /// Shows the whole of `texture` (retained); null clears the sprite.
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    Texture* getTexture() const { return texture_; }
    /// Swaps the texture and keeps the rectangle drawn (the whole new texture when the
    /// sprite had none).
    void setTexture(Texture* texture);
    /// Shows `rect` (pixels from the texture's top left); the content size becomes its size.
    void setTextureRect(const Rect& rect, bool rotated = false);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    /// Shows `frame`: its texture, rectangle and untrimmed size.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame `name`; no change when there is none.
    void setSpriteFrame(const std::string& name);
    /// The frame shown, or null after a plain texture or file.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }

    /// Mirror the picture inside the content box (negative scale does the same to the box).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    /// Frame animation: `frame` must be a SpriteFrame (anything else is ignored).
    void showAnimationFrame(Ref* frame) override;
    Ref* currentAnimationFrame() const override;

protected:
    ~Sprite() override;

private:
    Texture* texture_ = nullptr;    // retained
    SpriteFrame* frame_ = nullptr;  // retained
    Rect rect_;
    bool rotated_ = false;
    Vec2 frameOffset_;              // trim offset of the shown rectangle's centre
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace eng
