// A double-up card: its pictures, its two sides and its turn.
#include "bonus/PokerView.h"

#include "base/ZKSceneTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"

#include "engine/actions/Actions.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kBack = "double/card_back.png";
constexpr const char* kFace = "double/card_top.png";
constexpr const char* kMarkText = "good luck";
constexpr const char* kMarkFont = "main/hot_font.fnt";
constexpr int kMarkFontSize = 30;
constexpr float kMarkSpinSeconds = 0.5f;
constexpr float kMarkPauseSeconds = 1.f;
// The mark rests at most this share of the face wide and grows by kMarkScale as it spins:
// turned any way at its largest it stays on the card.
constexpr float kMarkRestWidth = 0.8f;
constexpr float kMarkScale = 1.15f;
constexpr float kMarkTurns = 720.f;

ZKImage* addPicture(eng::Node* parent, const char* path)
{
    auto* image = new ZKImage();
    image->createView(path);
    image->setAnchorPoint(eng::Vec2(0.f, 0.f));
    image->setPosition(0.f, 0.f);
    parent->addChild(image);
    return image;
}

} // namespace

void PokerView::createView(bool marked, eng::Ref* target, eng::MenuHandler selector)
{
    autorelease();
    setTarget(target, selector);
    back = addPicture(this, kBack);
    face = addPicture(this, kFace);
    face->setVisible(false);
    mark = new ZKLabel();
    mark->createView(kMarkText, kMarkFont, kMarkFontSize);
    const eng::Size faceSize = face->getContentSize();
    mark->setPosition(faceSize.width / 2.f, faceSize.height / 2.f);
    const float markWidth = mark->getContentSize().width;
    markRestScale = markWidth > 0.f ? std::min(1.f, kMarkRestWidth * faceSize.width / markWidth) : 1.f;
    mark->setScale(markRestScale);
    face->addChild(mark);
    setContentSize(back->getContentSize());
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setValue(marked);
}

void PokerView::setValue(bool marked)
{
    mark->setVisible(marked);
}

bool PokerView::isMarked() const
{
    return mark->isVisible();
}

void PokerView::setFront(bool up)
{
    if (up == faceUp) return;
    faceUp = up;
    face->setVisible(up);
    back->setVisible(!up);
}

void PokerView::playTurnPoker()
{
    if (faceUp) return;
    eng::Action* turn = eng::Sequence::create({
        eng::ScaleTo::create(kHalfTurnSeconds, 0.f, 1.f),
        eng::CallFunc::create([this] { onTurnHalf(); }),
        eng::ScaleTo::create(kHalfTurnSeconds, 1.f, 1.f),
        eng::CallFunc::create([this] { onTurnOver(); }),
    });
    turn->setTag(kTurnActionTag);
    runAction(turn);
}

bool PokerView::isOpen() const
{
    return faceUp && !getActionByTag(kTurnActionTag);
}

void PokerView::onTurnHalf()
{
    setFront(true);
}

void PokerView::onTurnOver()
{
    if (!mark->isVisible()) return;
    eng::Action* spin = eng::Sequence::create({
        eng::Spawn::create({eng::ScaleTo::create(kMarkSpinSeconds, markRestScale * kMarkScale),
                            eng::RotateBy::create(kMarkSpinSeconds, kMarkTurns)}),
        eng::DelayTime::create(kMarkPauseSeconds),
        eng::Spawn::create({eng::ScaleTo::create(kMarkSpinSeconds, markRestScale),
                            eng::RotateBy::create(kMarkSpinSeconds, -kMarkTurns)}),
    });
    spin->setTag(kMarkActionTag);
    mark->runAction(spin);
}

void PokerView::resetFaceDown()
{
    // A new deal can come while the other cards are still turning from the last one: a
    // turn left running would open a card of the new deal.
    stopActionByTag(kTurnActionTag);
    mark->stopActionByTag(kMarkActionTag);
    setScale(1.f);
    mark->setScale(markRestScale);
    mark->setRotation(0.f);
    setFront(false);
}

void PokerView::setOpacity(uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    std::vector<eng::Node*> below;
    ZKSceneTools::getAllChildren(this, below);
    for (eng::Node* node : below) node->setOpacity(opacity);
}
