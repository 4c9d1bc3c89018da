// Holding the spin button for 1.5 s turns auto-spin on: the flow spins by itself, one spin
// after another, until the button is touched again.
#include "E2eSupport.h"

#include "screen/GameSlotMachine.h"
#include "screen/SpinBtn.h"

namespace e2e {
namespace {

TEST(AutoSpin, KeepsSpinningUntilItsButtonIsTouched)
{
    GameHarness game(onLevel(1, 11));
    ASSERT_TRUE(game.waitForGameScreen());
    SpinBtn* button = game.spinButton();
    ASSERT_TRUE(game.holdIntoAutoSpin()) << "1.5 s of holding did not switch to auto-spin";

    // Four spins from one hold show that the flow restarts itself; the limit of 120 s ends the
    // wait if it does not.
    ASSERT_TRUE(game.runUntil([&] { return game.spinCount() >= 4; }, 120.0)) << "auto-spin stopped by itself";
    EXPECT_EQ(game.effectCount("audio/freespin_mode.mp3"), 1) << "the switch to auto-spin is heard once";
    EXPECT_EQ(button->getState(), SpinBtn::kStateAutoSpin);

    // The button changes state at once, but a spin may still be running, so the test waits for
    // idle reels before it takes the final count.
    game.tap(*button);
    EXPECT_EQ(button->getState(), SpinBtn::kStateNormal) << "the touch did not end auto-spin";
    const size_t atTouch = game.spinCount();
    ASSERT_TRUE(game.runUntil([&] { return game.reels()->getState() == ESlotMachineIdle; }, 60.0))
        << "the flow never came to rest after auto-spin ended";
    const size_t atRest = game.spinCount();
    // With 4 spins counted at the touch, 4 or 5 may stand at rest; 6 would mean that auto-spin had
    // started another.
    EXPECT_LE(atRest, atTouch + 1) << "only the spin under way may finish";
    // Idle reels could also be a pause between two spins, so 20 more seconds must pass without a
    // new one.
    game.advance(20.0);
    EXPECT_EQ(game.spinCount(), atRest) << "spins went on after auto-spin ended";
    expectHealthy(game);
}

TEST(AutoSpin, AShortTapSpinsOnceAndStartsNoAutoSpin)
{
    GameHarness game(onLevel(1, 12));
    ASSERT_TRUE(game.waitForGameScreen());
    ASSERT_TRUE(game.spinOnce());
    game.advance(20.0);
    EXPECT_EQ(game.spinCount(), 1u);
    EXPECT_EQ(game.spinButton()->getState(), SpinBtn::kStateNormal);
    EXPECT_EQ(game.effectCount("audio/freespin_mode.mp3"), 0);
}

} // namespace
} // namespace e2e
