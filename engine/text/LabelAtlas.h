// Character-map label: every character is one fixed-size cell of one picture, cells
// numbered left to right, top to bottom, cell = character − start character. A character
// without a cell leaves its cell empty. Content size: characters × cell width by cell height.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelProtocol.h"

#include <vector>

namespace eng {

class Texture;

class LabelAtlas : public Node, public LabelProtocol {
public:
    /// An autoreleased label; null when the picture cannot be loaded.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                              unsigned cellHeight, unsigned startChar);
    LabelAtlas();

    /// Sets the label up (subclasses call it from their own set-up); false when the
    /// picture cannot be loaded or a cell size is 0.
    bool initWithString(const std::string& text, const std::string& charMapFile, unsigned cellWidth,
                        unsigned cellHeight, unsigned startChar);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return text_; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ~LabelAtlas() override;

private:
    void layout();

    std::string text_;
    Texture* texture_ = nullptr; // retained
    unsigned cellWidth_ = 0;
    unsigned cellHeight_ = 0;
    unsigned startChar_ = 0;
    std::vector<TexVertex> vertices_;
};

} // namespace eng
