// The map's top bar: layout, refresh and its three buttons.
#include "lobby/MainMenuBar.h"

#include "core/BasePopView.h"
#include "data/DataCenter.h"
#include "dialogs/SettingPopView.h"
#include "dialogs/StorePopView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstring>

namespace {

constexpr const char* kDigits = "main/number.png";
// The widest the player level may be inside the 60-point star.
constexpr float kLevelFitWidth = 30.f;
constexpr float kDigitWidth = 20.f;
constexpr float kDigitHeight = 25.f;
constexpr float kRowY = 52.f;
const eng::Vec2 kCentre{0.5f, 0.5f};
// The right edge stays put while a number grows to the left, so a long balance ending at x 304
// never runs into the "+" at x 340.
const eng::Vec2 kRightAligned{1.f, 0.5f};

// Looked up at each use, so the bar keeps no copy of the profile or pointer to it.
UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

} // namespace

MainMenuBar::MainMenuBar()
    : IEventsHandler(true)
{
}

void MainMenuBar::createView()
{
    // The caller must add the bar to a parent before the pool is drained, or the bar is freed.
    autorelease();
    UIFactory* factory = UIFactory::getInst();
    ZKImage* strip = factory->createImage("common/logo_background.png", this, eng::Vec2(0.f, 8.f));
    strip->setAnchorPoint(eng::Vec2(0.f, 0.f));
    const eng::Size stripSize = strip->getContentSize();
    // The logo is a child of the strip, so its position is the middle of the strip in the strip's
    // own coordinates.
    factory->createImage("common/logo.png", strip, eng::Vec2(stripSize.width / 2.f, stripSize.height / 2.f));
    factory->createImage("common/coin.png", this, eng::Vec2(56.f, kRowY));

    eng::Menu* menu = eng::Menu::create();
    // With the menu at the origin, the button positions below are in the bar's coordinates, like
    // those of the pictures and numbers.
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    addCoinsButton = factory->createSimpleButton("common/add.png", menu, eng::Vec2(340.f, kRowY), kCentre);
    addGemsButton = factory->createSimpleButton("common/add.png", menu, eng::Vec2(916.f, kRowY), kCentre);
    settingsButton = factory->createSimpleButton("common/set.png", menu, eng::Vec2(1097.f, kRowY), kCentre);
    // All three share one handler; onClick() tells them apart by comparing the sender with these
    // pointers.
    for (ZKSimpleButton* button : {addCoinsButton, addGemsButton, settingsButton}) {
        button->setTarget(this, ENG_MENU_HANDLER(MainMenuBar::onClick));
    }

    // The cast is unchecked: it holds only as long as the factory makes a CommaAtlasNumber for
    // EAtlasComma.
    coinsLabel = static_cast<CommaAtlasNumber*>(factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this,
                                                                          EAtlasComma, eng::Vec2(304.f, kRowY), kRightAligned));
    factory->createImage("main/diamond.png", this, eng::Vec2(733.f, kRowY));
    gemsLabel = factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasPlain, eng::Vec2(884.f, kRowY),
                                           kRightAligned);
    factory->createImage("common/xp_star.png", this, eng::Vec2(1009.f, kRowY));
    levelLabel = factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasPlain, eng::Vec2(1009.f, kRowY),
                                            kCentre);
    // Two or three digits shrink to stay inside the star.
    levelLabel->setFitWidth(kLevelFitWidth);
    // The balance shows as it is; only later changes roll.
    coinsLabel->setValue(user()->getCoins());
    // Comes last because it uses all three labels. The coin label already holds the balance, so
    // this first roll starts and ends on the same number.
    refreshView();
}

// Needs the labels made by createView(). The profile is read afresh, so callers pass no values.
void MainMenuBar::refreshView()
{
    levelLabel->setValue(user()->getLV());
    // Runs on a gem change too; the roll then goes to a balance that has not changed.
    coinsLabel->setValueEffect(user()->getCoins(), kCoinRollSeconds);
    gemsLabel->setValue(user()->getGems());
}

void MainMenuBar::onClick(eng::Ref* sender)
{
    // The buttons are recognised by address; any other sender opens nothing.
    if (sender == addCoinsButton) {
        BuyCoinPopView::show();
    } else if (sender == addGemsButton) {
        BuyGemPopView::show();
    } else if (sender == settingsButton) {
        // The dialog goes on the current screen's layer, not into the bar, whose position and
        // drawing order it would otherwise share.
        openPopUp<SettingPopView>(BasePopView::currentScreenLayer());
    }
}

void MainMenuBar::onEvent(const char* name, const SEventParameters*)
{
    // strcmp compares the text, since equal names may sit at different addresses. Either event
    // refreshes the whole bar, so a changed player level shows up then as well.
    if (std::strcmp(name, "coin_changed") == 0 || std::strcmp(name, "gems_changed") == 0) refreshView();
}
