// System-font label: text rendered with a TrueType font (SDL2_ttf) into a texture of its
// own, white, so the node colour tints it. Font names that are not a .ttf file of the
// package ("Helvetica", "Aria", "Arial", …) map to the shipped "fonts/DejaVuSans.ttf".
// With dimensions the text wraps at the width and is aligned inside the box; without,
// the content size is the text's own size.
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/text/LabelProtocol.h"

namespace eng {

class LabelTTF : public Sprite, public LabelProtocol {
public:
    /// The font every system font name maps to.
    static constexpr const char* kSystemFontFile = "fonts/DejaVuSans.ttf";

    /// An autoreleased label (empty but usable when the font is missing, which is logged).
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::Left,
                            VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);
    LabelTTF();

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextAlignment alignment = TextAlignment::Left,
                        VerticalTextAlignment verticalAlignment = VerticalTextAlignment::Top);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    /// The box the text is laid into; 0 × 0 fits the box to the text, a width alone wraps.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextAlignment alignment);
    void setVerticalAlignment(VerticalTextAlignment alignment);

protected:
    ~LabelTTF() override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.f;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
    VerticalTextAlignment verticalAlignment_ = VerticalTextAlignment::Top;
    Texture* textTexture_ = nullptr; // owned; redrawn in place on every change
};

} // namespace eng
