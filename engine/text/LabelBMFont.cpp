// Bitmap-font layout: break into lines, then place each glyph quad from the pen position.
#include "engine/text/LabelBMFont.h"

#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"

#include <algorithm>

namespace eng {

// Turns text into textured triangles for a bitmap font and draws them. Set-up and the setters
// store their value and call layout(), which gets byte ranges from breakLines(), sets the content
// size and fills one vertex list per font page; draw() just submits those lists. Measuring needs a
// loaded font, so layout() returns early while font_ is null. create() gives the label to the
// autorelease pool before set-up, so a failed load can simply return null.
LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextAlignment alignment)
{
    LabelBMFont* label = autoreleased(new LabelBMFont());
    return label->initWithString(text, fntFile, lineWidth, alignment) ? label : nullptr;
}

LabelBMFont::LabelBMFont() = default;

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextAlignment alignment)
{
    font_ = BitmapFont::load(fntFile);
    // On failure the text, width and alignment keep their previous values and no layout runs.
    if (!font_) return false;
    text_ = text;
    // Negative and NaN widths fail the comparison and become 0, which turns wrapping off.
    lineWidth_ = lineWidth > 0.f ? lineWidth : 0.f;
    alignment_ = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    text_ = text;
    layout();
}

void LabelBMFont::setLineWidth(float width)
{
    lineWidth_ = width > 0.f ? width : 0.f;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    layout();
}

// Sums kerning and x advance over the bytes [begin, end) of text_; an empty range gives 0. font_
// must be set.
float LabelBMFont::advanceOf(size_t begin, size_t end) const
{
    const FntFile& fnt = font_->description;
    float pen = 0.f;
    uint32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        // Each byte is one character code. The unsigned cast keeps byte 0xE9 at 233 where a signed
        // char would turn into a huge value.
        const uint32_t code = static_cast<unsigned char>(text_[i]);
        if (const FntGlyph* glyph = fnt.glyph(code)) {
            pen += static_cast<float>(fnt.kerning(previous, code) + glyph->xAdvance);
        }
        previous = code;
    }
    return pen;
}

// Appends to `lines` without clearing it, so the caller passes it in empty.
void LabelBMFont::breakLines(std::vector<Line>& lines) const
{
    size_t lineStart = 0;
    // With <=, empty text still gives one empty line and a trailing '\n' gives a last empty one.
    while (lineStart <= text_.size()) {
        size_t hardEnd = text_.find('\n', lineStart);
        if (hardEnd == std::string::npos) hardEnd = text_.size();
        // Greedy word wrap inside [lineStart, hardEnd).
        size_t begin = lineStart;
        while (true) {
            size_t end = hardEnd;
            if (lineWidth_ > 0.f && advanceOf(begin, hardEnd) > lineWidth_) {
                size_t lastFit = std::string::npos;
                // Searching from begin + 1 keeps a space at the very start of the line from being
                // taken as a break. For width 100 and prefixes of 40, 90 and 130, lastFit ends on
                // the space after 90.
                for (size_t space = text_.find(' ', begin + 1); space < hardEnd; space = text_.find(' ', space + 1)) {
                    if (advanceOf(begin, space) > lineWidth_) break;
                    lastFit = space;
                }
                if (lastFit == std::string::npos) {
                    // The first word alone is too long: it stands on its own line.
                    size_t space = text_.find(' ', begin + 1);
                    lastFit = space < hardEnd ? space : hardEnd;
                }
                end = lastFit;
            }
            lines.push_back(Line{begin, end, advanceOf(begin, end)});
            if (end >= hardEnd) break;
            begin = end + 1; // the breaking space is dropped
        }
        lineStart = hardEnd + 1;
    }
}

void LabelBMFont::layout()
{
    // Clearing the inner lists before the resize keeps their capacity for the next text.
    for (auto& page : pageVertices_) page.clear();
    pageVertices_.resize(font_ ? font_->pages.size() : 0);
    if (!font_) return;
    const FntFile& fnt = font_->description;
    std::vector<Line>& lines = lines_;
    lines.clear();
    breakLines(lines);
    lineCount_ = lines.size();
    float widest = 0.f;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float boxWidth = lineWidth_ > 0.f ? lineWidth_ : widest;
    const float lineHeight = static_cast<float>(fnt.lineHeight);
    const float boxHeight = lineHeight * static_cast<float>(lines.size());
    setContentSize(Size(boxWidth, boxHeight));

    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float pen = 0.f;
        // In a box of 200, a line of 120 starts at 40 when centred and at 80 when right-aligned. A
        // single word wider than the box gets a negative start and sticks out on the left.
        if (alignment_ == TextAlignment::Center) pen = (boxWidth - line.width) / 2.f;
        if (alignment_ == TextAlignment::Right) pen = boxWidth - line.width;
        // Node y points up, so the first line hangs from the top: three lines of height 20 have
        // their tops at 60, 40 and 20.
        const float lineTop = boxHeight - lineHeight * static_cast<float>(n);
        uint32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t code = static_cast<unsigned char>(text_[i]);
            const FntGlyph* glyph = fnt.glyph(code);
            if (!glyph) continue;
            pen += static_cast<float>(fnt.kerning(previous, code));
            previous = code;
            if (glyph->width > 0 && glyph->height > 0) {
                const float x = pen + static_cast<float>(glyph->xOffset);
                const float top = lineTop - static_cast<float>(glyph->yOffset);
                const float w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
                const float u = static_cast<float>(glyph->x), v = static_cast<float>(glyph->y);
                // Picture rows count downwards while y counts upwards, so the bottom corners take
                // v + h and the top corners v.
                const TexVertex bl{{x, top - h}, {u, v + h}}, br{{x + w, top - h}, {u + w, v + h}};
                const TexVertex tr{{x + w, top}, {u + w, v}}, tl{{x, top}, {u, v}};
                pageVertices_[glyph->page].insert(pageVertices_[glyph->page].end(), {bl, br, tr, bl, tr, tl});
            }
            pen += static_cast<float>(glyph->xAdvance);
        }
    }
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!font_ || getOpacity() == 0) return;
    // Colour and opacity are read at draw time, so changing them needs no new layout.
    const Color4B tint(getColor(), getOpacity());
    for (size_t page = 0; page < pageVertices_.size(); ++page) {
        const auto& vertices = pageVertices_[page];
        if (!vertices.empty()) {
            renderer.drawTexturedTriangles(*font_->pages[page], vertices.data(), vertices.size(), world, tint,
                                           BlendMode::Alpha);
        }
    }
}

} // namespace eng
