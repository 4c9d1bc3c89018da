// ZKLabel: picks the inner label kind from the font name, sizes bitmap fonts to the font
// size and keeps the own content size equal to what the inner label covers.
#include "widgets/ZKLabel.h"

#include "engine/base/Log.h"
#include "engine/text/LabelBMFont.h"
#include "engine/text/LabelTTF.h"
#include "engine/time/App.h"

#include <cstring>

namespace {

constexpr const char* kWordFont = "wordFont.fnt";
constexpr const char* kSystemFont = "Helvetica";
constexpr float kSystemBoxHeight = 200.f;

// An unknown surface (no application, or no size yet) is not treated as narrow.
bool isNarrowFrame()
{
    const eng::App* app = eng::App::instance();
    const float width = app ? app->getFrameSize().width : 0.f;
    return width > 0.f && width < ZKLabel::kNarrowFrameWidth;
}

} // namespace

void ZKLabel::createView(const char* text, const char* fontName, int fontSize)
{
    autorelease();
    text_ = text ? text : "";
    fontSize_ = fontSize;
    if (isNarrowFrame() && fontName && std::strcmp(fontName, kWordFont) == 0) fontName = kSystemFont;
    bmFont_ = isBMFontType(fontName);
    buildInnerLabel(fontName);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

bool ZKLabel::isBMFontType(const char* name)
{
    return name && std::strchr(name, '.') != nullptr;
}

void ZKLabel::buildInnerLabel(const char* fontName)
{
    const std::string font = fontName ? fontName : "";
    eng::Node* node = nullptr;
    if (bmFont_) {
        eng::LabelBMFont* label = eng::LabelBMFont::create(text_, font);
        // A font that cannot load leaves an empty bitmap label (the loader logs the file).
        if (!label) label = eng::autoreleased(new eng::LabelBMFont());
        node = label;
        innerLabel_ = label;
    } else {
        eng::LabelTTF* label = eng::LabelTTF::create(text_, font, static_cast<float>(fontSize_));
        node = label;
        innerLabel_ = label;
    }
    addChild(node);
    node->setAnchorPoint(eng::Vec2(0.f, 0.f));
    if (bmFont_) {
        // One line of the font becomes fontSize points high; a font without line height keeps scale 1.
        const float lineHeight = node->getContentSize().height;
        if (lineHeight > 0.f) node->setScale(static_cast<float>(fontSize_) / lineHeight);
    }
    innerNode_ = node;
    refreshContentSize();
}

void ZKLabel::refreshContentSize()
{
    setContentSize(bmFont_ ? innerNode_->getBoundingBox().size : innerNode_->getContentSize());
}

void ZKLabel::setString(const char* text)
{
    text_ = text ? text : "";
    if (!innerLabel_) return;
    innerLabel_->setString(text_);
    refreshContentSize();
}

const std::string& ZKLabel::getString() const
{
    return innerLabel_ ? innerLabel_->getString() : text_;
}

void ZKLabel::setColor(const eng::Color3B& color)
{
    Node::setColor(color);
    if (innerNode_) innerNode_->setColor(color);
}

void ZKLabel::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (innerNode_) innerNode_->setOpacity(opacity);
}

void ZKLabel::setFontType(const char* fontName)
{
    if (!innerNode_) {
        // A programming error: reported like an assertion, and the label stays as it is.
        eng::logMessage(eng::LogLevel::Error, "Assert failed: %s (%s:%d)",
                        "label should be create before this function is called!", __FILE__, __LINE__);
        return;
    }
    eng::Node* old = innerNode_;
    bmFont_ = isBMFontType(fontName);
    buildInnerLabel(fontName);
    innerNode_->setColor(getColor());
    innerNode_->setOpacity(getOpacity());
    old->removeFromParentAndCleanup(true);
}

void ZKLabel::setWidth(float width)
{
    if (auto* bm = dynamic_cast<eng::LabelBMFont*>(innerNode_)) {
        // The inner label is scaled to the font size; its line width is in its own units,
        // so the wrap lands at `width` points on screen.
        const float scale = bm->getScaleX();
        bm->setLineWidth(scale > 0.f ? width / scale : width);
        refreshContentSize();
    } else if (auto* ttf = dynamic_cast<eng::LabelTTF*>(innerNode_)) {
        ttf->setDimensions(eng::Size(width, kSystemBoxHeight));
    }
}

void ZKLabel::setAlignment(eng::TextAlignment alignment)
{
    if (auto* bm = dynamic_cast<eng::LabelBMFont*>(innerNode_)) bm->setAlignment(alignment);
}
