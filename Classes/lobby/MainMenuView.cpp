// The level map: build order, the page on show and its slide, the buttons, the per-frame
// "on_tick" and the back key. The pages are MainMenuPage; the extra-bonus check lives in
// MainMenuViewExtraBonus.cpp.
#include "lobby/MainMenuView.h"

#include "base/ZKSceneTools.h"
#include "core/ExitDialog.h"
#include "core/MessageBoxPopView.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/MoreGamesPopView.h"
#include "lobby/LevelCannotOpenBox.h"
#include "lobby/LoadingMainView.h"
#include "lobby/MainMenuBar.h"
#include "screen/GameMainView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKMarker.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>

namespace {

// The two bottom buttons are created with a bottom-left anchor, so y = 0 stands them on the map's
// lower edge. The arrow positions below are centres instead.
constexpr eng::Vec2 kFriendPos{905.f, 0.f};
constexpr eng::Vec2 kEarnCoinsPos{44.f, 0.f};
constexpr eng::Vec2 kPrevPagePos{45.f, 320.f};
constexpr eng::Vec2 kNextPagePos{1091.f, 320.f};
// The nudge points towards the middle of the map: the previous arrow swings from x = 45 to 75 and
// back, the next arrow from 1091 to 1061.
constexpr float kNudge = 30.f;
constexpr float kNudgeSeconds = 0.3f;
constexpr eng::Vec2 kSparklesPos{578.f, 0.f};
// The pages lie under everything else of the map.
constexpr int kPageZ = -1;
constexpr float kSendEmailDelay = 0.02f;
constexpr int kLockedFontSize = 30;
const eng::Vec2 kCentre{0.5f, 0.5f};
const eng::Vec2 kBottomLeft{0.f, 0.f};

UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

CommonData* common()
{
    return DataCenter::getInst()->getCommonData();
}

str_replaceView_param fade()
{
    str_replaceView_param param;
    param.type = "Fade";
    param.duration = MainMenuView::kFadeTime;
    return param;
}

// The widget centres its pictures on its own origin: standing on the bottom edge at y = 0 it
// would show only their top half, so the map lifts it by half their height.
float halfHeightOfPictures(const eng::Node& widget)
{
    // Takes the tallest direct child that is a sprite, at its own scale, so a picture 100 high
    // scaled by 0.8 gives a lift of 40. Without a sprite the result is 0 and the widget is not
    // lifted. The scale of the widget itself is not counted.
    float height = 0.f;
    for (const eng::Node* child : widget.getChildren()) {
        if (dynamic_cast<const eng::Sprite*>(child)) height = std::max(height, child->getContentSize().height * child->getScaleY());
    }
    return height / 2.f;
}

// Forever: by `delta` and back, kNudgeSeconds each.
eng::Action* nudging(const eng::Vec2& delta)
{
    // The two relative moves cancel out, so the button returns to its starting place after 0.6 s
    // and does not drift however long the loop runs.
    return eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveBy::create(kNudgeSeconds, delta),
        eng::MoveBy::create(kNudgeSeconds, eng::Vec2(-delta.x, -delta.y)),
    }));
}

} // namespace

MainMenuView::MainMenuView()
    : IEventsHandler(true)
{
}

// Takes no page number: the new map reads the page from CommonData, so a caller that wants another
// page has to set it there first.
void MainMenuView::show()
{
    auto* map = new MainMenuView();
    map->createView();
    ViewMgr::getInst()->replaceMainView(map, fade());
}

// The order matters at the end: initView() uses the current page and both arrows, so it must
// follow buildPage() and addPageButtons().
void MainMenuView::setupRequestView()
{
    currentPage = buildPage(common()->getPage());

    menuBar = new MainMenuBar();
    menuBar->createView();
    menuBar->setPositionY(MainMenuBar::kMapY);
    addChild(menuBar);

    UIFactory* factory = UIFactory::getInst();
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    friendButton = factory->createSimpleButton("main/friend.png", menu, kFriendPos, kBottomLeft);
    earnCoinsButton = factory->createSimpleButton("main/earncoins.png", menu, kEarnCoinsPos, kBottomLeft);
    addPageButtons(menu);
    // The four buttons share one handler with the cards, which buildPage() connects to it as well;
    // onClick() tells them apart by pointer.
    for (ZKSimpleButton* button : {friendButton, earnCoinsButton, prevPageButton, nextPageButton}) {
        button->setTarget(this, ENG_MENU_HANDLER(MainMenuView::onClick));
    }

    hourBonus = new MainMenuHourBonus();
    hourBonus->createView();
    // The lift is measured from the bonus's child pictures, so this has to come after its
    // createView().
    hourBonus->setPosition(MainMenuHourBonus::kMapX, MainMenuHourBonus::kMapY + halfHeightOfPictures(*hourBonus));
    addChild(hourBonus);

    popLayer = eng::Layer::create();
    popLayer->setPosition(0.f, 0.f);
    // The raised order keeps dialogs above the sparkles, which are added later but at the default
    // order.
    addChild(popLayer, kPopLayerZ);
    initView();

    eng::AudioEngine::instance().playBackgroundMusic(kMusic, true);
    // A particle effect that cannot be created leaves the map without sparkles; the rest of the
    // setup goes on.
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("effect/lobby.plist")) {
        sparkles->setPosition(kSparklesPos);
        addChild(sparkles);
    }
    setKeypadEnabled(true);
    // A player who has finished with the rating prompt needs no seconds count.
    if (user()->getRateState() <= ERateState::ThanksDue) scheduleUpdate();
    elapsed = 0.0;
}

// The page is handed the player level as it stands now. The new page joins the node tree at once
// but does not become currentPage here: setup assigns it directly, a page turn only after the
// slide.
MainMenuPage* MainMenuView::buildPage(int number)
{
    auto* built = new MainMenuPage();
    built->createView(number, user()->getLV(), LoadingMainView::getStartLevel(), this,
                      ENG_MENU_HANDLER(MainMenuView::onClick));
    addChild(built, kPageZ);
    return built;
}

void MainMenuView::addPageButtons(eng::Menu* menu)
{
    UIFactory* factory = UIFactory::getInst();
    prevPageButton = factory->createSimpleButton("main/taphere.png", menu, kPrevPagePos, kCentre);
    prevPageButton->runAction(nudging(eng::Vec2(kNudge, 0.f)));
    nextPageButton = factory->createSimpleButton("main/hero_go.png", menu, kNextPagePos, kCentre);
    nextPageButton->runAction(nudging(eng::Vec2(-kNudge, 0.f)));
}

// Posting "foreground" here makes entering the map count like a return to the app: onEvent()
// answers it by scheduling the extra-bonus check. The events go out last, when the page and arrows
// are ready.
void MainMenuView::initView()
{
    currentPage->lightPath();
    refreshPageButtons();
    CEventsManager* events = CEventsManager::getInst();
    events->dispatchEvent("enter_main_menu");
    events->dispatchEvent("foreground");
}

// Reads the page position from CommonData, not from the page on show, so it must run after the
// stored page has changed.
void MainMenuView::refreshPageButtons()
{
    // An arrow that cannot turn the page is not shown: it would point at nothing.
    prevPageButton->setEnabled(common()->hasLastPage());
    prevPageButton->setVisible(common()->hasLastPage());
    nextPageButton->setEnabled(common()->hasNextPage());
    nextPageButton->setVisible(common()->hasNextPage());
}

// During a slide this is still the leaving page, while CommonData already holds the number of the
// arriving one. The card, path and marker getters follow currentPage in the same way.
int MainMenuView::getPage() const
{
    return currentPage->getPage();
}

ZKSimpleButton* MainMenuView::getCardA() const
{
    return currentPage->getCard(0);
}

ZKSimpleButton* MainMenuView::getCardB() const
{
    return currentPage->getCard(1);
}

bool MainMenuView::isCardOpen(int card) const
{
    return currentPage->isCardOpen(card);
}

MainMenuPathNode* MainMenuView::getPathNode(int i) const
{
    return currentPage->getPathNode(i);
}

ZKMarker* MainMenuView::getMarker() const
{
    return currentPage->getMarker();
}

// The check for a running slide comes before the sender is looked at, so taps on the friends and
// more-games buttons are dropped during a slide too.
void MainMenuView::onClick(eng::Ref* sender)
{
    // While a page slides in, its cards and the arrows wait for it to be in place.
    if (turning) return;
    if (sender == getCardA()) {
        openCard(0);
    } else if (sender == getCardB()) {
        openCard(1);
    } else if (sender == nextPageButton) {
        turnPage(true);
    } else if (sender == prevPageButton) {
        turnPage(false);
    } else if (sender == friendButton) {
        CEventsManager::getInst()->dispatchEvent("on_send_email", nullptr, kSendEmailDelay);
    } else if (sender == earnCoinsButton) {
        openPopUp<MoreGamesPopView>(popLayer);
    }
}

// Works through the cases in order: locked, no level behind the card, level refused, and last the
// fade to the game screen. The first three leave the map in place.
void MainMenuView::openCard(int card)
{
    if (!isCardOpen(card)) {
        showLocked(card);
        return;
    }
    const int level = LevelMapTable::cardLevel(LevelMapTable::cardIndex(getPage(), card));
    // An unlocked card can still lie beyond the level table; level 0 marks that, and the tap does
    // nothing.
    if (level == 0) return;
    // levelRefusal() and the new game screen are given no level number, so the chosen level has to
    // be stored before either is used.
    DataCenter::getInst()->getLevelData()->setLevel(level);
    const std::string refusal = GameMainView::levelRefusal();
    if (!refusal.empty()) {
        showCannotOpen(level, refusal);
        return;
    }
    auto* game = new GameMainView();
    game->createView();
    ViewMgr::getInst()->replaceMainView(game, fade());
}

void MainMenuView::showLocked(int card)
{
    const int page = getPage();
    // Level 0 means the card has no level yet, which changes both texts. With an unlock level of
    // 20, such a card reads "Coming soon" and "A new level opens here at player level 20.", while
    // a card with a level shows its name and "Opens at player level 20. Spin on to reach it!"
    const int level = LevelMapTable::cardLevel(LevelMapTable::cardIndex(page, card));
    const std::string unlock = std::to_string(LevelMapTable::unlockLevel(page, card));
    const std::string title = level == 0 ? "Coming soon" : LevelMapTable::levelName(level);
    const std::string message = level == 0 ? "A new level opens here at player level " + unlock + "."
                                           : "Opens at player level " + unlock + ". Spin on to reach it!";
    auto* box = new MessageBoxPopView();
    box->createView(title.c_str(), message.c_str(), "common/ok.png", nullptr, nullptr, nullptr, nullptr, nullptr, false,
                    kLockedFontSize);
    popLayer->addChild(box, BasePopView::kZOrder);
    box->setPosition(ZKSceneTools::getMidPos(box));
}

void MainMenuView::showCannotOpen(int level, const std::string& refusal)
{
    popLayer->addChild(createLevelCannotOpenBox(level, refusal, "", "common/ok.png", nullptr, nullptr));
}

void MainMenuView::turnPage(bool forward)
{
    // nextPage() and lastPage() move the stored page themselves and report whether they could. On
    // false nothing has been built or changed yet, so the turn can simply stop.
    if (!(forward ? common()->nextPage() : common()->lastPage())) return;
    // The next page slides in from the side the arrow points to, the old one out the other.
    const float width = LevelMapTable::kMapWidth;
    // Forward, the new page starts one map width to the right and the old one leaves to minus one
    // width; backward, both signs flip. The two pages stay edge to edge because they share the
    // duration and the easing.
    const float entry = forward ? width : -width;
    MainMenuPage* leaving = currentPage;
    MainMenuPage* arriving = buildPage(common()->getPage());
    arriving->setPositionX(entry);
    // Both pages are on screen during the slide, so the cards of both are switched off; the flag
    // below stops the other buttons.
    leaving->setCardsEnabled(false);
    arriving->setCardsEnabled(false);
    turning = true;
    // The arrows already show what the new page allows, although their taps are ignored until the
    // slide ends.
    refreshPageButtons();
    leaving->runAction(eng::EaseOut::create(eng::MoveTo::create(kPageSlideSeconds, eng::Vec2(-entry, 0.f)), 2.f));
    arriving->runAction(eng::Sequence::create({
        eng::EaseOut::create(eng::MoveTo::create(kPageSlideSeconds, eng::Vec2(0.f, 0.f)), 2.f),
        eng::CallFunc::create([this, leaving, arriving] {
            // currentPage moves to the new page before the old one is removed, so the getters
            // never reach a removed page. The path lights up last, once the page stands in place.
            currentPage = arriving;
            leaving->removeFromParent();
            turning = false;
            arriving->setCardsEnabled(true);
            arriving->lightPath();
        }),
    }));
}

void MainMenuView::update(float dt)
{
    elapsed += dt;
    SEventParameters tick;
    // The cast drops the fraction, so 2.98 s is posted as 2. The event goes out every frame, which
    // means a listener sees the same second many times in a row and must not count the events.
    tick.value = static_cast<int32_t>(elapsed);
    CEventsManager::getInst()->dispatchEvent("on_tick", &tick);
}

void MainMenuView::refreshTime()
{
    hourBonus->refreshTime();
}

void MainMenuView::refreshBar()
{
    menuBar->refreshView();
}

void MainMenuView::onBackKey()
{
    ExitDialog::backKeyOn(this);
}
