// The level map: build order, the lit path and its marker, the buttons, the per-frame
// "on_tick" and the back key. The extra-bonus check lives in MainMenuViewExtraBonus.cpp.
#include "lobby/MainMenuView.h"

#include "base/ZKSceneTools.h"
#include "core/ExitDialog.h"
#include "core/MessageBoxPopView.h"
#include "core/ViewMgr.h"
#include "data/DataCenter.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/MoreGamesPopView.h"
#include "lobby/MainMenuBar.h"
#include "lobby/MainMenuPathNode.h"
#include "screen/GameMainView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr eng::Vec2 kCardPos[LevelMapTable::kCardsPerPage] = {{274.f, 340.f}, {763.f, 340.f}};
constexpr eng::Vec2 kLockPos[LevelMapTable::kCardsPerPage] = {{274.f, 186.f}, {765.f, 186.f}};
constexpr eng::Vec2 kFriendPos{905.f, 0.f};
constexpr eng::Vec2 kEarnCoinsPos{44.f, 0.f};
constexpr eng::Vec2 kPrevPagePos{45.f, 320.f};
constexpr eng::Vec2 kNextPagePos{1091.f, 320.f};
constexpr float kNudge = 30.f;
constexpr float kNudgeSeconds = 0.3f;
constexpr eng::Vec2 kSparklesPos{578.f, 0.f};
constexpr eng::Vec2 kMarkerAbove{0.f, 70.f};
constexpr int kMarkerBounces = 4;
constexpr float kBounceHeight = 30.f;
constexpr float kBounceSeconds = 0.3f;
constexpr float kMarkerDrop = 800.f;
constexpr float kMarkerDropSeconds = 0.2f;
constexpr float kSendEmailDelay = 0.02f;
constexpr int kCannotOpenFontSize = 22;
// A locked card is dimmed under its lock.
constexpr eng::Color3B kLockedCardColour{140, 140, 140};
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
    float height = 0.f;
    for (const eng::Node* child : widget.getChildren()) {
        if (dynamic_cast<const eng::Sprite*>(child)) height = std::max(height, child->getContentSize().height * child->getScaleY());
    }
    return height / 2.f;
}

// Forever: by `delta` and back, kNudgeSeconds each.
eng::Action* nudging(const eng::Vec2& delta)
{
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

void MainMenuView::show()
{
    auto* map = new MainMenuView();
    map->createView();
    ViewMgr::getInst()->replaceMainView(map, fade());
}

void MainMenuView::setupRequestView()
{
    page = LevelMapTable::shownPage(common()->getPage());
    char background[32];
    std::snprintf(background, sizeof background, "scene/%s", LevelMapTable::pageBackground(page));
    UIFactory* factory = UIFactory::getInst();
    factory->createImage(background, this, kBottomLeft)->setAnchorPoint(kBottomLeft);

    menuBar = new MainMenuBar();
    menuBar->createView();
    menuBar->setPositionY(MainMenuBar::kMapY);
    addChild(menuBar);

    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu);
    cardA = addCard(menu, 0);
    cardB = addCard(menu, 1);
    friendButton = factory->createSimpleButton("main/friend.png", menu, kFriendPos, kBottomLeft);
    earnCoinsButton = factory->createSimpleButton("main/earncoins.png", menu, kEarnCoinsPos, kBottomLeft);
    addPageButtons(menu);
    for (ZKSimpleButton* button : {cardA, cardB, friendButton, earnCoinsButton, prevPageButton, nextPageButton}) {
        button->setTarget(this, ENG_MENU_HANDLER(MainMenuView::onClick));
    }

    hourBonus = new MainMenuHourBonus();
    hourBonus->createView();
    hourBonus->setPosition(MainMenuHourBonus::kMapX, MainMenuHourBonus::kMapY + halfHeightOfPictures(*hourBonus));
    addChild(hourBonus);

    addPath();
    popLayer = eng::Layer::create();
    popLayer->setPosition(0.f, 0.f);
    addChild(popLayer, kPopLayerZ);
    initView();

    eng::AudioEngine::instance().playBackgroundMusic(kMusic, true);
    if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("effect/lobby.plist")) {
        sparkles->setPosition(kSparklesPos);
        addChild(sparkles);
    }
    setKeypadEnabled(true);
    // A player who has finished with the rating prompt needs no seconds count.
    if (user()->getRateState() <= ERateState::ThanksDue) scheduleUpdate();
    elapsed = 0.0;
}

ZKSimpleButton* MainMenuView::addCard(eng::Menu* menu, int card)
{
    const int index = LevelMapTable::cardIndex(page, card);
    char picture[32];
    std::snprintf(picture, sizeof picture, "main/cards/%d.png", index + 1);
    UIFactory* factory = UIFactory::getInst();
    ZKSimpleButton* button = factory->createSimpleButton(picture, menu, kCardPos[card], kCentre);
    if (!LevelMapTable::isOpen(user()->getLV(), page, card)) {
        char lock[32];
        std::snprintf(lock, sizeof lock, "main/level%d.png", LevelMapTable::unlockLevel(page, card));
        factory->createImage(lock, this, kLockPos[card]);
        button->setDisabledColor(kLockedCardColour);
        button->setEnabled(false);
    }
    return button;
}

void MainMenuView::addPageButtons(eng::Menu* menu)
{
    UIFactory* factory = UIFactory::getInst();
    prevPageButton = factory->createSimpleButton("main/taphere.png", menu, kPrevPagePos, kCentre);
    prevPageButton->runAction(nudging(eng::Vec2(kNudge, 0.f)));
    nextPageButton = factory->createSimpleButton("main/hero_go.png", menu, kNextPagePos, kCentre);
    nextPageButton->runAction(nudging(eng::Vec2(-kNudge, 0.f)));
}

void MainMenuView::addPath()
{
    for (int i = 0; i < LevelMapTable::kLinks; ++i) {
        auto* link = new MainMenuPathNode();
        link->createView();
        const LevelMapTable::SLinkPosition& at = LevelMapTable::kLinkPositions[static_cast<size_t>(i)];
        link->setPosition(at.x, at.y);
        addChild(link);
        pathNodes[static_cast<size_t>(i)] = link;
    }
}

void MainMenuView::initView()
{
    setStepTo(LevelMapTable::pathStep(user()->getLV(), page));
    // An arrow that cannot turn the page is not shown: it would point at nothing.
    prevPageButton->setEnabled(common()->hasLastPage());
    prevPageButton->setVisible(common()->hasLastPage());
    nextPageButton->setEnabled(common()->hasNextPage());
    nextPageButton->setVisible(common()->hasNextPage());
    CEventsManager* events = CEventsManager::getInst();
    events->dispatchEvent("enter_main_menu");
    events->dispatchEvent("foreground");
}

void MainMenuView::setStepTo(int step)
{
    if (step <= 0) return;
    std::vector<eng::FiniteTimeAction*> steps;
    for (int i = 0; i < step && i < LevelMapTable::kLinks; ++i) {
        MainMenuPathNode* link = pathNodes[static_cast<size_t>(i)];
        steps.push_back(eng::CallFunc::create([this, link] { onAddObject(link); }));
        steps.push_back(eng::DelayTime::create(kLinkInterval));
    }
    if (step <= LevelMapTable::kLinks) steps.push_back(eng::CallFunc::create([this, step] { onPointToThis(step); }));
    runAction(eng::Sequence::create(steps));
}

void MainMenuView::onAddObject(MainMenuPathNode* link)
{
    link->displayOpen();
    ZKAudioTools::getInst()->addPlayEffect(kLinkSound);
}

void MainMenuView::onPointToThis(int step)
{
    if (step < 1 || step > LevelMapTable::kLinks) return;
    const LevelMapTable::SLinkPosition& at = LevelMapTable::kLinkPositions[static_cast<size_t>(step - 1)];
    ZKImage* pointer = UIFactory::getInst()->createImage(kMarkerPicture, this, eng::Vec2(at.x, at.y) + kMarkerAbove);
    marker = pointer;
    pointer->runAction(eng::Sequence::create({
        eng::Repeat::create(eng::Sequence::create({
                                eng::CallFunc::create([this] { playTick(); }),
                                eng::MoveBy::create(kBounceSeconds, eng::Vec2(0.f, kBounceHeight)),
                                eng::MoveBy::create(kBounceSeconds, eng::Vec2(0.f, -kBounceHeight)),
                            }),
                            kMarkerBounces),
        eng::CallFunc::create([this] { playMissSound(); }),
        eng::MoveBy::create(kMarkerDropSeconds, eng::Vec2(0.f, -kMarkerDrop)),
    }));
}

void MainMenuView::onClick(eng::Ref* sender)
{
    if (sender == cardA) {
        openCard(0);
    } else if (sender == cardB) {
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

void MainMenuView::openCard(int card)
{
    const int level = LevelMapTable::cardLevel(LevelMapTable::cardIndex(page, card));
    if (level == 0) return;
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

void MainMenuView::showCannotOpen(int level, const std::string& refusal)
{
    const std::string title = "Level " + std::to_string(level) + " cannot open";
    // One paragraph: the box wraps it at its width.
    const std::string message = "Its spin sequence is damaged, so it cannot be played and no coins were taken. " + refusal +
                                " Reinstalling the game repairs it.";
    auto* box = new MessageBoxPopView();
    box->createView(title.c_str(), message.c_str(), "common/ok.png", nullptr, nullptr, nullptr, nullptr, nullptr, true,
                    kCannotOpenFontSize);
    popLayer->addChild(box);
    box->setPosition(ZKSceneTools::getMidPos(box));
}

void MainMenuView::turnPage(bool forward)
{
    if (forward ? common()->nextPage() : common()->lastPage()) show();
}

void MainMenuView::update(float dt)
{
    elapsed += dt;
    SEventParameters tick;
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
    ExitDialog::toggleOn(this);
}

void MainMenuView::playTick()
{
    ZKAudioTools::getInst()->addPlayEffect(kTickSound);
}

void MainMenuView::playMissSound()
{
    ZKAudioTools::getInst()->addPlayEffect(kMissSound);
}
