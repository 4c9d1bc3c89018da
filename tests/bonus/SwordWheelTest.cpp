// Level 2's sword pieces and the prize wheel on a live game screen: a piece's flight and
// the counter, the pieces kept in the profile, the tenth piece opening the wheel, the
// wheel's single spin, its prize paid once, and its five equally likely segments.
#include "BonusFixture.h"

#include "base/PlayCounters.h"
#include "bonus/SwordGame.h"
#include "bonus/SwordGameView.h"
#include "bonus/WheelGame.h"
#include "bonus/WheelGameView.h"
#include "data/FeatureHold.h"
#include "data/SettingsKeys.h"
#include "slot/GameRandom.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabelNumber.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/store/SettingsStore.h"

#include <cmath>
#include <limits>

using bonustest::BonusTest;

namespace {

// Converts seconds to frames at 60 a second, rounded to the nearest: 1.2 s is 72 frames. Callers
// add a frame to step just past the end of an animation, or take one off to stop just before it.
int framesFor(double seconds)
{
    return static_cast<int>(seconds * 60.0 + 0.5);
}

class SwordWheelTest : public BonusTest {
protected:
    static SwordGame* sword() { return SwordGame::getInst(); }
    static eng::SettingsStore& profile() { return eng::SettingsStore::current(); }
    // Null when no child carries the tag or when the child is of another type, so it also serves
    // to check that the wheel has gone.
    static WheelGameView* wheelOn(GameMainView* view)
    {
        return dynamic_cast<WheelGameView*>(view->getChildByTag(WheelGame::kTag));
    }
    // The number shown counts down: 10 with no piece collected, 0 when the sword is complete.
    float counter() const { return sword()->getView()->getCounter()->getValue(); }
};

// The flight follows a fixed timetable: 2 s of waiting, 0.5 s to the slot, then 1 s until the
// scale is back at 1. The profile changes at once, the counter only on landing.
TEST_F(SwordWheelTest, APieceFliesIntoItsSlotTheCounterDropsAndTheProfileKeepsIt)
{
    GameMainView* view = openLevel(2);
    SwordGameView* outline = sword()->getView();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getParent(), view);
    EXPECT_EQ(outline->getPosition(), eng::Vec2(985.f, 150.f));
    EXPECT_EQ(counter(), 10.f);

    ASSERT_TRUE(sword()->gainSwordPiece());
    EXPECT_EQ(profile().getInt(SettingsKeys::kSwordPieces), 1) << "saved before the flight";
    ZKImage* piece = outline->getPieces()[0];
    EXPECT_TRUE(piece->isVisible());
    EXPECT_EQ(piece->getPosition(), eng::Vec2(-420.f, 200.f));
    frames(framesFor(2.0));
    EXPECT_EQ(piece->getPosition(), eng::Vec2(-420.f, 200.f)) << "it waits 2 s";
    EXPECT_EQ(counter(), 10.f);
    // The extra frame carries the clock past the 2.5 s mark, where the piece lands and the counter
    // drops from 10 to 9.
    frames(framesFor(0.5) + 1);
    EXPECT_EQ(piece->getPosition(), eng::Vec2(74.f, 291.f));
    EXPECT_EQ(counter(), 9.f);
    EXPECT_FALSE(outline->getShadow()->isVisible());
    frames(framesFor(1.0));
    EXPECT_FLOAT_EQ(piece->getScale(), 1.f);

    // A new visit of the level shows the piece it kept.
    openLevel(2);
    // Asks the game for its view again, because opening the level built a new one and the pointers
    // taken above belong to the old screen.
    EXPECT_EQ(sword()->getPieceNum(), 1);
    EXPECT_TRUE(sword()->getView()->getPieces()[0]->isVisible());
    EXPECT_FALSE(sword()->getView()->getPieces()[1]->isVisible());
    EXPECT_EQ(counter(), 9.f);
}

TEST_F(SwordWheelTest, ABadStoredCountReadsAsTheNearestValidOne)
{
    // Negative counts and NaN read as 0, counts above ten as 10, and a fraction is cut off, so 2.5
    // reads as 2. The limits must apply before the conversion to int, since converting NaN or
    // 1e300 is undefined in C++.
    const std::pair<double, int> cases[] = {
        {-3.0, 0}, {11.0, 10}, {2.5, 2}, {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, 10}, {7.0, 7},
    };
    for (const auto& [stored, read] : cases) {
        profile().setDouble(SettingsKeys::kSwordPieces, stored);
        openLevel(2);
        EXPECT_EQ(sword()->getPieceNum(), read) << stored;
    }
}

TEST_F(SwordWheelTest, TheChanceOfAPieceFallsWithThePiecesCollected)
{
    openLevel(2);
    // The odds are 6 + 3 × pieces, so 7 pieces give 27; a larger number means a rarer piece.
    const std::pair<int, int> cases[] = {{0, 6}, {1, 9}, {7, 27}, {9, 33}};
    for (const auto& [pieces, odds] : cases) {
        // The stored count is taken over when the level opens, so the profile is written first and
        // the level opened again for each case.
        profile().setInt(SettingsKeys::kSwordPieces, pieces);
        openLevel(2);
        EXPECT_EQ(sword()->pieceOdds(), odds) << pieces << " pieces";
    }
}

TEST_F(SwordWheelTest, TheTenthPieceOpensTheWheelWhichSpinsOnceAndPaysItsPrizeOnce)
{
    profile().setInt(SettingsKeys::kSwordPieces, 9);
    GameMainView* view = openLevel(2);
    ASSERT_TRUE(sword()->gainSwordPiece());
    // The count is already ten although the piece is still in flight, so a second gain is refused
    // at once.
    EXPECT_FALSE(sword()->gainSwordPiece()) << "ten is the most";
    frames(framesFor(3.5) + 1);
    WheelGameView* wheel = wheelOn(view);
    ASSERT_NE(wheel, nullptr) << "the tenth piece opens the wheel";
    EXPECT_EQ(counter(), 0.f);
    EXPECT_EQ(profile().getInt(SettingsKeys::kSwordPieces), 10) << "kept until the wheel decides";
    frames(framesFor(1.2) + 1); // the wheel's entrance

    const double coins = user()->getCoins();
    const float bet = data()->getLevelData()->getBet();
    const int32_t wheelsBefore = PlayCounters::getInst()->count(EPlayedFeature::Wheels);
    // No frame runs between this tap and the checks below: the button going dead, the pieces
    // returning to 0 and the prize being recorded all happen within the tap.
    eng::TouchDispatcher::instance().tap(centreOf(wheel->getSpinButton()));
    EXPECT_FALSE(wheel->getSpinButton()->isEnabled());
    EXPECT_EQ(profile().getInt(SettingsKeys::kSwordPieces), 0);
    const std::optional<SFeatureHold> kept = FeatureHold::findOpen(FeatureHold::kWheel, 2);
    ASSERT_TRUE(kept) << "the decided prize is in the profile before it is paid";
    const int segment = WheelGame::getInst()->getResultIndex();
    // The segment picks the multiple of the bet: segment 3 pays 15 times the bet.
    const float prize = static_cast<float>(std::array<int, 5>{2, 5, 10, 15, 20}[static_cast<size_t>(segment)]) * bet;
    EXPECT_FLOAT_EQ(kept->held, prize);
    eng::TouchDispatcher::instance().tap(centreOf(wheel->getSpinButton())); // no second spin
    // The same id shows that the second tap neither drew again nor opened another record.
    EXPECT_EQ(FeatureHold::findOpen(FeatureHold::kWheel, 2)->id, kept->id);

    // Stops one frame short of 5 s after the spin, and the two frames that follow cross the mark,
    // so the payment is pinned to that moment.
    frames(framesFor(5.0) - 1);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins) << "paid when the disc has rested a second";
    frames(2);
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize);
    EXPECT_FALSE(FeatureHold::findOpen(FeatureHold::kWheel, 2));
    // Whole turns are dropped by the remainder: segment 2 belongs to 144 degrees, so a disc that
    // stopped at 1584 = 4 × 360 + 144 passes.
    EXPECT_FLOAT_EQ(std::fmod(wheel->getDisc()->getRotation() - 72.f * static_cast<float>(segment), 360.f), 0.f)
        << "segment " << segment << " rests under the pointer";
    frames(framesFor(6.0));
    EXPECT_EQ(wheelOn(view), nullptr) << "the wheel is gone once its banner is over";
    EXPECT_FLOAT_EQ(user()->getCoins(), coins + prize) << "paid once";
    EXPECT_EQ(PlayCounters::getInst()->count(EPlayedFeature::Wheels), wheelsBefore + 1);
}

TEST_F(SwordWheelTest, TheFiveSegmentsAreEquallyLikely)
{
    openLevel(2);
    WheelGame* wheel = WheelGame::getInst();
    constexpr int kDraws = 5000;
    std::array<int, 5> seen{};
    // A fixed seed makes the draws the same on every run, so the statistical limit below cannot
    // fail now and then by chance.
    GameRandom::seed(4242);
    for (int i = 0; i < kDraws; ++i) {
        wheel->startWheel();
        seen[static_cast<size_t>(wheel->getResultIndex())] += 1;
        // Each prize is paid before the next draw, so no round leaves a held prize behind for the
        // following one.
        wheel->payPrize();
    }
    // Chi-square with 4 degrees of freedom; 13.28 is its 1 % point.
    double chiSquare = 0.0;
    // The expected count is 5000 / 5 = 1000 a segment; a segment seen 1050 times adds 50² / 1000 =
    // 2.5 to the sum.
    for (int count : seen) chiSquare += std::pow(count - kDraws / 5.0, 2) / (kDraws / 5.0);
    EXPECT_LT(chiSquare, 13.28) << seen[0] << " " << seen[1] << " " << seen[2] << " " << seen[3] << " " << seen[4];
}

TEST_F(SwordWheelTest, ASwordCompletedBeforeTheLevelWasLeftOpensItsWheelOnTheNextVisit)
{
    // Ten stored pieces stand for a sword whose wheel never spun. No piece is gained here, so the
    // wheel can only come from opening the level.
    profile().setInt(SettingsKeys::kSwordPieces, 10);
    GameMainView* view = openLevel(2);
    frames(2);
    ASSERT_NE(wheelOn(view), nullptr);
    EXPECT_FALSE(view->getBottomView()->getSpinBtn()->isEnable()) << "no spin under the wheel";
    EXPECT_TRUE(view->isNotDisturb());
}

} // namespace
