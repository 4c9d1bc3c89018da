// ZKLabel: the kit's text. A node holding one inner label that draws the text, a bitmap
// font when the font name is a file ("main/hot_font.fnt") and a system font otherwise.
// Bitmap fonts are scaled so that one line is `fontSize` points high; on narrow screens
// the word font gives way to the system font. Colour and opacity reach the inner label.
#pragma once

#include "engine/scene/Node.h"
#include "engine/text/LabelProtocol.h"

#include <string>

class ZKLabel : public eng::Node, public eng::LabelProtocol {
public:
    /// Surfaces narrower than this (pixels) draw "wordFont.fnt" with the system font.
    static constexpr float kNarrowFrameWidth = 900.f;

    /// Hands the label to the autorelease pool and builds the inner label of `text`.
    void createView(const char* text, const char* fontName, int fontSize);
    /// True for a bitmap-font file name (one containing a '.'), false for a system font or null.
    static bool isBMFontType(const char* name);

    /// Replaces the text and refits the own content size.
    void setString(const char* text);
    void setString(const std::string& text) override { setString(text.c_str()); }
    /// The inner label's text.
    const std::string& getString() const override;

    void setColor(const eng::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    /// Redraws the current text with another font (after createView only).
    void setFontType(const char* fontName);
    /// Wraps at `width`: a system font gets a (width, 200) box, a bitmap font a line width.
    void setWidth(float width);
    /// Aligns the lines of a bitmap font; no effect on a system font.
    void setAlignment(eng::TextAlignment alignment);

    bool isBMFont() const { return bmFont_; }

private:
    void buildInnerLabel(const char* fontName);
    void refreshContentSize();

    bool bmFont_ = false;
    std::string text_;
    int fontSize_ = 24;
    eng::Node* innerNode_ = nullptr;            // child; owned through the tree
    eng::LabelProtocol* innerLabel_ = nullptr;  // the same object's text interface
};
