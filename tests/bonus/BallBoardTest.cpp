// The ball game's board on its own: where balls dropped at known places land, the same
// drops landing the same way twice, balls kept on the board at any speed, and a ball that
// comes to rest counted into the slot under it.
#include "bonus/BallBoard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kWidth = 1136.f;
constexpr float kHeight = 640.f;
constexpr float kBallRadius = 20.f; // freebonus/bonus_ball.png is 40 points wide
constexpr float kPegRadius = 14.f;  // freebonus/bonus_gem.png is 28 points wide
constexpr int kMostFrames = 60 * 30;

/// A board with the game's 34 pegs.
std::unique_ptr<BallBoard> pegged()
{
    auto board = std::make_unique<BallBoard>(kWidth, kHeight);
    for (int index = 0; index < BallBoard::kPegCount; ++index) board->addPeg(BallBoard::pegPosition(index), kPegRadius, nullptr);
    return board;
}

/// Drops one ball and runs the board until it lands; the landing.
BallBoard::Landing dropAndLand(BallBoard& board, float x, float restitution, int* frames = nullptr)
{
    board.dropBall(x, kBallRadius, restitution, nullptr);
    BallBoard::Landing landing;
    for (int frame = 1; frame <= kMostFrames; ++frame) {
        board.advance(BallBoard::kStepSeconds);
        if (board.takeLanding(landing)) {
            if (frames) *frames = frame;
            return landing;
        }
    }
    ADD_FAILURE() << "the ball dropped at " << x << " never landed";
    return landing;
}

TEST(BallBoard, PegsAndSlotsStandWhereTheBoardPutsThem)
{
    EXPECT_EQ(BallBoard::pegPosition(0), eng::Vec2(20.f, 500.f));
    EXPECT_EQ(BallBoard::pegPosition(11), eng::Vec2(1120.f, 420.f));
    EXPECT_EQ(BallBoard::pegPosition(12), eng::Vec2(170.f, 340.f));
    EXPECT_EQ(BallBoard::pegPosition(23), eng::Vec2(1060.f, 260.f));
    EXPECT_EQ(BallBoard::pegPosition(29), eng::Vec2(1130.f, 180.f));
    EXPECT_EQ(BallBoard::pegPosition(30), eng::Vec2(226.f, 20.f));
    EXPECT_EQ(BallBoard::pegPosition(33), eng::Vec2(909.f, 20.f));
    BallBoard board(kWidth, kHeight);
    const std::pair<float, int> slots[] = {{0.f, 0}, {227.1f, 0}, {227.3f, 1}, {600.f, 2}, {908.7f, 3}, {908.9f, 4}, {1136.f, 4}};
    for (const auto& [x, slot] : slots) EXPECT_EQ(board.slotOf(x), slot) << x;
}

// Measured once on this board (restitution 0.55) and kept: a change of the board's physics,
// its pegs or its step shows here.
TEST(BallBoard, BallsDroppedAtKnownPlacesLandInTheirSlots)
{
    const std::pair<float, int> drops[] = {{60.f, 0}, {300.f, 1}, {568.f, 2}, {760.f, 2}, {1080.f, 4}, {440.f, 2}, {940.f, 4}};
    for (const auto& [x, slot] : drops) {
        EXPECT_EQ(dropAndLand(*pegged(), x, 0.55f).slot, slot) << "dropped at " << x;
    }
}

TEST(BallBoard, TheSameDropsLandTheSameWayEveryTime)
{
    std::vector<std::pair<int, int>> first, second;
    for (std::vector<std::pair<int, int>>* run : {&first, &second}) {
        std::unique_ptr<BallBoard> board = pegged();
        for (float x : {100.f, 333.f, 567.f, 801.f, 1035.f, 620.f}) {
            int frames = 0;
            const int slot = dropAndLand(*board, x, 0.47f, &frames).slot;
            run->push_back({slot, frames});
        }
    }
    EXPECT_EQ(first, second);
}

TEST(BallBoard, NoBallLeavesSidewaysOrPassesThroughAPegAtItsFastest)
{
    std::unique_ptr<BallBoard> pegs = pegged();
    BallBoard& board = *pegs;
    // At every step of every drop the ball stays on the board and out of every peg (Box2D
    // lets a contact sink by a fraction of a point; a ball passing through would not).
    constexpr float kAllowedSink = 2.f;
    for (float x = 0.f; x <= kWidth; x += 71.f) {
        b2Body* ball = board.dropBall(x, kBallRadius, 0.70f, nullptr);
        BallBoard::Landing landing;
        bool landed = false;
        for (int frame = 0; frame < kMostFrames && !landed; ++frame) {
            board.advance(BallBoard::kStepSeconds);
            landed = board.takeLanding(landing);
            if (landed) break;
            const eng::Vec2 at = BallBoard::positionOf(ball);
            ASSERT_GE(at.x, 0.f) << "dropped at " << x;
            ASSERT_LE(at.x, kWidth) << "dropped at " << x;
            for (int index = 0; index < BallBoard::kPegCount; ++index) {
                const eng::Vec2 peg = BallBoard::pegPosition(index);
                ASSERT_GE(std::hypot(at.x - peg.x, at.y - peg.y), kBallRadius + kPegRadius - kAllowedSink)
                    << "dropped at " << x << ", inside peg " << index << " at frame " << frame;
            }
        }
        ASSERT_TRUE(landed) << "dropped at " << x;
    }
    EXPECT_GT(board.fastestBall(), 600.f) << "the balls reached their fall speed";
}

TEST(BallBoard, ABallBalancedOnAPegIsNudgedOff)
{
    std::unique_ptr<BallBoard> board = pegged();
    const eng::Vec2 peg = BallBoard::pegPosition(3); // straight above it, the ball stops on top
    int frames = 0;
    const BallBoard::Landing landing = dropAndLand(*board, peg.x, 0.f, &frames);
    EXPECT_LT(landing.at.y, 0.f) << "it rolled off and fell through the bottom";
    EXPECT_NE(landing.at.x, peg.x);
}

TEST(BallBoard, ABallThatComesToRestLandsInTheSlotUnderIt)
{
    BallBoard board(kWidth, kHeight);
    // A cradle of two pegs closer together than a ball is wide, under x = 700 (slot 3).
    board.addPeg(eng::Vec2(680.f, 300.f), kPegRadius, nullptr);
    board.addPeg(eng::Vec2(720.f, 300.f), kPegRadius, nullptr);
    int frames = 0;
    const BallBoard::Landing landing = dropAndLand(board, 700.f, 0.f, &frames);
    EXPECT_EQ(landing.slot, 3);
    EXPECT_GT(landing.at.y, 300.f) << "it landed where it rested, not through the bottom";
    EXPECT_GE(frames, BallBoard::kStuckFrames);
    EXPECT_LT(frames, BallBoard::kStuckFrames + 120) << "two seconds of rest, once it has settled";
}

TEST(BallBoard, FramesOfAnyLengthStepTheSameFixedSteps)
{
    std::unique_ptr<BallBoard> even = pegged();
    std::unique_ptr<BallBoard> uneven = pegged();
    b2Body* a = even->dropBall(500.f, kBallRadius, 0.5f, nullptr);
    b2Body* b = uneven->dropBall(500.f, kBallRadius, 0.5f, nullptr);
    for (int i = 0; i < 60; ++i) even->advance(BallBoard::kStepSeconds);
    for (int i = 0; i < 20; ++i) uneven->advance(3.f * BallBoard::kStepSeconds);
    EXPECT_EQ(BallBoard::positionOf(a), BallBoard::positionOf(b));
}

} // namespace
