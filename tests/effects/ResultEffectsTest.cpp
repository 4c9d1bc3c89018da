// The effects outside the queue: the free-spin banner in its lasting and self-hiding forms,
// the free-spin total, and the won and lost fight results of level 4.
#include "EffectsFixture.h"

#include "bonus/FreeSpinGame.h"
#include "core/MessageBoxPopView.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKLabel.h"

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

using namespace effectstest;

namespace {

std::string pictureOf(eng::Node* board, int tag)
{
    auto* sprite = dynamic_cast<eng::Sprite*>(board ? board->getChildByTag(tag) : nullptr);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

long timesPlayed(const eng::RecordingAudioDevice& audio, const std::string& name)
{
    const std::vector<std::string> names = audio.effectNames();
    return std::count(names.begin(), names.end(), name);
}

} // namespace

// Free spins won with a tap to come: the banner and the dim layer stay until the player
// starts the run; the sound plays at once, not through the queue; busy is untouched.
TEST_F(EffectsTest, FreeSpinBannerStaysUntilTheRunStarts)
{
    mgr()->playEffectFreeSpinShow();
    EXPECT_EQ(timesPlayed(*audio_, "audio/free_spin.mp3"), 1) << "played before any frame ran";
    eng::Node* banner = visibleBoard(kBannerPicture);
    ASSERT_TRUE(banner);
    // Nothing granted yet: the picture of the plain grant.
    EXPECT_EQ(pictureOf(banner, kBannerPicture), "effect/10freespins.png");
    EXPECT_TRUE(dim()->isVisible());
    EXPECT_FALSE(mgr()->isBuzy());

    frames(10 * kFramesPerSecond);
    mgr()->playEffectFreeSpinShow();
    EXPECT_EQ(timesPlayed(*audio_, "audio/free_spin.mp3"), 1) << "nothing while the banner shows";
    EXPECT_EQ(banner->getScale(), 1.f);
    EXPECT_TRUE(dim()->isVisible());

    mgr()->playEffectFreeSpinStart();
    frames(framesFor(0.2) - 1);
    EXPECT_TRUE(banner->isVisible());
    frames(1);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(dim()->isVisible());
}

// During auto-spin the banner shows and leaves like a celebration, without the queue.
TEST_F(EffectsTest, FreeSpinBannerOfAutoSpinHidesItself)
{
    mgr()->playEffectFreeSpinAuto();
    EXPECT_EQ(timesPlayed(*audio_, "audio/free_spin.mp3"), 1);
    eng::Node* banner = visibleBoard(kBannerPicture);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(mgr()->isBuzy());
    frames(framesFor(4.0));
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(dim()->isVisible());
}

// The banner announces the grant just made, also when spins are won again during a run
// (then the spins left are more than the grant).
TEST_F(EffectsTest, FreeSpinBannerShowsTheSpinsJustGranted)
{
    FreeSpinGame* freeSpins = FreeSpinGame::getInst();
    freeSpins->createView(nullptr); // no run, nothing granted
    struct Case {
        int granted;
        bool duringRun;
        const char* picture;
    };
    const Case cases[] = {
        {11, false, "effect/10freespins.png"}, // the picture that reads "11 FREE SPINS"
        {16, false, "effect/15freespins.png"}, // the one that reads "16 FREE SPINS"
        {11, true, "effect/10freespins.png"},  // 27 left, 11 of them just won
        {16, true, "effect/15freespins.png"},
    };
    for (const Case& c : cases) {
        freeSpins->addFreeSpinTimes(c.granted);
        if (c.duringRun) {
            mgr()->playEffectFreeSpinAuto();
        } else {
            mgr()->playEffectFreeSpinShow();
        }
        eng::Node* banner = visibleBoard(kBannerPicture);
        ASSERT_TRUE(banner);
        EXPECT_EQ(pictureOf(banner, kBannerPicture), c.picture)
            << c.granted << " granted, " << freeSpins->getFreeSpinTimes() << " left";
        if (!c.duringRun) mgr()->playEffectFreeSpinStart();
        frames(framesFor(4.0));
        ASSERT_FALSE(banner->isVisible());
    }
    freeSpins->createView(nullptr);
}

// Starting free spins with no banner on screen must not end a celebration that is showing.
TEST_F(EffectsTest, FreeSpinStartWithoutBannerLeavesCelebrationAlone)
{
    mgr()->playEffect5Kind();
    mgr()->playEffectFreeSpinStart();
    frames(framesFor(0.5));
    EXPECT_TRUE(mgr()->isBuzy());
    EXPECT_TRUE(dim()->isVisible());
}

// A won fight: the award message rises, holds 4.5 s, then the award rolls up as the
// free-spin total; the holder does not stay behind.
TEST_F(EffectsTest, FightWonShowsTheMessageThenTheAward)
{
    mgr()->playFightWin(2500);
    eng::Node* holder = layer_->getChildren().back();
    auto* message = dynamic_cast<MessageBoxPopView*>(holder->getChildByTag(40));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getZOrder(), 10);
    EXPECT_EQ(message->getPosition(), eng::Vec2(-340.f, -230.f));
    EXPECT_EQ(message->getTitleLabel()->getString(), "You Win");
    EXPECT_EQ(message->getMessageLabel()->getString(), "You beat the Titan and get a Hero Award of 2,500 coins.");
    EXPECT_EQ(message->getOkButton(), nullptr);
    EXPECT_EQ(message->getCancelButton(), nullptr);
    EXPECT_EQ(holder->getPosition(), eng::Vec2(568.f, -320.f));
    EXPECT_TRUE(dim()->isVisible());
    holder->retain(); // watched past its removal
    frames(framesFor(0.2));
    EXPECT_EQ(holder->getPosition(), eng::Vec2(568.f, 320.f));

    frames(framesFor(4.5) - 1);
    EXPECT_EQ(visibleBoard(kFreeSpinWinPicture), nullptr);
    frames(1);
    EXPECT_EQ(holder->getParent(), nullptr);
    holder->release();
    eng::Node* award = visibleBoard(kFreeSpinWinPicture);
    ASSERT_TRUE(award);
    EXPECT_TRUE(dim()->isVisible());
    EXPECT_EQ(timesPlayed(*audio_, "audio/after_freespins.mp3"), 1);
    frames(2 * kFramesPerSecond);
    auto* number = dynamic_cast<ZKAtlasNumber*>(award->getChildByTag(12));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getValue(), 2500.0);
    frames(framesFor(4.0) - 2 * kFramesPerSecond);
    EXPECT_FALSE(award->isVisible());
    EXPECT_FALSE(dim()->isVisible());
}

// A lost fight: "you lost" rises, holds 3 s, leaves upwards and the dim layer goes.
TEST_F(EffectsTest, FightLostRisesHoldsAndLeaves)
{
    const size_t before = layer_->getChildrenCount();
    mgr()->playFightLose();
    eng::Node* holder = layer_->getChildren().back();
    ASSERT_TRUE(holder->getChildByTag(51));
    EXPECT_TRUE(dim()->isVisible());
    frames(framesFor(0.2 + 3.0));
    EXPECT_EQ(holder->getPosition(), eng::Vec2(568.f, 320.f));
    frames(framesFor(0.3));
    EXPECT_FALSE(dim()->isVisible());
    EXPECT_EQ(layer_->getChildrenCount(), before);
}

// The free-spin total is not started again while it shows, whatever busy says.
TEST_F(EffectsTest, FreeSpinWinIgnoresRepeatWhileShowing)
{
    mgr()->playEffect5Kind();
    mgr()->playEffectFreeSpinWin(300);
    ASSERT_TRUE(visibleBoard(kFreeSpinWinPicture)) << "busy is not consulted";
    frames(30);
    mgr()->playEffectFreeSpinWin(900);
    EXPECT_EQ(timesPlayed(*audio_, "audio/after_freespins.mp3"), 1);
    frames(kFramesPerSecond * 2);
    auto* number = dynamic_cast<ZKAtlasNumber*>(visibleBoard(kFreeSpinWinPicture)->getChildByTag(12));
    EXPECT_EQ(number->getValue(), 300.0);
}
