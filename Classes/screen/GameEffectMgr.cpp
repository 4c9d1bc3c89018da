// GameEffectMgr, queue half: the effect layer hand-over, the dim layer, the queue of five of
// a kind, big win and level up, and the show-and-leave animation of every dimmed effect.
#include "screen/GameEffectMgr.h"

#include "base/ZKSceneTools.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "screen/GameEffectBoard.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKAudioTools.h"

#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/time/Scheduler.h"

namespace {

using GameEffectBoard::kFlyAway;
using GameEffectBoard::kFlyAwaySeconds;
using GameEffectBoard::kPopInSeconds;
constexpr float kCelebrationHold = 3.7f;
constexpr float kLevelUpHold = 3.5f;
// Out of 255, so the black layer covers the screen at about 78 percent.
constexpr uint8_t kDimAlpha = 200;
// Together with `this` it names the one-frame callback, so the destructor and setParentNode() can
// cancel exactly that callback with the same key.
constexpr const char* kIdleCheckKey = "effects_idle";

enum : int {
    // The tags are how a later call finds the shadow and the numbers inside a board that was built
    // once and is reused, so the tag used to build a child and the tag used to update it must stay
    // the same constant.
    kBigWinShadowTag = 20,
    kBigWinPictureTag = 21,
    kBigWinNumberTag = 22,
    kLevelUpShadowTag = 30,
    kLevelUpPictureTag = 31,
    kLevelUpLevelTag = 32,
    kLevelUpRewardTag = 33,
    kLevelUpMaxBetTag = 34,
};

const eng::Vec2 kLevelNumberPos{0.f, 34.f};
const eng::Vec2 kRewardNumberPos{-20.f, -44.f};
const eng::Vec2 kMaxBetNumberPos{-20.f, -106.f};
// Holds a number by its left edge, so it grows to the right as it gains digits and does not run
// into the artwork on its left.
const eng::Vec2 kLeftMiddle{0.f, 0.5f};
constexpr float kLevelNumberScale = 1.2f;
constexpr float kLevelUpNumberScale = 1.1f;
constexpr int kSoundLevelFive = 5;

// Built hidden, because admit() reads a visible node as a celebration that is still on screen.
eng::Node* createFiveKindNode(eng::Node* parent)
{
    eng::Node* node = eng::Node::create();
    node->setVisible(false);
    parent->addChild(node);
    UIFactory::getInst()->createImage("effect/5ofakind.png", node, eng::Vec2());
    return node;
}

eng::Node* createLevelUpNode(eng::Node* parent)
{
    eng::Node* node = GameEffectBoard::create(parent, kLevelUpShadowTag, "common/level.png", kLevelUpPictureTag);
    GameEffectBoard::addNumber(node, EAtlasPlain, kLevelUpLevelTag, kLevelNumberPos)->setScale(kLevelNumberScale);
    GameEffectBoard::addNumber(node, EAtlasComma, kLevelUpRewardTag, kRewardNumberPos, kLeftMiddle)
        ->setScale(kLevelUpNumberScale);
    GameEffectBoard::addNumber(node, EAtlasComma, kLevelUpMaxBetTag, kMaxBetNumberPos, kLeftMiddle)
        ->setScale(kLevelUpNumberScale);
    return node;
}

} // namespace

// The scheduled idle check captures `this`, so it has to be cancelled before the members go. Only
// the two retained nodes are released; the others belong to the layer.
GameEffectMgr::~GameEffectMgr()
{
    eng::Scheduler::shared().unschedule(this, kIdleCheckKey);
    forgetNodes();
    assignRetained(parent, static_cast<eng::Node*>(nullptr));
}

// Only wildGrowParent holds a reference of its own. The other pointers are children of the layer
// and are merely cleared, which makes the next play operation build its node afresh in the new
// layer.
void GameEffectMgr::forgetNodes()
{
    assignRetained(wildGrowParent, static_cast<eng::Node*>(nullptr));
    fiveKindNode = nullptr;
    freeSpinBanner = nullptr;
    freeSpinWinNode = nullptr;
    bigWinNode = nullptr;
    levelUpNode = nullptr;
    dimLayer = nullptr;
}

// The node pointers are cleared before the old layer is let go, as they may dangle once it is
// released. A null `node` leaves the manager without layer or dim layer, and admit() then refuses
// every request until a screen registers.
void GameEffectMgr::setParentNode(eng::Node* node)
{
    forgetNodes();
    // Retained so that a request arriving after the screen is gone still finds a live layer.
    assignRetained(parent, node);
    // The actions that would have called effectOver() belong to the old layer's nodes, so busy and
    // the counter are cleared by hand; otherwise every later request would queue behind an effect
    // that never ends.
    busy = false;
    // The previous screen's effects went with its layer, and whoever waited for them with it.
    effectsOnScreen = 0;
    idleWaiters.clear();
    // The waiters are already gone, so a check still pending from the previous screen has nobody
    // to tell.
    eng::Scheduler::shared().unschedule(this, kIdleCheckKey);
    if (!parent) return;
    dimLayer = eng::ColorLayer::create(eng::Color4B(0, 0, 0, kDimAlpha));
    parent->addChild(dimLayer);
    dimLayer->setPosition(0.f, 0.f);
    dimLayer->setVisible(false);
}

// Dropping the layer alone keeps the waiting requests, which are meant to survive a change of
// screen, so the queue is emptied separately.
void GameEffectMgr::reset()
{
    setParentNode(nullptr);
    queue.clear();
}

// The duplicate test comes first, so a kind that is on screen is dropped and not queued behind
// itself. Example: a level up shows and a big win of 500 arrives; bigWinNode is null or hidden and
// busy is set, so {EGameEffectBigWin, 500} goes to the back of the queue. On true the caller must
// go on to playEffect(), since only effectOver() or a new layer clears busy.
bool GameEffectMgr::admit(eng::Node* node, EGameEffectKind kind, int32_t value)
{
    if (node && node->isVisible()) return false;
    if (busy) {
        queue.push_back(SGameEffectParam{kind, value});
        return false;
    }
    // Without a screen there is nowhere to show it; it is dropped like a duplicate.
    if (!parent) return false;
    busy = true;
    return true;
}

// The node is created on first use, after admit() has made sure that there is a parent to put it
// in. The coin spray is not dimmed and does not count as an effect on screen.
void GameEffectMgr::playEffect5Kind()
{
    if (!admit(fiveKindNode, EGameEffectFiveKind, 0)) return;
    if (!fiveKindNode) fiveKindNode = createFiveKindNode(parent);
    playEffect(fiveKindNode, kCelebrationHold);
    ZKAudioTools::getInst()->addPlayEffect("audio/5ofkind.mp3");
    playEffectWinCoin();
}

void GameEffectMgr::playEffectBigWin(int win)
{
    if (!admit(bigWinNode, EGameEffectBigWin, win)) return;
    if (!bigWinNode) {
        bigWinNode = GameEffectBoard::createWinBoard(parent, kBigWinShadowTag, "effect/bigwin.png", kBigWinPictureTag,
                                                     kBigWinNumberTag);
    }
    // The board is reused from one win to the next, so its shadow and number are started again
    // each time, before it pops in.
    GameEffectBoard::spinShadow(bigWinNode, kBigWinShadowTag);
    GameEffectBoard::rollFromZero(bigWinNode, kBigWinNumberTag, win);
    playEffect(bigWinNode, kCelebrationHold);
    ZKAudioTools::getInst()->addPlayEffect("audio/bigwin_sound.mp3");
    ZKAudioTools::getInst()->addPlayEffect("audio/after_bigwin.mp3");
    playEffectWinCoin();
}

// Skips admit(), so nothing shows yet: the request starts from the next effectOver() or from
// whenIdle(), after anything queued before it.
void GameEffectMgr::pushPlayLevelUp(int level)
{
    queue.push_back(SGameEffectParam{EGameEffectLevelUp, level});
}

void GameEffectMgr::playLevelUp(int level)
{
    if (!admit(levelUpNode, EGameEffectLevelUp, level)) return;
    if (!levelUpNode) levelUpNode = createLevelUpNode(parent);
    GameEffectBoard::spinShadow(levelUpNode, kLevelUpShadowTag);

    DataCenter* data = DataCenter::getInst();
    float coinsPerLevel = 0.f;
    int maxBetNumber = 0;
    data->getCommonData()->getLevelUpReward(level, coinsPerLevel, maxBetNumber);
    GameEffectBoard::showValue(levelUpNode, kLevelUpLevelTag, level);
    // The reward the settlement pays for this level.
    GameEffectBoard::rollFromZero(levelUpNode, kLevelUpRewardTag, data->getCommonData()->getLevelUpCoins(level));
    // The reward gives a bet number counted from 1 while the lookup takes an index, so bet number
    // 3 reads index 2.
    GameEffectBoard::showValue(levelUpNode, kLevelUpMaxBetTag, data->getCommonData()->getMaxBetByIndex(maxBetNumber - 1));
    playEffect(levelUpNode, kLevelUpHold);
    // The sound depends on the slot level being played, not on the player level in `level`.
    const bool levelFive = data->getLevelData()->getCurLevel() == kSoundLevelFive;
    ZKAudioTools::getInst()->addPlayEffect(levelFive ? "audio/5_levelup.mp3" : "audio/level_up.mp3");
}

void GameEffectMgr::checkAndExecute()
{
    if (queue.empty()) return;
    // Copied, because a reference into the deque would dangle after pop_front(). The request is
    // removed before it is played, since admit() may append it again.
    const SGameEffectParam next = queue.front();
    queue.pop_front();
    // Busy is left to the play operation: while another celebration shows, the request
    // goes back to the end of the queue.
    switch (next.kind) {
    case EGameEffectFiveKind: playEffect5Kind(); break;
    case EGameEffectBigWin: playEffectBigWin(next.value); break;
    case EGameEffectLevelUp: playLevelUp(next.value); break;
    default: break;
    }
}

// The order matters: busy has to be cleared before checkAndExecute(), or admit() would send the
// next request straight back to the queue. The dim layer is hidden first as well, because the next
// effect shows it again at once.
void GameEffectMgr::effectOver()
{
    busy = false;
    // Never drops below zero, so an end reported after setParentNode() has cleared the counter
    // does no harm to the idle test.
    if (effectsOnScreen > 0) --effectsOnScreen;
    if (GameScreenServices* screen = GameScreenServices::current()) screen->refreshCoin();
    if (dimLayer) dimLayer->setVisible(false);
    checkAndExecute();
    // Told a frame later: the action that ended this effect may start the next one itself.
    if (!idleWaiters.empty() && isIdle()) {
        eng::Scheduler::shared().scheduleOnce(this, kIdleCheckKey, [this](float) { callIdleWaiters(); }, 0.f, false);
    }
}

// `then` may run inside this call, so the caller must be ready for it before asking. Example:
// addExp has pushed a level up and nothing shows; the loop starts it, the counter becomes 1, and
// `then` is stored until it is over. Each pass takes one request off the queue, and a dropped one
// simply lets the loop go on to the next.
void GameEffectMgr::whenIdle(std::function<void()> then)
{
    // A request can only wait while something shows; one left behind would never start.
    while (effectsOnScreen == 0 && !queue.empty()) checkAndExecute();
    if (isIdle()) {
        then();
        return;
    }
    idleWaiters.push_back(std::move(then));
}

void GameEffectMgr::callIdleWaiters()
{
    // An effect may have started during the frame in between. The waiters then stay where they
    // are, and the effectOver() of that effect schedules a new check.
    if (!isIdle()) return;
    std::vector<std::function<void()>> waiting;
    // The list is emptied before the calls, so a waiter that calls whenIdle() again adds to a
    // fresh list and does not disturb the one being walked.
    waiting.swap(idleWaiters);
    for (const auto& then : waiting) then();
}

void GameEffectMgr::showDim()
{
    if (dimLayer) dimLayer->setVisible(true);
}

// Every call that gets past the null test counts one effect, and the last step of the sequence
// takes it off again.
void GameEffectMgr::playEffect(eng::Node* node, float hold)
{
    if (!node) return;
    noteEffectShown();
    showDim();
    GameEffectBoard::placeForPopIn(node);
    // The node is hidden before effectOver() runs, because effectOver() may start a waiting
    // request of the same kind at once, and admit() would drop it if the node were still visible.
    // Two big wins queued behind a level up rely on this.
    node->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kPopInSeconds, 1.f),
        eng::DelayTime::create(hold),
        eng::MoveBy::create(kFlyAwaySeconds, kFlyAway),
        eng::CallFuncN::create([](eng::Node* shown) { ZKSceneTools::hide(shown); }),
        eng::CallFunc::create([this] { effectOver(); }),
    }));
}
