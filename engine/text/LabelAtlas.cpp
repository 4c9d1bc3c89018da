// Character-map layout: one quad per character that has a cell.
#include "engine/text/LabelAtlas.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Lays out text as a row of equal cells cut from one character-map texture. create hands over to
// initWithString, which stores the texture and cell measures before setString triggers layout;
// layout rebuilds the vertices, and draw only submits them. A failed init makes create return
// null.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                               unsigned cellHeight, unsigned startChar)
{
    LabelAtlas* label = autoreleased(new LabelAtlas());
    return label->initWithString(text, charMapFile, cellWidth, cellHeight, startChar) ? label : nullptr;
}

LabelAtlas::LabelAtlas() = default;

LabelAtlas::~LabelAtlas()
{
    if (texture_) texture_->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                                unsigned cellHeight, unsigned startChar)
{
    // layout divides by both measures, so zero must be refused here.
    if (cellWidth == 0 || cellHeight == 0) return false;
    Texture* texture = TextureCache::instance().addImage(charMapFile);
    if (!texture) return false;
    assignRetained(texture_, texture);
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    startChar_ = startChar;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    text_ = text;
    layout();
}

void LabelAtlas::layout()
{
    vertices_.clear();
    const float w = static_cast<float>(cellWidth_), h = static_cast<float>(cellHeight_);
    // Every byte counts towards the width, including those that get no quad.
    setContentSize(Size(w * static_cast<float>(text_.size()), h));
    if (!texture_) return;
    // Integer division ignores a partial cell at the right or bottom edge.
    const unsigned columns = static_cast<unsigned>(texture_->pixelWidth()) / cellWidth_;
    const unsigned rows = static_cast<unsigned>(texture_->pixelHeight()) / cellHeight_;
    for (size_t i = 0; i < text_.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from turning into huge codes where
        // char is signed.
        const unsigned code = static_cast<unsigned char>(text_[i]);
        // A skipped character leaves a gap, since x comes from its index in the text.
        if (code < startChar_ || columns == 0) continue;
        const unsigned cell = code - startChar_;
        if (cell >= columns * rows) continue;
        // Cells run left to right, then down: with 4 columns of 16 by 16 cells, cell 7 is column
        // 3, row 1, so u is 48 and v is 16.
        const float u = static_cast<float>(cell % columns) * w, v = static_cast<float>(cell / columns) * h;
        const float x = static_cast<float>(i) * w;
        // The bottom corners take v + h because v grows down the picture while y grows up.
        const TexVertex bl{{x, 0.f}, {u, v + h}}, br{{x + w, 0.f}, {u + w, v + h}};
        const TexVertex tr{{x + w, h}, {u + w, v}}, tl{{x, h}, {u, v}};
        vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!texture_ || vertices_.empty() || getOpacity() == 0) return;
    renderer.drawTexturedTriangles(*texture_, vertices_.data(), vertices_.size(), world,
                                   Color4B(getColor(), getOpacity()), BlendMode::Alpha);
}

} // namespace eng
