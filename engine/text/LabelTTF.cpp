// System-font label state; every change renders the text again into the same texture.
#include "engine/text/LabelTTF.h"

#include "engine/render/Texture.h"
#include "engine/text/TrueTypeText.h"

#include <cmath>

namespace eng {

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextAlignment alignment, VerticalTextAlignment verticalAlignment)
{
    // The result of initWithString goes unchecked because it is true in every case. A caller that
    // wants to keep the label past the next pool drain must retain it.
    LabelTTF* label = autoreleased(new LabelTTF());
    label->initWithString(text, fontName, fontSize, dimensions, alignment, verticalAlignment);
    return label;
}

LabelTTF::LabelTTF() = default;

LabelTTF::~LabelTTF()
{
    // Stays null until the first render(), so a label that was never set up has nothing to
    // release.
    if (textTexture_) textTexture_->release();
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextAlignment alignment,
                              VerticalTextAlignment verticalAlignment)
{
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    verticalAlignment_ = verticalAlignment;
    render();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    // Rendering text is costly, so setting the same string again, as a counter may do each frame,
    // stops here.
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName)
{
    fontName_ = fontName;
    render();
}

void LabelTTF::setFontSize(float size)
{
    fontSize_ = size;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    dimensions_ = dimensions;
    render();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    verticalAlignment_ = alignment;
    render();
}

// Rebuilds the picture from the current fields, so every setter stores its value before calling
// this.
void LabelTTF::render()
{
    TextLayout layout;
    layout.fontFile = fontFileFor(fontName_);
    // Rounds to whole pixels, so 17.5 becomes 18; NaN or infinity falls back to 12, since lround
    // has no defined result for them.
    layout.pixelSize = std::isfinite(fontSize_) ? static_cast<int>(std::lround(fontSize_)) : 12;
    layout.box = dimensions_;
    layout.alignment = alignment_;
    layout.verticalAlignment = verticalAlignment_;
    Image image;
    renderText(text_, layout, image);
    // Measured before the image is moved into the texture below, after which its size can't be
    // relied on.
    const Rect whole(0.f, 0.f, static_cast<float>(image.width), static_cast<float>(image.height));
    // Pixels a renderer let go are rendered again from the same text and layout.
    PictureSource source = [text = text_, layout](Image& out) { return renderText(text, layout, out); };
    // An existing texture keeps its object and only swaps its pixels and source, so textTexture_
    // stays the same pointer.
    if (textTexture_) {
        textTexture_->replaceImage(std::move(image), std::move(source));
    } else {
        textTexture_ = Texture::create(std::move(image), "text:" + fontName_, std::move(source));
    }
    initWithTexture(textTexture_, whole);
    // Has to follow initWithTexture so that the box has the last word on the size. A box of 200 ×
    // 0 only wraps, and the label keeps the size of the rendered text.
    if (dimensions_.width > 0.f && dimensions_.height > 0.f) setContentSize(dimensions_);
}

} // namespace eng
