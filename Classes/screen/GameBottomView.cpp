// GameBottomView: layout, the lock, bets, boost mark, last win and the double button.
#include "screen/GameBottomView.h"

#include "bonus/DoubleGame.h"
#include "data/DataCenter.h"
#include "screen/BoostPanel.h"
#include "screen/CurrentGameScreen.h"
#include "screen/SpinBtn.h"
#include "screen/SpinHistoryPopView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstdio>

namespace {

// Lays out the bottom bar once in createView, then keeps its labels and buttons in step with the
// level data and the user's gems. The refresh methods for gems and bet read the data anew, so a
// caller changes the data first and refreshes afterwards. Clicks from all buttons arrive in
// onClick, which tells them apart by sender and passes them to the game screen, the level data, a
// pop-up or the double game. The double button follows two flags, canDouble and notDisturb, which
// refreshDoubleBtn combines whenever a setter changes either.
constexpr const char* kDigits = "main/number.png";
constexpr float kDigitWidth = 20.0f;
constexpr float kDigitHeight = 25.0f;
constexpr float kRowY = 33.0f;
constexpr int kLowestBoostMark = 2;
constexpr int kHighestBoostMark = 5;
constexpr eng::Color3B kDoubleDisabledColor{100, 100, 100};
constexpr int kAboveMenu = 1;

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kBottomLeft(0.0f, 0.0f);

LevelData* level()
{
    return DataCenter::getInst()->getLevelData();
}

// The result is typed as the base label. Callers that ask for EAtlasComma downcast it with an
// unchecked static_cast, so the type passed here and the cast at the call must be changed
// together.
ZKAtlasNumber* createNumber(eng::Node* parent, EAtlasType type, float x, float y)
{
    return UIFactory::getInst()->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, parent, type,
                                                   eng::Vec2(x, y), kCentre);
}

} // namespace

void GameBottomView::createView()
{
    // This gives up the creator's reference, so the bar has to be added to a parent before the
    // pool is next emptied.
    autorelease();
    UIFactory* factory = UIFactory::getInst();
    // The menu goes in last so the buttons draw above the labels.
    eng::Menu* menu = eng::Menu::create();

    factory->createImage("common/bottom.png", this, eng::Vec2(0.0f, -11.0f))->setAnchorPoint(kBottomLeft);
    gemLabel = createNumber(this, EAtlasPlain, 105.0f, 30.0f);
    boostBtn = factory->createSimpleButton("common/boost.png", menu, eng::Vec2(89.0f, kRowY), kCentre);
    factory->createImage("common/total_bet.png", this, eng::Vec2(233.0f, 12.0f))->setAnchorPoint(kBottomLeft);
    betMinusBtn = factory->createSimpleButton("common/cut.png", menu, eng::Vec2(210.0f, kRowY), kCentre);
    totalBetLabel = static_cast<CommaAtlasNumber*>(createNumber(this, EAtlasComma, 383.0f, kRowY));
    betPlusBtn = factory->createSimpleButton("common/plus.png", menu, eng::Vec2(562.0f, kRowY), kCentre);
    // The last-win plate opens the recall of the last spins.
    historyBtn = factory->createSimpleButton("common/last_win.png", menu, eng::Vec2(586.0f, 12.0f), kBottomLeft);
    lastWinLabel = static_cast<CommaAtlasNumber*>(createNumber(this, EAtlasComma, 724.0f, kRowY));
    lastWinLabel->setZOrder(kAboveMenu); // its plate is a button of the menu
    doubleBtn = factory->createSimpleButton("common/double.png", menu, eng::Vec2(937.0f, kRowY), kCentre);
    doubleBtn->setDisabledColor(kDoubleDisabledColor);
    // On the fight level the button is only hidden, not left out, so the code that enables and
    // disables it needs no null check.
    doubleBtn->setVisible(level()->getCurLevel() != LevelData::kFightLevel);

    // The spin button is a child of the bar itself, not of the menu, so its target is set
    // separately from the loop below.
    spinBtn = new SpinBtn();
    spinBtn->createView();
    spinBtn->setPosition(1077.0f, 62.0f);
    addChild(spinBtn);

    // On the spin button's shoulder, the whole 80-point badge inside the screen.
    boostMark = factory->createImage("common/x2.png", this, eng::Vec2(1136.0f - 44.0f, 114.0f));
    addChild(menu);

    for (ZKSimpleButton* button : {boostBtn, betMinusBtn, betPlusBtn, doubleBtn, historyBtn}) {
        button->setTarget(this, ENG_MENU_HANDLER(GameBottomView::onClick));
    }
    spinBtn->setTarget(this, ENG_MENU_HANDLER(GameBottomView::onClick));

    // The mark shows the boost in play, which a new screen keeps from the last one.
    setBoost(level()->getBoost());
    initByData();
    // The flags are written directly and the button disabled by hand because setCanDouble(false)
    // returns early when the flag is already false, which would leave the button as it was built.
    canDouble = false;
    notDisturb = false;
    doubleBtn->setEnabled(false);
}

void GameBottomView::initByData()
{
    gemLabel->setValue(DataCenter::getInst()->getUserInfo()->getGems());
    totalBetLabel->setValue(level()->getBet());
}

void GameBottomView::enableSpinBtn(bool enable)
{
    spinBtn->setEnable(enable);
}

void GameBottomView::setNotDisturb(bool newNotDisturb)
{
    // The loop also enables the double button on unlocking, even when no win may be doubled.
    // refreshDoubleBtn puts that right afterwards and reads notDisturb, so the flag has to be
    // stored before that call.
    for (ZKSimpleButton* button : {boostBtn, doubleBtn, betMinusBtn, betPlusBtn, historyBtn}) {
        button->setEnabled(!newNotDisturb);
    }
    notDisturb = newNotDisturb;
    refreshDoubleBtn();
}

void GameBottomView::setCanDouble(bool newCanDouble)
{
    if (newCanDouble == canDouble) return;
    canDouble = newCanDouble;
    refreshDoubleBtn();
}

void GameBottomView::refreshDoubleBtn()
{
    doubleBtn->setEnabled(canDouble && !notDisturb);
}

void GameBottomView::setLastWin(int value)
{
    // Only the label changes here; the last win kept in the level data stays as it is.
    lastWinLabel->setValue(value);
    setCanDouble(false);
}

void GameBottomView::refreshLastWin(int win)
{
    switch (level()->getSlotType()) {
    case LevelData::kSlotNormal:
        // A spin without a win leaves the label, the stored win and the double offer untouched.
        if (win <= 0) return;
        lastWinLabel->setValue(win);
        level()->setLastWin(static_cast<float>(win));
        setCanDouble(true);
        break;
    // Steps of 30, 20 and 0 after a stored 0 show 30, 50 and 50, and doubling stays on offer.
    // Nothing in this method resets the sum, so it has to be cleared before the next chain starts.
    case LevelData::kSlotFall:
        // The wins of one spin's cascade add up, and the chain's total is what may be
        // doubled: the step without a win that ends every chain does not take it away.
        level()->addLastWin(static_cast<float>(win));
        lastWinLabel->setValue(level()->getLastWin());
        setCanDouble(level()->getLastWin() > 0.0f);
        break;
    default:
        break;
    }
}

void GameBottomView::refreshTotalBet()
{
    totalBetLabel->setValue(level()->getBet());
}

void GameBottomView::refreshGem()
{
    gemLabel->setValue(DataCenter::getInst()->getUserInfo()->getGems());
}

void GameBottomView::setBoost(int boost)
{
    if (boost < kLowestBoostMark || boost > kHighestBoostMark) {
        boostMark->setVisible(false);
        return;
    }
    // The longest name, "common/x5.png", takes 13 characters and a terminator, so 32 bytes are
    // enough as long as the range check above holds.
    char file[32];
    std::snprintf(file, sizeof file, "common/x%d.png", boost);
    boostMark->initWithFile(file);
    boostMark->setVisible(true);
}

void GameBottomView::onClick(eng::Ref* sender)
{
    if (sender == spinBtn) {
        if (GameMainView* screen = currentGameScreen()) screen->spin();
    } else if (sender == betMinusBtn || sender == betPlusBtn) {
        // The label is filled from the level's own bet after the step, so it shows what the level
        // settled on, not a value worked out here.
        level()->addMaxBet(sender == betPlusBtn ? 1 : -1);
        refreshTotalBet();
    } else if (sender == historyBtn) {
        SpinHistoryPopView::showOnGameScreen();
    } else if (sender == boostBtn) {
        if (GameMainView* screen = currentGameScreen()) BoostPanel::openOn(screen->getPopLayer());
    } else if (sender == doubleBtn) {
        DoubleGame::getInst()->enter();
    }
}
