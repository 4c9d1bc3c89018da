// A chest of the dig: its picture over its points, its pop-in and its opening.
#include "bonus/TreasureChest.h"

#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"

namespace {

constexpr const char* kPicture = "treasure/treasure_game_chest.png";
constexpr const char* kFont = "main/hot_font.fnt";
constexpr int kFontSize = 50;

} // namespace

void TreasureChest::createView(eng::Ref* target, eng::MenuHandler selector)
{
    autorelease();
    setTarget(target, selector);
    image = new ZKImage();
    image->createView(kPicture);
    const eng::Size size = image->getContentSize();
    // The item takes the size of its picture, and both children are centred on that size, so the
    // picture has to be created first.
    setContentSize(size);
    const eng::Vec2 centre(size.width / 2.f, size.height / 2.f);
    // The label first, so the closed chest covers it.
    scoreLabel = new ZKLabelNumber();
    scoreLabel->createView(0.f, kFont, kFontSize);
    addChild(scoreLabel);
    scoreLabel->setPosition(centre);
    addChild(image);
    image->setPosition(centre);
}

void TreasureChest::setScore(int32_t points)
{
    score = points;
    scoreLabel->setValue(static_cast<float>(points));
}

void TreasureChest::setState(EChestState newState)
{
    switch (newState) {
    case EChestState::Appearing:
        setEnabled(false);
        scoreLabel->setVisible(false);
        // Ends a pop-in still under way, whose final callback would otherwise make the chest ready
        // too early.
        image->stopAllActions();
        image->setVisible(true);
        image->setScale(0.f);
        // The tag must be set before this state is entered. Tag 5 waits 1.5 s, pops for 0.5 s and
        // is ready after 2 s.
        image->runAction(eng::Sequence::create({
            eng::DelayTime::create(kFirstDelay + kStagger * static_cast<float>(getTag())),
            eng::EaseBounceOut::create(eng::ScaleTo::create(kPopSeconds, 1.f)),
            eng::CallFunc::create([this] { onReady(); }),
        }));
        break;
    case EChestState::Ready:
        setEnabled(true);
        break;
    case EChestState::Open:
        // The field still holds the previous state here. A chest that was not ready is only
        // disabled: its picture stays and no sound plays.
        if (state == EChestState::Ready) {
            image->setVisible(false);
            eng::AudioEngine::instance().playEffect("sound/bonus_click.mp3");
        }
        setEnabled(false);
        break;
    case EChestState::Built:
        break;
    }
    // Stored last, because the Open case above needs the old value.
    state = newState;
}

void TreasureChest::onReady()
{
    setState(EChestState::Ready);
    // Shown only now that the picture is at full size and covers it; during the pop-in the points
    // could be seen around the small picture.
    scoreLabel->setVisible(true);
}

void TreasureChest::showOpen()
{
    // Also drops the pending onReady call, which would enable the chest again.
    image->stopAllActions();
    image->setVisible(false);
    scoreLabel->setVisible(true);
    setEnabled(false);
    // Written directly, since going through setState would play the opening sound for a ready
    // chest.
    state = EChestState::Open;
}
