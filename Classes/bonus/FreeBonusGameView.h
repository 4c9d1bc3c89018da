// FreeBonusGameView: the ball game's screen. A modal pop-up over the whole screen holding the
// board (BallBoard) with its pegs, the prize of each slot, the prize won so far and the balls
// left. A tap anywhere drops a ball at its x; a landed ball adds its slot's prize with a
// sparkle and a rising amount; when the balls are gone the player is offered ten more once.
//
// Ownership: a child of the game screen's pop layer (tag FreeBonusGame::kTag); owns the board.
#pragma once

#include "bonus/BallBoard.h"
#include "core/BasePopView.h"

#include "engine/input/Touch.h"

#include <array>
#include <memory>

class MoneyLabel;
class RigidSprite;
class ZKLabelNumber;

class FreeBonusGameView : public BasePopView, public eng::TouchHandler {
public:
    /// Tag of the retry question on the view.
    static constexpr int kQuestionTag = 154;
    /// The board's touches, before the view's own menus (in the view's touch band).
    static constexpr int kTouchPriority = -400;

    /// Background, captions, slots and their prizes, counters, the board and its pegs.
    void setupRequestView() override;
    /// No buttons of its own.
    void onClick(eng::Ref*) override {}

    /// A new game at `bet`: ten balls, no prize, taps taken.
    void resetView(float bet);
    /// Ten more balls; the prize stays.
    void reset();
    /// A game at `bet` goes on with `balls` and `prize` (a new one, or one the profile kept).
    void resume(int balls, double prize, float bet);
    void refreshScore();
    void refreshLife();
    double getScore() const { return score; }
    int getLives() const { return lives; }
    /// True once, when the balls are used up and every one has landed.
    bool isEnd();

    /// Steps the board and lands at most one ball.
    void update(float dt) override;
    /// Drops a ball at the touch's x while balls are left; every touch is claimed.
    bool onTouchBegan(const eng::Touch& touch) override;

    /// The retry question's answers.
    void onTryAgain();
    void onNextTime();
    /// The game stops taking taps and frames.
    void onHide();

    BallBoard& getBoard() { return *board; }
    /// The prize of slot `slot` for the view's bet, as its label shows it.
    double slotLabelValue(int slot) const;

protected:
    ~FreeBonusGameView() override;
    /// The board's handler follows the view's band.
    void onTouchLevelChanged() override;

private:
    void addPegs();
    /// The slot labels show the prizes of `bet`: whole coins, whole-number division.
    void showSlotPrizes(float bet);
    void takeTouches(bool take);
    /// A landed ball: its prize, a sparkle, a rising amount, the sound.
    void scoreLanding(const BallBoard::Landing& landing);
    void askForMoreBalls();
    /// Balls left to drop and balls still falling: what a kept game gives back.
    int ballsOwed() const { return lives + board->ballCount(); }

    std::unique_ptr<BallBoard> board;
    ZKLabelNumber* scoreLabel = nullptr;             // child
    ZKLabelNumber* livesLabel = nullptr;             // child
    std::array<MoneyLabel*, BallBoard::kSlotCount> slotLabels{}; // children
    int lives = 0;
    double score = 0.0;
    bool running = false;
    bool takingTouches = false;
};
