// Celebration boards: building them and starting their shadow and number animations.
#include "screen/GameEffectBoard.h"

#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace {

// Builds celebration boards from tagged children and later sets them moving by looking those
// children up again. The tags are the only link between the two halves, so they have to differ
// within a board. A showing sets or rolls the number, turns the shadow and pops the board in.
constexpr float kPopInScale = 0.2f;
// This makes one full turn a second, ending after ten turns.
constexpr float kShadowTurnDegrees = 3600.f;
constexpr float kShadowTurnSeconds = 10.f;
constexpr float kRollSeconds = 2.0f;
constexpr float kDigitWidth = 20.f;
constexpr float kDigitHeight = 25.f;

} // namespace

namespace GameEffectBoard {

eng::Node* create(eng::Node* parent, int shadowTag, const char* picture, int pictureTag)
{
    eng::Node* board = eng::Node::create();
    board->setVisible(false);
    parent->addChild(board);
    // The shadow is added before the picture so that it is drawn behind it.
    UIFactory::getInst()->createImage("effect/img_shadow.png", board, eng::Vec2())->setTag(shadowTag);
    UIFactory::getInst()->createImage(picture, board, eng::Vec2())->setTag(pictureTag);
    return board;
}

ZKAtlasNumber* addNumber(eng::Node* board, EAtlasType type, int tag, const eng::Vec2& position,
                         const eng::Vec2& anchor)
{
    ZKAtlasNumber* number = UIFactory::getInst()->createAtlasNumber("main/number.png", kDigitWidth, kDigitHeight,
                                                                    board, type, position, anchor);
    number->setTag(tag);
    return number;
}

eng::Node* createWinBoard(eng::Node* parent, int shadowTag, const char* picture, int pictureTag, int numberTag)
{
    eng::Node* board = create(parent, shadowTag, picture, pictureTag);
    addNumber(board, EAtlasComma, numberTag, kWinNumberPos)->setScale(kWinNumberScale);
    return board;
}

void placeForPopIn(eng::Node* node)
{
    node->setVisible(true);
    node->setPosition(kScreenCentre);
    node->setScale(kPopInScale);
    // Stopping old actions keeps an unfinished move or scale from working against the values just
    // set.
    node->stopAllActions();
}

void spinShadow(eng::Node* board, int shadowTag)
{
    eng::Node* shadow = board->getChildByTag(shadowTag);
    if (!shadow) return;
    shadow->stopAllActions();
    shadow->runAction(eng::RotateBy::create(kShadowTurnSeconds, kShadowTurnDegrees));
}

void showValue(eng::Node* board, int tag, double value)
{
    // A missing child or one of another class gives null here, and the call does nothing.
    if (auto* number = dynamic_cast<ZKAtlasNumber*>(board->getChildByTag(tag))) number->immediatelySetValue(value);
}

void rollFromZero(eng::Node* board, int tag, double target)
{
    auto* number = dynamic_cast<ZKAtlasNumber*>(board->getChildByTag(tag));
    if (!number) return;
    // A reused board still shows its last amount, so it is set to 0 before the roll.
    number->immediatelySetValue(0.0);
    number->setValueEffect(target, kRollSeconds);
}

} // namespace GameEffectBoard
