// The chest dig's layout, its entrance, the player's openings and its end.
#include "bonus/DigTreasureView.h"

#include "base/ZKSceneTools.h"
#include "bonus/CoinFlyLabel.h"
#include "bonus/TreasureChest.h"
#include "bonus/TreasureGame.h"
#include "widgets/ZKLabelNumber.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"

namespace {

constexpr const char* kBackground = "treasure/treasure_map_game_bg.jpg";
constexpr const char* kResultBackground = "treasure/treasure_hunt_game_result_dlg.png";
constexpr const char* kFont = "main/hot_font.fnt";
constexpr int kFontSize = 50;
constexpr int kResultFontSize = 30;
constexpr float kScreenHeight = 640.f;
constexpr const char* kResetKey = "reset_game";
const eng::Vec2 kFactorPos{394.f, 60.f};
const eng::Vec2 kPointsPos{624.f, 60.f};
const eng::Vec2 kPrizePos{838.f, 55.f};
// In the middle of the result's prize box.
const eng::Vec2 kResultPrizePos{188.f, 110.f};

// Entry i places chest i, the same number that serves as its tag and as its index in the dig.
// Reordering the table therefore moves scores to other places on the map.
constexpr std::array<eng::Vec2, DigTreasureView::kChestCount> kChestPositions = {{
    {155.f, 470.f}, {474.f, 479.f}, {648.f, 445.f}, {819.f, 476.f}, {953.f, 496.f}, {364.f, 376.f},
    {136.f, 325.f}, {308.f, 273.f}, {452.f, 268.f}, {652.f, 270.f}, {763.f, 328.f}, {1032.f, 374.f},
    {190.f, 174.f}, {511.f, 171.f}, {826.f, 159.f}, {933.f, 168.f},
}};

// The label type is a parameter because the prize needs the grouped form while factor and points
// use the plain number. Each starts at 0 until refreshInfo fills it in.
template <class Label = ZKLabelNumber>
Label* addNumber(eng::Node* parent, const eng::Vec2& position)
{
    auto* label = new Label();
    label->createView(0.f, kFont, kFontSize);
    parent->addChild(label);
    label->setPosition(position);
    return label;
}

} // namespace

void TreasureResult::setupRequestView()
{
    setBgAndCloseBtn(kResultBackground, false);
    prizeLabel = new MoneyLabel();
    prizeLabel->createView(0.f, kFont, kResultFontSize);
    addChild(prizeLabel);
    prizeLabel->setPosition(kResultPrizePos);
}

void TreasureResult::setValue(float prize)
{
    // A prize set before the label has been built is dropped, so finishGame sets it only after
    // createView.
    if (prizeLabel) prizeLabel->setValue(prize);
}

void DigTreasureView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, false);
    for (int i = 0; i < kChestCount; ++i) addChest(i, kChestPositions[static_cast<size_t>(i)]);
    factorLabel = addNumber(this, kFactorPos);
    pointsLabel = addNumber(this, kPointsPos);
    // Its caption says PRIZE: the coins are the grouped number.
    prizeLabel = addNumber<MoneyLabelComma>(this, kPrizePos);
}

void DigTreasureView::addChest(int index, const eng::Vec2& position)
{
    auto* chest = new TreasureChest();
    chest->createView(this, ENG_MENU_HANDLER(DigTreasureView::onClick));
    // The tag is how onClick learns which chest was tapped and what to pass to openChest.
    chest->setTag(index);
    chest->setPosition(position);
    popMenu->addChild(chest);
    chests[static_cast<size_t>(index)] = chest;
}

TreasureChest* DigTreasureView::getChest(int index) const
{
    return index >= 0 && index < kChestCount ? chests[static_cast<size_t>(index)] : nullptr;
}

void DigTreasureView::displayShow()
{
    // Starts one screen height below its place and slides up to the origin.
    setPosition(0.f, -kScreenHeight);
    runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(0.f, 0.f)));
    treasureAllShow();
    refreshInfo();
    // The dig may be over already when the view comes up. No tap would then lead to the end, so it
    // is started from here.
    if (TreasureGame::getInst()->getDig().isOver()) finishGame();
}

void DigTreasureView::treasureAllShow()
{
    const TreasureDig& dig = TreasureGame::getInst()->getDig();
    for (int i = 0; i < kChestCount; ++i) {
        TreasureChest* chest = chests[static_cast<size_t>(i)];
        // Undoes hideTreasure, which leaves the chests invisible after a finished game.
        chest->setVisible(true);
        chest->setScore(dig.scoreOf(i));
        // Chests opened earlier in this dig are shown open at once; the rest go through their
        // appearing state.
        if (dig.isOpen(i)) {
            chest->showOpen();
        } else {
            chest->setState(EChestState::Appearing);
        }
    }
}

void DigTreasureView::onClick(eng::Ref* sender)
{
    auto* chest = dynamic_cast<TreasureChest*>(sender);
    // The game decides whether the opening counts. When openChest refuses, the chest, the numbers
    // and the sound are all left alone. The null test comes first, so the tag is never read from a
    // sender that is no chest.
    if (!chest || !TreasureGame::getInst()->openChest(chest->getTag())) return;
    chest->setState(EChestState::Open);
    // Read only after openChest has succeeded, so the labels show the dig with this chest counted.
    refreshInfo();
    eng::AudioEngine::instance().playEffect("audio/map_chest_click.mp3");
    if (TreasureGame::getInst()->getDig().isOver()) finishGame();
}

void DigTreasureView::finishGame()
{
    const TreasureDig& dig = TreasureGame::getInst()->getDig();
    // Kept in a field because resetGame shows the banner from it later, without asking the dig
    // again.
    finishedPrize = static_cast<float>(dig.getPrize());
    auto* result = new TreasureResult();
    result->createView(EPopEffect::PopIn, false);
    // Drawn above the chests, and tagged so that resetGame can find and remove it.
    addChild(result, 1, kResultTag);
    result->setPosition(ZKSceneTools::getMidPos(result));
    result->setValue(finishedPrize);
    runAction(eng::Sequence::create({
        eng::DelayTime::create(kResultSeconds),
        eng::CallFunc::create([this] { exitGame(); }),
    }));
    // Both delays count from this moment, not one after the other. kBannerSeconds has to cover
    // kResultSeconds plus the slide out, or the result and the chests would vanish while the view
    // is still in sight.
    scheduleOnce(kResetKey, [this](float interval) { resetGame(interval); }, kBannerSeconds);
    // Opened or not, no chest may take a tap while the result is up, since a further opening could
    // reach finishGame a second time.
    for (TreasureChest* chest : chests) chest->setEnabled(false);
    eng::AudioEngine::instance().playEffect("audio/map_congratulation.mp3");
}

// Copies the dig's current figures into the labels; nothing updates them on its own, so it has to
// be called after each change to the dig. The labels must have been built by setupRequestView.
void DigTreasureView::refreshInfo()
{
    const TreasureDig& dig = TreasureGame::getInst()->getDig();
    factorLabel->setValue(static_cast<float>(dig.getFactor()));
    pointsLabel->setValue(static_cast<float>(dig.getPoints()));
    prizeLabel->setValue(static_cast<float>(dig.getPrize()));
}

void DigTreasureView::hideTreasure()
{
    for (TreasureChest* chest : chests) chest->setVisible(false);
}

void DigTreasureView::exitGame()
{
    // The game is told before the slide out begins, not once the view has gone.
    TreasureGame::getInst()->onDigOver();
    // From the origin this ends at (0, -640), the place where displayShow starts the next
    // entrance.
    runAction(eng::Sequence::create({
        eng::MoveBy::create(kSlideSeconds, eng::Vec2(0.f, -kScreenHeight)),
        eng::CallFunc::create([this] { ZKSceneTools::hide(this); }),
    }));
}

void DigTreasureView::resetGame(float)
{
    // The banner stands on the screen's pop layer, not on this view, so it can be seen although
    // exitGame hides the view. No waiter is passed, so nothing here depends on its end.
    CoinFlyLabel::showOnGameScreen(screen, finishedPrize);
    removeChildByTag(kResultTag);
    hideTreasure();
}
