// GameTopView: layout, profile refresh, the lock and the buttons of the top bar.
#include "screen/GameTopView.h"

#include "base/PlayCounters.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "dialogs/MoreGamesPopView.h"
#include "dialogs/StorePopView.h"
#include "screen/CurrentGameScreen.h"
#include "screen/ExpBar.h"
#include "screen/PayTablePanel.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstring>

namespace {

// Builds the top bar and keeps it in step with the player's profile. createView lays out the
// picture, buttons, coin counter and experience bar, then initByData fills them in. Later
// refreshes read the profile again through user(), so the bar holds no balance or level of its
// own. Clicks from the four buttons meet in onClick, which tells them apart by pointer, and
// "coin_changed" arrives through onEvent.
constexpr const char* kDigits = "main/number.png";
// The widest the player level may be inside the 60-point star.
constexpr float kLevelFitWidth = 30.f;
constexpr float kDigitWidth = 20.0f;
constexpr float kDigitHeight = 25.0f;
constexpr float kRowY = 42.0f;
// The back-to-map arrow sits between the hour-bonus panel (screen x 443 to 693) and the
// level star, shrunk to fit the gap.
constexpr float kBackToMapX = 722.0f;
constexpr float kBackToMapScale = 0.8f;

const eng::Vec2 kCentre(0.5f, 0.5f);

// Asked for at each use, so no profile pointer is kept between calls.
UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

} // namespace

GameTopView::GameTopView()
    : IEventsHandler(true)
{
}

void GameTopView::createView()
{
    // The pool takes over the creator's reference, so the bar must be added to a parent before the
    // pool is next drained or it is freed.
    autorelease();
    UIFactory* factory = UIFactory::getInst();
    // Added first so that the buttons, labels and bar are drawn over it.
    factory->createImage("common/top.png", this, eng::Vec2(0.0f, -2.0f))->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    addButtons();
    addCoinCounter();
    addExpBar();
    // Has to come last: it writes to coinLabel, levelLabel and expBar, which are null until the
    // calls above have made them.
    initByData();
}

void GameTopView::addButtons()
{
    eng::Menu* menu = eng::Menu::create();
    addChild(menu);
    UIFactory* factory = UIFactory::getInst();
    buyCoinsBtn = factory->createSimpleButton("common/add.png", menu, eng::Vec2(402.0f, kRowY), kCentre);
    moreGamesBtn = factory->createSimpleButton("common/moregames.png", menu, eng::Vec2(50.0f, kRowY), kCentre);
    payTableBtn = factory->createSimpleButton("common/pay.png", menu, eng::Vec2(1094.0f, kRowY), kCentre);
    backToMapBtn = factory->createSimpleButton("common/left.png", menu, eng::Vec2(kBackToMapX, kRowY), kCentre);
    backToMapBtn->setScale(kBackToMapScale);
    for (ZKSimpleButton* button : {buyCoinsBtn, moreGamesBtn, payTableBtn, backToMapBtn}) {
        button->setTarget(this, ENG_MENU_HANDLER(GameTopView::onClick));
    }
}

void GameTopView::addCoinCounter()
{
    UIFactory* factory = UIFactory::getInst();
    factory->createImage("common/coin.png", this, eng::Vec2(117.0f, kRowY));
    // The cast is unchecked and holds only while the factory builds a CommaAtlasNumber for
    // EAtlasComma. The anchor at the right edge keeps the last digit at x 366, so a longer balance
    // grows to the left, towards the coin.
    coinLabel = static_cast<CommaAtlasNumber*>(factory->createAtlasNumber(
        kDigits, kDigitWidth, kDigitHeight, this, EAtlasComma, eng::Vec2(366.0f, kRowY), eng::Vec2(1.0f, 0.5f)));
}

void GameTopView::addExpBar()
{
    UIFactory* factory = UIFactory::getInst();
    ZKImage* frame = factory->createImage("common/xp1.png", this, eng::Vec2(815.0f, kRowY));
    frame->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    frame->setScale(0.9f, 1.5f);

    expBar = new ExpBar();
    expBar->initView(factory->createImage("common/xp2.png", nullptr, eng::Vec2()));
    expBar->setType(eng::ProgressBar::Type::Bar);
    // The midpoint at the left edge and a change rate in x alone make the bar fill from left to
    // right at full height; at 40 percent the left 40 percent of the picture shows.
    expBar->setMidpoint(eng::Vec2(0.0f, 0.5f));
    expBar->setBarChangeRate(eng::Vec2(1.0f, 0.0f));
    expBar->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    expBar->setPosition(0.0f, 0.0f);
    // As a child of the frame the bar is placed in the frame's coordinates, where (0, 0) is its
    // lower left corner, and takes on its 0.9 by 1.5 scale.
    frame->addChild(expBar);

    factory->createImage("common/xp_star.png", this, eng::Vec2(780.0f, kRowY));
    levelLabel = factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasPlain,
                                            eng::Vec2(780.0f, kRowY), kCentre);
    // Two or three digits shrink to stay inside the star.
    levelLabel->setFitWidth(kLevelFitWidth);
}

void GameTopView::initByData()
{
    // Set at once, without the roll refreshCoin uses, since there is no earlier balance to roll
    // from.
    coinLabel->setValue(user()->getCoins());
    levelLabel->setValue(user()->getLV());
    // The bar shows the stored experience from the start, not only after the first spin.
    expBar->setValue(user()->getCurEXP());
}

void GameTopView::refreshCoin()
{
    coinLabel->setValueEffect(user()->getCoins(), kCoinRollSeconds);
}

void GameTopView::refreshExp()
{
    expBar->setValue(user()->getCurEXP());
    levelLabel->setValue(user()->getLV());
}

void GameTopView::setNotDisturb(bool notDisturb)
{
    buyCoinsBtn->setEnabled(!notDisturb);
    payTableBtn->setEnabled(!notDisturb);
    // Leaving the level mid-spin would drop the running flow and with it the spin's win.
    backToMapBtn->setEnabled(!notDisturb);
}

void GameTopView::onClick(eng::Ref* sender)
{
    if (sender == backToMapBtn) {
        backToMainMenu();
    } else if (sender == buyCoinsBtn) {
        BuyCoinPopView::show();
    } else if (sender == moreGamesBtn) {
        openPopUp<MoreGamesPopView>(BasePopView::currentScreenLayer());
    } else if (sender == payTableBtn) {
        openPopUp<PayTablePanel>(BasePopView::currentScreenLayer());
    }
}

// The steps after the map is opened go through singletons and touch no member of the bar, so they
// do not depend on it outliving the change of screen.
void GameTopView::backToMainMenu()
{
    ViewMgr::getInst()->openLevelMap();
    PlayCounters::getInst()->note(EPlayedFeature::MapVisits);
    CEventsManager::getInst()->dispatchEvent("show_inter_ads");
}

void GameTopView::onEvent(const char* name, const SEventParameters* /*params*/)
{
    // Names are compared as text because equal names may sit at different addresses. The new
    // balance is read from the profile, not from the event, so the profile must be updated before
    // "coin_changed" is sent.
    if (std::strcmp(name, "coin_changed") == 0) refreshCoin();
}
