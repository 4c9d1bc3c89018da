// Bitmap-font label: text drawn with the glyphs of a BMFont (.fnt + page pictures). Lines
// break at '\n' and, with a line width, before a word that would pass it (a word longer
// than the width stands alone). Lines are aligned left, centred or right within the
// content width: the line width when set, else the widest line. Content height: lines ×
// the font's line height.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelProtocol.h"

#include <vector>

namespace eng {

struct BitmapFont;

class LabelBMFont : public Node, public LabelProtocol {
public:
    /// An autoreleased label; null when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float lineWidth = 0.f,
                               TextAlignment alignment = TextAlignment::Left);
    LabelBMFont();

    /// Sets the label up; false when the font cannot be loaded.
    bool initWithString(const std::string& text, const std::string& fntFile, float lineWidth = 0.f,
                        TextAlignment alignment = TextAlignment::Left);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }
    /// Wrap width in points; 0 wraps only at '\n'.
    void setLineWidth(float width);
    float getLineWidth() const { return lineWidth_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    /// Number of laid-out lines.
    size_t getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

private:
    struct Line {
        size_t begin, end; // byte range in text_
        float width;
    };
    float advanceOf(size_t begin, size_t end) const;
    void breakLines(std::vector<Line>& lines) const;
    void layout();

    const BitmapFont* font_ = nullptr;
    std::string text_;
    float lineWidth_ = 0.f;
    TextAlignment alignment_ = TextAlignment::Left;
    size_t lineCount_ = 0;
    std::vector<std::vector<TexVertex>> pageVertices_; // per page
    std::vector<Line> lines_; // kept so relaying out a rolling number allocates nothing
};

} // namespace eng
