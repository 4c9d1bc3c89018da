// The game screen: build order, spin requests, the bars' lock, the sounds of the screen,
// the amazing-mode look, the double-up return, per-frame update, events and the back key.
// The coin fly-in lives in GameMainViewCoins.cpp, level 4's fight in GameMainViewFight.cpp.
#include "screen/GameMainView.h"

#include "base/PlayCounters.h"
#include "bonus/DoubleGame.h"
#include "bonus/FreeBonusGame.h"
#include "bonus/FreeSpinGame.h"
#include "bonus/LightGame.h"
#include "bonus/SwordGame.h"
#include "bonus/TreasureGame.h"
#include "core/ExitDialog.h"
#include "core/FlowTriggers.h"
#include "data/DataCenter.h"
#include "data/TableLint.h"
#include "dialogs/MainMenuHourBonus.h"
#include "flow/ZKFlowMgr.h"
#include "flow/ZKTimer.h"
#include "screen/BoostPanel.h"
#include "screen/GameBottomView.h"
#include "screen/GameEffectMgr.h"
#include "screen/GameFlow.h"
#include "screen/GameSlotMachine.h"
#include "screen/GameTopView.h"
#include "screen/SpinBtn.h"
#include "widgets/ZKAudioTools.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKMarker.h"
#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {


constexpr float kTopBarY = 562.0f;
// The frame and the reels are placed separately, so each pair has to move together. The reels sit
// 10 units right of and above the frame's corner on both layouts (157 to 167 and 72 to 82; 635 to
// 645 on the fight level), and the fight layout shifts both by 478 to the right.
constexpr eng::Vec2 kReelFramePos{157.0f, 72.0f};
constexpr eng::Vec2 kFightReelFramePos{635.0f, 72.0f};
constexpr eng::Vec2 kReelsPos{167.0f, 82.0f};
constexpr eng::Vec2 kFightReelsPos{645.0f, 82.0f};
// The touch-bonus menu stands at the screen centre, the button below it.
constexpr eng::Vec2 kScreenCentre{568.0f, 320.0f};
// Measured from the menu, not from the screen's corner: with the menu at height 320, the button
// lands at 320 - 180 = 140.
constexpr eng::Vec2 kTouchBonusPos{0.0f, -180.0f};
// The effect layer is added after this menu with order 0, so the menu needs a higher order to stay
// above it.
constexpr int kTouchBonusMenuZ = 100;
constexpr eng::Vec2 kPointHerePos{320.0f, 280.0f};
constexpr float kExpRefreshDelay = 1.0f;

int currentLevel()
{
    return DataCenter::getInst()->getLevelData()->getCurLevel();
}

int currentSlotType()
{
    return DataCenter::getInst()->getLevelData()->getSlotType();
}

ZKImage* createImage(const char* path)
{
    auto* image = new ZKImage();
    image->createView(path);
    return image;
}

} // namespace

GameMainView::GameMainView()
    : IEventsHandler(true)
{
}

GameMainView::~GameMainView()
{
    // A screen destroyed without ever leaving the scene must not leave its flow listed
    // with a delegate that is about to go.
    unregisterFlow();
}

// Null means the slot type has no flow file. Callers rely on that: levelRefusal skips the flow
// check, and registerFlow lists nothing, which leaves spin and sendTrigger without effect.
const char* GameMainView::levelFlowName()
{
    switch (currentSlotType()) {
    case LevelData::kSlotNormal:
        return GameFlow::kSlotFlow;
    case LevelData::kSlotFall:
        return GameFlow::kFallSlotFlow;
    default:
        return nullptr;
    }
}

// An empty string means nothing was found against the current level. The flow file is judged
// first, and the tables are read only when it passes, so the caller gets one reason at a time.
std::string GameMainView::levelRefusal()
{
    const char* name = levelFlowName();
    const std::string flowRefusal = name ? ZKFlowMgr::getInst()->checkFlow(name, GameFlow::vocabulary()) : std::string();
    if (!flowRefusal.empty()) return flowRefusal;
    // A table the level reads with a finding (a bet no balance can stake, a pay past the
    // balance limit, a line off the grid, a cell that is no number) would play wrongly.
    const std::vector<std::string>& folders = eng::FileUtils::instance().searchPaths();
    // With no search path there is no folder to read tables from, so the table check is skipped
    // and counts as no refusal. Otherwise only the first path is checked, and only for the current
    // level.
    if (folders.empty()) return {};
    const int levels[] = {currentLevel()};
    const std::vector<STableFinding> findings = lintTables(folders.front(), levels);
    if (findings.empty()) return {};
    return describeFirstFinding(findings) + ".";
}

// The order matters twice. Children of equal order draw in the order they are added, so the
// background comes first and the effect layer last. The reels and the bottom bar must also exist
// before registerFlow, which passes both to the flow delegate. The current level and slot type
// must be set in the data centre beforehand, because paths, positions and the choice of flow are
// read from there.
void GameMainView::setupRequestView()
{
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("effect/huo.plist", "effect/huo.png");
    frames.addSpriteFramesWithFile("effect/starlight.plist", "effect/starlight.png");

    const int level = currentLevel();
    PlayCounters::getInst()->noteLevelVisited(level);
    addBackground();
    if (level == LevelData::kFightLevel) addFightMode();
    addReelFrame();
    // Created before the bars, reels and bonus games but added after them, so the member is
    // already set while they are built and the layer still draws above the bars and reels.
    popLayer = eng::Layer::create();

    topView = new GameTopView();
    topView->createView();
    addChild(topView);
    topView->setPositionY(kTopBarY);
    hourBonus = new MainMenuHourBonus();
    hourBonus->createView();
    addChild(hourBonus);
    hourBonus->setPosition(MainMenuHourBonus::kGameScreenX, MainMenuHourBonus::kGameScreenY);

    slotMachine = new GameSlotMachine();
    slotMachine->createView(this);
    addChild(slotMachine);
    slotMachine->setPosition(level == LevelData::kFightLevel ? kFightReelsPos : kReelsPos);

    bottomView = new GameBottomView();
    bottomView->createView();
    addChild(bottomView);

    addTouchBonusButton();
    if (currentSlotType() == LevelData::kSlotFall && level == LevelData::kSwordLevel) SwordGame::getInst()->show(this);
    if (currentSlotType() == LevelData::kSlotFall && level == LevelData::kTreasureLevel) TreasureGame::getInst()->show(this);
    addChild(popLayer);
    popLayer->setPosition(0.0f, 0.0f);
    // These three are shared instances that are given this screen on every level, unlike the sword
    // and treasure games above, which are shown only when both slot type and level match.
    DoubleGame::getInst()->createView(this);
    FreeSpinGame::getInst()->createView(this);
    FreeBonusGame::getInst()->createView(this);

    // Set directly because setNotDisturb(false) stands for the end of a spin: it would also notify
    // the treasure game and might mark the rating question as due.
    notDisturb = false;
    playBGM();
    addCoinPool();
    addEffectLayer();
    registerFlow();

    scheduleUpdate();
    setKeypadEnabled(true);
    elapsed = 0.0;
    CEventsManager::getInst()->dispatchEvent("enter_main_menu");
}

void GameMainView::addBackground()
{
    char path[kLevelNameSize];
    std::snprintf(path, sizeof path, "scene/bg%d.jpg", currentLevel());
    background = createImage(path);
    // With the anchor in the corner, position (0, 0) is the resting place. The shake in
    // startAmazingMode and the reset in endAmazingMode both count on it.
    background->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    background->setPosition(0.0f, 0.0f);
    addChild(background);
}

void GameMainView::addReelFrame()
{
    char path[kLevelNameSize];
    localLevelName(path, "background.png");
    ZKImage* frame = createImage(path);
    frame->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    frame->setPosition(currentLevel() == LevelData::kFightLevel ? kFightReelFramePos : kReelFramePos);
    addChild(frame);
}

void GameMainView::addTouchBonusButton()
{
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(kScreenCentre);
    addChild(menu, kTouchBonusMenuZ);
    touchBonusButton = new ZKSimpleButton();
    touchBonusButton->createView("common/touchbonus.png", this, ENG_MENU_HANDLER(GameMainView::onClick));
    touchBonusButton->setPosition(kTouchBonusPos);
    menu->addChild(touchBonusButton);
    touchBonusButton->setVisible(false);
}

void GameMainView::addEffectLayer()
{
    eng::Layer* effects = eng::Layer::create();
    addChild(effects, 0, kEffectLayerTag);
    effects->setPosition(0.0f, 0.0f);
    // The effect manager is shared between screens, so each new screen has to hand it its own
    // layer.
    GameEffectMgr::getInst()->setParentNode(effects);
}

void GameMainView::registerFlow()
{
    flowDelegate = std::make_unique<GameFlow>();
    flowDelegate->init(this, slotMachine);
    flowDelegate->setSpinBtn(bottomView->getSpinBtn());
    // From here on, a non-null flowName means that this screen's flow is listed with the manager.
    // spin, sendTrigger and unregisterFlow test nothing else, so a failed registration must put it
    // back to null.
    flowName = levelFlowName();
    if (!flowName) return;
    // A file the checks refuse stays unlisted, so a tap on the spin button runs nothing and
    // takes no stake. The loading screen and the map do not open such a level: they say why.
    std::string refusal;
    if (!ZKFlowMgr::getInst()->addCheckedFlow(flowName, flowDelegate.get(), GameFlow::vocabulary(), refusal)) flowName = nullptr;
}

// Runs from both onExit and the destructor. Clearing the name makes the second call do nothing,
// and it also stops spin and sendTrigger from reaching the flow once the screen has left.
void GameMainView::unregisterFlow()
{
    if (flowName) ZKFlowMgr::getInst()->removeFlowByName(flowName, flowDelegate.get());
    flowName = nullptr;
}

// One request has two meanings, decided by the reels' state: it starts a spin when they are idle
// and cuts the spin short when they are turning. In other states it is ignored.
void GameMainView::spin()
{
    switch (slotMachine->getState()) {
    case ESlotMachineIdle:
        if (!flowName) return;
        // The state changes before the flow runs, so a further tap goes to the stop branch instead
        // of starting a second flow. The name is tested first because without a flow the reels
        // would be marked as spinning with nothing running.
        slotMachine->setState(ESlotMachineSpinning);
        ZKFlowMgr::getInst()->runFlow(flowName, flowDelegate.get());
        return;
    case ESlotMachineSpinning:
        // Falling reels and level 5's drop cannot be cut short.
        if (currentSlotType() == LevelData::kSlotNormal && currentLevel() != LevelData::kWildLevel) slotMachine->stopSpin();
        return;
    default:
        return;
    }
}

// The same button serves two cases. If a kept run is waiting, the tap only starts that run;
// otherwise it opens the free-spin game and tells the flow to go on.
void GameMainView::onClick(eng::Ref* sender)
{
    if (sender != touchBonusButton) return;
    if (waitingKeptRun) {
        touchBonusButton->setVisible(false);
        startKeptRun();
        return;
    }
    FreeSpinGame::getInst()->show();
    playLevelMusic("freespin.mp3");
    touchBonusButton->setVisible(false);
    // Sent last, so that hiding the button cannot undo anything the flow does to it in answer.
    sendTrigger(FlowTrigger::kFreeSpinStart);
}

void GameMainView::sendTrigger(const char* trigger)
{
    if (flowName) ZKFlowMgr::getInst()->sendMsg(flowName, trigger, flowDelegate.get());
}

void GameMainView::enableSpinBtn(bool enable)
{
    bottomView->enableSpinBtn(enable);
}

// The spin button is disabled whether show is true or false. Hiding the bonus button therefore
// does not give spinning back; that takes a separate enableSpinBtn(true).
void GameMainView::showFreeSpinBtn(bool show)
{
    touchBonusButton->setVisible(show);
    enableSpinBtn(false);
}

void GameMainView::startAutoSpinMode()
{
    slotMachine->startAutoSpinMode();
}

void GameMainView::stopAutoSpinMode()
{
    slotMachine->endAutoSpinMode();
}

// The bars hear only of a change, but the steps below run on every call. Locking closes the boost
// panel even when already locked, and each unlock notifies the treasure game again.
void GameMainView::setNotDisturb(bool lock)
{
    if (lock != notDisturb) {
        bottomView->setNotDisturb(lock);
        topView->setNotDisturb(lock);
        notDisturb = lock;
    }
    // The boost is fixed for the spin that starts: its panel may not stay open over it.
    if (lock) BoostPanel::closeOn(popLayer);
    if (lock) return;
    TreasureGame::getInst()->onOverSpin();
    UserInfo* user = DataCenter::getInst()->getUserInfo();
    // At level 3 or above: a player who passed level 3 within one spin is asked all the same.
    if (user->getRateState() == ERateState::NotAsked && user->getLV() >= 3) user->setRateState(ERateState::Due);
}

void GameMainView::setCanDouble(bool canDouble)
{
    bottomView->setCanDouble(canDouble);
}

// Withdraws the double-up offer together with the stored win, so no later read of the level data
// finds an old amount.
void GameMainView::clearDoubleGame()
{
    bottomView->setCanDouble(false);
    DataCenter::getInst()->getLevelData()->setLastWin(0.0f);
}

void GameMainView::refreshLastWin(int win)
{
    bottomView->refreshLastWin(win);
}

void GameMainView::refreshGem()
{
    bottomView->refreshGem();
}

void GameMainView::refreshTotalBet()
{
    bottomView->refreshTotalBet();
}

void GameMainView::refreshCoin()
{
    topView->refreshCoin();
}

void GameMainView::refreshExp(float /*interval*/)
{
    topView->refreshExp();
}

// The experience bar follows one second late, while refreshExp called directly updates it at once.
void GameMainView::delayRefreshExp()
{
    scheduleOnce("refresh_exp", [this](float interval) { refreshExp(interval); }, kExpRefreshDelay);
}

// Writes the level data and the bar together. Setting only one of them would let the shown boost
// differ from the stored one.
void GameMainView::setBoost(int boost)
{
    DataCenter::getInst()->getLevelData()->setBoost(boost);
    bottomView->setBoost(boost);
}

void GameMainView::startAmazingMode()
{
    background->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::TintTo::create(0.2f, 255, 0, 0),
        eng::TintTo::create(0.2f, 255, 255, 255),
        eng::DelayTime::create(1.0f),
    })));
    // The moves go to absolute points and finish at (0, 0), so repeating them never makes the
    // background drift.
    background->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::MoveTo::create(0.03f, eng::Vec2(0.0f, 8.0f)),
        eng::MoveTo::create(0.03f, eng::Vec2(2.0f, 4.0f)),
        eng::MoveTo::create(0.03f, eng::Vec2(4.0f, -4.0f)),
        eng::MoveTo::create(0.03f, eng::Vec2(1.0f, -8.0f)),
        eng::MoveTo::create(0.03f, eng::Vec2(0.0f, 0.0f)),
    })));
    char path[kLevelNameSize];
    localLevelName(path, "speed_up.mp3");
    ZKAudioTools::getInst()->addPlayEffect(path);
}

// Stopping the actions freezes the background wherever the flash and shake happen to be, so tint
// and position must be put back by hand.
void GameMainView::endAmazingMode()
{
    background->stopAllActions();
    background->setColor(eng::Color3B{255, 255, 255});
    background->setPosition(0.0f, 0.0f);
}

// Only a multiplier above 1 is a win: a stake of 500 at 2 shows 1000, while 0 or 1 shows 0. No
// coins are added here; a win merely refreshes the balances. The offer is withdrawn either way, so
// a win cannot be doubled again from the bar.
void GameMainView::onDoubleGameOver(int multiplier, double stake)
{
    // The double-up has paid its prize with its record; the screen shows the result.
    const double won = multiplier > 1 ? stake * multiplier : 0.0;
    DataCenter::getInst()->getLevelData()->setLastWin(won);
    bottomView->setLastWin(wholeCoins32(won));
    if (won > 0.0) {
        refreshCoin();
        refreshGem();
    }
    bottomView->setCanDouble(false);
    playBGM();
    ZKAudioTools::getInst()->addPlayEffect("audio/back_game.mp3");
}

void GameMainView::playBGM()
{
    playLevelMusic("bgm.mp3");
}

void GameMainView::playTick()
{
    ZKAudioTools::getInst()->addPlayEffect("audio/hour_bonus.mp3");
}

void GameMainView::playMissSound()
{
    ZKAudioTools::getInst()->addPlayEffect("audio/back_game.mp3");
}

// Each bounce takes 0.3 + 0.3 = 0.6 seconds and returns to its start, so four last 2.4 seconds
// with one tick each. The pointer then falls 800 units in 0.2 seconds, from height 280 to -520,
// which is below the screen.
void GameMainView::showPointHere()
{
    auto* pointer = new ZKMarker();
    pointer->createView();
    pointer->setPosition(kPointHerePos);
    addChild(pointer);
    pointer->runAction(eng::Sequence::create({
        eng::Repeat::create(eng::Sequence::create({
                                eng::CallFunc::create([this] { playTick(); }),
                                eng::MoveBy::create(0.3f, eng::Vec2(0.0f, 30.0f)),
                                eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -30.0f)),
                            }),
                            4),
        eng::CallFunc::create([this] { playMissSound(); }),
        eng::MoveBy::create(0.2f, eng::Vec2(0.0f, -800.0f)),
    }));
}

// The flow timers and the light game get their time from this call, so they advance only while the
// screen is being updated.
void GameMainView::update(float dt)
{
    ZKTimerMgr::getInst()->update(dt);
    LightGame::getInst()->update(dt);
    elapsed += dt;
    // This lives on the stack, so a handler must copy the value and not keep the pointer.
    SEventParameters tick;
    // The event goes out every frame but carries whole seconds, cut down: 12.98 is sent as 12.
    // Listeners see the same number many times and must compare it with the last one to notice a
    // new second.
    tick.value = static_cast<int32_t>(elapsed);
    CEventsManager::getInst()->dispatchEvent("on_tick", &tick);
}

// The fire, the pointer and the kept games wait for the transition to finish, so they do not start
// while the screen is still coming in.
void GameMainView::onEnterTransitionDidFinish()
{
    BaseMainView::onEnterTransitionDidFinish();
    const int level = currentLevel();
    if (level >= 1 && level <= 3) {
        GameEffectMgr::getInst()->playEffectAmazingFire();
    } else if (level == LevelData::kFightLevel) {
        showPointHere();
    }
    takeUpKeptGames();
}

void GameMainView::onExit()
{
    BaseMainView::onExit();
    unregisterFlow();
}

void GameMainView::onBackKey()
{
    ExitDialog::backKeyOn(this);
}

void GameMainView::onEvent(const char* name, const SEventParameters* params)
{
    if (std::strcmp(name, "hour_bonus_coins") == 0) {
        // An event without parameters counts as zero coins.
        addCoinEffect(params ? static_cast<double>(params->value) : 0.0);
    } else if (std::strcmp(name, "foreground") == 0) {
        // The hour-bonus panel hears "foreground" itself and sets its countdown again.
        elapsed = 0.0;
    } else if (std::strcmp(name, "gems_changed") == 0) {
        // Gems the host credited while the game screen is up show at once.
        refreshGem();
    }
}
