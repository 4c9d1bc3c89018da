// The effects queue: five of a kind, big win and level up one after another over the dim
// layer, duplicates dropped, checkAndExecute re-queueing, and the hand-over to a new screen.
#include "EffectsFixture.h"

#include "widgets/ZKAtlasNumber.h"

using namespace effectstest;

namespace {

// Pop-in, hold and fly-away of a celebration held `hold` seconds.
int showFrames(double hold)
{
    return framesFor(0.1 + hold + 0.2);
}

const int kCelebrationFrames = showFrames(3.7);
const int kLevelUpFrames = showFrames(3.5);

double numberOn(eng::Node* board, int tag)
{
    auto* number = dynamic_cast<ZKAtlasNumber*>(board ? board->getChildByTag(tag) : nullptr);
    return number ? number->getValue() : -1.0;
}

using Kinds = std::vector<int>;

} // namespace

// One spin with a five-symbol line, a win of 12 bets and a level-up the flow pushed before
// the reels stopped: five of a kind, then the big win, then the level up, the dim layer
// staying up between them, the sounds queued in the same order.
TEST_F(EffectsTest, FiveOfAKindBigWinAndPushedLevelUpPlayInOrder)
{
    mgr()->pushPlayLevelUp(7);
    mgr()->playEffect5Kind();
    mgr()->playEffectBigWin(12000);
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectLevelUp, EGameEffectBigWin}));
    mgr()->checkAndExecute(); // end of the win display: the level up goes behind the big win
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectBigWin, EGameEffectLevelUp}));
    EXPECT_EQ(celebrationOnScreen(), "5kind");
    EXPECT_TRUE(dim()->isVisible());
    EXPECT_TRUE(mgr()->isBuzy());

    frames(kCelebrationFrames - 1);
    EXPECT_EQ(celebrationOnScreen(), "5kind");
    frames(1);
    ASSERT_EQ(celebrationOnScreen(), "bigwin");
    EXPECT_TRUE(dim()->isVisible()) << "the dim layer stays up for the next celebration";
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectLevelUp}));
    eng::Node* bigWin = visibleBoard(kBigWinPicture);
    EXPECT_EQ(numberOn(bigWin, 22), 0.0);
    frames(kFramesPerSecond);
    EXPECT_GT(numberOn(bigWin, 22), 0.0);
    EXPECT_LT(numberOn(bigWin, 22), 12000.0);
    frames(kFramesPerSecond);
    EXPECT_EQ(numberOn(bigWin, 22), 12000.0) << "the win rolls up from 0 over 2 s";

    frames(kCelebrationFrames - 2 * kFramesPerSecond);
    ASSERT_EQ(celebrationOnScreen(), "levelup");
    EXPECT_TRUE(mgr()->getQueue().empty());
    eng::Node* levelUp = visibleBoard(kLevelUpPicture);
    float coinsPerLevel = 0.f;
    int maxBetNumber = 0;
    CommonData* common = DataCenter::getInst()->getCommonData();
    common->getLevelUpReward(7, coinsPerLevel, maxBetNumber);
    EXPECT_EQ(numberOn(levelUp, 32), 7.0);
    EXPECT_EQ(numberOn(levelUp, 34), common->getMaxBetByIndex(maxBetNumber - 1));
    frames(2 * kFramesPerSecond);
    EXPECT_EQ(numberOn(levelUp, 33), 7.0 * coinsPerLevel);

    frames(kLevelUpFrames - 2 * kFramesPerSecond);
    EXPECT_EQ(celebrationOnScreen(), "");
    EXPECT_FALSE(dim()->isVisible());
    EXPECT_FALSE(mgr()->isBuzy());
    EXPECT_EQ(audio_->effectNames(), (std::vector<std::string>{"audio/5ofkind.mp3", "audio/bigwin_sound.mp3",
                                                               "audio/after_bigwin.mp3", "audio/level_up.mp3"}));
}

// The big win's amount is what the eye finds: at least 60 points high (the bar's are 25),
// wholly below the banner and its row of stars.
TEST_F(EffectsTest, TheBigWinAmountIsLargeAndClearOfItsBanner)
{
    mgr()->playEffectBigWin(123456);
    mgr()->checkAndExecute();
    frames(2 * kFramesPerSecond + 1);
    eng::Node* board = visibleBoard(kBigWinPicture);
    ASSERT_NE(board, nullptr);
    const eng::Node* picture = board->getChildByTag(kBigWinPicture);
    const eng::Node* number = board->getChildByTag(22);
    ASSERT_NE(number, nullptr);
    const float numberTop = number->getPositionY() + number->getContentSize().height * number->getScaleY() / 2.f;
    const float pictureBottom = picture->getPositionY() - picture->getContentSize().height / 2.f;
    EXPECT_LE(numberTop, pictureBottom) << "nothing of the banner covers the amount";
    EXPECT_GE(number->getContentSize().height * number->getScaleY(), 3 * 20.f);
    EXPECT_EQ(numberOn(board, 22), 123456.0);
}

// A second big win asked for while the first is on screen is dropped; a level up pushed
// meanwhile waits and follows it.
TEST_F(EffectsTest, DuplicateBigWinIsDroppedAndLevelUpFollows)
{
    mgr()->playEffectBigWin(5000);
    frames(30);
    mgr()->playEffectBigWin(9000);
    EXPECT_TRUE(mgr()->getQueue().empty());
    mgr()->pushPlayLevelUp(4);
    frames(kCelebrationFrames - 31);
    EXPECT_EQ(numberOn(visibleBoard(kBigWinPicture), 22), 5000.0);
    mgr()->checkAndExecute(); // still busy: the level up goes back to wait
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectLevelUp}));
    frames(1);
    EXPECT_EQ(celebrationOnScreen(), "levelup");
}

// checkAndExecute does not look at busy: the request it takes out goes through the
// celebration's own checks, so the oldest one moves to the back, or is dropped when it is
// the celebration on screen.
TEST_F(EffectsTest, CheckAndExecuteWhileBusyRequeuesOrDrops)
{
    mgr()->playEffect5Kind();
    mgr()->pushPlayLevelUp(3);
    mgr()->playEffectBigWin(800);
    mgr()->checkAndExecute();
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectBigWin, EGameEffectLevelUp}));
    mgr()->checkAndExecute();
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectLevelUp, EGameEffectBigWin}));
    EXPECT_EQ(mgr()->getQueue().back().value, 800);
    EXPECT_EQ(celebrationOnScreen(), "5kind");

    frames(kCelebrationFrames); // the level up starts; then a big win while it shows
    ASSERT_EQ(celebrationOnScreen(), "levelup");
    mgr()->pushPlayLevelUp(4);  // the same celebration, waiting behind the big win
    mgr()->checkAndExecute();   // big win: busy, back of the queue
    mgr()->checkAndExecute();   // level up while a level up shows: dropped
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectBigWin}));
}

// effectOver at the end of the last celebration leaves everything idle, and the same
// board plays again from its first-use node.
TEST_F(EffectsTest, EffectOverLeavesIdleAndBoardsAreReused)
{
    mgr()->playEffect5Kind();
    const size_t children = layer_->getChildrenCount();
    frames(kCelebrationFrames);
    EXPECT_FALSE(mgr()->isBuzy());
    EXPECT_FALSE(dim()->isVisible());
    EXPECT_EQ(celebrationOnScreen(), "");

    mgr()->playEffect5Kind();
    EXPECT_EQ(celebrationOnScreen(), "5kind");
    EXPECT_TRUE(dim()->isVisible());
    EXPECT_EQ(layer_->getChildrenCount(), children) << "the coin spray goes to the screen's layer, the board is reused";
}

// A new screen's layer: the old boards are forgotten and busy cleared, the waiting requests
// stay and play on the new layer over its own hidden dim layer.
TEST_F(EffectsTest, NewEffectLayerKeepsTheQueue)
{
    mgr()->playEffect5Kind();
    mgr()->pushPlayLevelUp(9);
    eng::Layer* next = eng::Layer::create();
    screen_->addChild(next);
    mgr()->setParentNode(next);
    layer_ = next;

    EXPECT_FALSE(mgr()->isBuzy());
    ASSERT_EQ(layer_->getChildrenCount(), 1u);
    EXPECT_FALSE(dim()->isVisible());
    EXPECT_EQ(dim()->getPosition(), eng::Vec2(0.f, 0.f));
    EXPECT_EQ(dim()->getOpacity(), 200);
    EXPECT_EQ(dim()->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(queuedKinds(), (Kinds{EGameEffectLevelUp}));

    mgr()->checkAndExecute();
    EXPECT_EQ(celebrationOnScreen(), "levelup");
    EXPECT_TRUE(dim()->isVisible());
}

// The queue tells when it is idle: at once when nothing shows, else on the frame after the
// last dimmed effect left with nothing waiting behind it; a new screen drops who waited.
TEST_F(EffectsTest, WhenIdleWaitsForEveryCelebrationToLeave)
{
    int told = 0;
    mgr()->whenIdle([&told] { ++told; });
    EXPECT_EQ(told, 1) << "nothing shows: at once";

    mgr()->playEffect5Kind();
    mgr()->pushPlayLevelUp(5);
    mgr()->playEffectFreeSpinAuto(); // not queued, but dimmed: it counts too
    mgr()->whenIdle([&told] { ++told; });
    EXPECT_FALSE(mgr()->isIdle());
    frames(kCelebrationFrames);
    ASSERT_EQ(celebrationOnScreen(), "levelup");
    frames(kLevelUpFrames);
    EXPECT_EQ(told, 1) << "the frame the last one left";
    frames(1);
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(mgr()->isIdle());

    mgr()->playEffectBigWin(900);
    mgr()->whenIdle([&told] { ++told; });
    eng::Layer* next = eng::Layer::create();
    screen_->addChild(next);
    mgr()->setParentNode(next);
    layer_ = next;
    frames(kCelebrationFrames + 1);
    EXPECT_EQ(told, 2) << "the old screen's waiter went with it";
}

// A fight won hands its end over to the award's celebration: idle only after both.
TEST_F(EffectsTest, WhenIdleCountsAHandOverAsOneCelebration)
{
    int told = 0;
    mgr()->playFightWin(300);
    mgr()->whenIdle([&told] { ++told; });
    frames(framesFor(0.2 + 4.5) + 1);
    ASSERT_TRUE(visibleBoard(kFreeSpinWinPicture)) << "the award rolls up";
    EXPECT_EQ(told, 0);
    frames(kCelebrationFrames + 1);
    EXPECT_EQ(told, 1);
}

// A request left waiting while nothing shows would never start by itself: asking for
// idle starts it first.
TEST_F(EffectsTest, WhenIdleStartsARequestLeftWaiting)
{
    mgr()->pushPlayLevelUp(2);
    int told = 0;
    mgr()->whenIdle([&told] { ++told; });
    EXPECT_EQ(celebrationOnScreen(), "levelup");
    EXPECT_EQ(told, 0);
    frames(kLevelUpFrames + 1);
    EXPECT_EQ(told, 1);
}
