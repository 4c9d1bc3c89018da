// UIFactory: build, attach and place in one call.
#include "widgets/UIFactory.h"

#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

namespace {

// Builds widgets ready for use: each one is constructed, filled by its createView, attached and
// then placed. createView leaves the object to the autorelease pool, so the reference taken by
// addChild is what keeps it alive once the pool drains. The factory keeps no pointer to what it
// returns.
constexpr unsigned kDigitStartChar = '0';

} // namespace

ZKImage* UIFactory::createImage(const char* path, eng::Node* parent, const eng::Vec2& position)
{
    auto* image = new ZKImage();
    image->createView(path);
    if (parent) parent->addChild(image);
    image->setPosition(position);
    return image;
}

ZKLabel* UIFactory::createLabel(const char* text, const char* font, int size, eng::Node* parent,
                               const eng::Vec2& position)
{
    auto* label = new ZKLabel();
    label->createView(text ? text : "", font, size);
    parent->addChild(label);
    // ZKLabel's createView puts the anchor at its centre, so this point is the middle of the text.
    label->setPosition(position);
    return label;
}

ZKSimpleButton* UIFactory::createSimpleButton(const char* path, eng::Menu* menu, const eng::Vec2& position,
                                              const eng::Vec2& anchor)
{
    auto* button = new ZKSimpleButton();
    button->createView(path, nullptr, nullptr);
    if (menu) menu->addChild(button);
    button->setPosition(position);
    button->setAnchorPoint(anchor);
    return button;
}

ZKAtlasNumber* UIFactory::createAtlasNumber(const char* charMap, float cellWidth, float cellHeight,
                                            eng::Node* parent, EAtlasType type, const eng::Vec2& position,
                                            const eng::Vec2& anchor)
{
    // The class chosen here settles the format, since setValue goes through the virtual
    // formatValue: 1234 reads 1:234 or plain 1234.
    ZKAtlasNumber* number = type == EAtlasComma ? new CommaAtlasNumber() : new ZKAtlasNumber();
    // Cells count up from '0' (48), so ':' (58) is cell 10, right after '9'.
    number->createView(charMap, cellWidth, cellHeight, kDigitStartChar, 0.0);
    number->setValue(0.0);
    if (parent) parent->addChild(number);
    number->setPosition(position);
    number->setAnchorPoint(anchor);
    return number;
}
