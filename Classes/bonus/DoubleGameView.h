// DoubleGameView: the double-up table, full screen. Nine cards in rows of 2, 3 and 4, the
// prize at stake, and after a success the take-in and continue buttons. A pick turns the
// card, then the others, and after a success offers the prize; after a miss it offers the
// retry (LosePop) or ends the game.
//
// Ownership: a child of the game screen's pop layer (tag DoubleGame::kViewTag); its cards
// and buttons sit in its button menu, the prize number and an open LosePop are children.
#pragma once

#include "core/BasePopView.h"

#include <array>

class CommaAtlasNumber;
class PokerView;

class DoubleGameView : public BasePopView {
public:
    /// Tag of the retry offer on the table.
    static constexpr int kLosePopTag = 20001;
    /// Seconds from a pick to its steps: the sound and the other cards, then the outcome.
    static constexpr float kRevealSeconds = 2.f;
    static constexpr float kShowWinSeconds = 3.f;
    static constexpr float kShowLoseSeconds = 7.f;
    static constexpr float kButtonFadeSeconds = 0.5f;
    static constexpr float kPrizeRollSeconds = 0.3f;

    /// The background, the nine cards face down, the two buttons and the prize number.
    void setupRequestView() override;
    /// A new deal on the table: buttons hidden, every card face down and enabled, the
    /// retry offer gone, the prize at stake shown.
    void resetView();
    /// Marks the cards the deal marked.
    void showData();
    /// A card: the pick. Take-in: the prize is taken. Continue: a new deal.
    void onClick(eng::Ref* sender) override;
    /// After a success: the buttons fade in and the prize rolls to its new value.
    void showWin(float dt);
    /// After a miss: the retry offer, or the end of the game.
    void showLose(float dt);
    /// Every card still face down turns over.
    void turnOtherPoker(float dt);
    void playWinSound(float dt);
    void playLoseSound(float dt);

    const std::array<PokerView*, 9>& getCards() const { return cards; }
    /// Every card face up and done turning.
    bool allCardsOpen() const;
    ZKSimpleButton* getTakeInButton() const { return takeInButton; }
    ZKSimpleButton* getContinueButton() const { return continueButton; }
    CommaAtlasNumber* getPrizeNumber() const { return prizeNumber; }

protected:
    /// The back key takes the prize while take-in is offered; before a success there is
    /// nothing to close the table with.
    ZKSimpleButton* backKeyButton() const override { return takeInButton; }

private:
    void pick(PokerView* card);
    /// The prize at stake now: stake x multiplier.
    static double prizeNow();

    std::array<PokerView*, 9> cards{};        // in popMenu, in index order
    ZKSimpleButton* takeInButton = nullptr;   // in popMenu
    ZKSimpleButton* continueButton = nullptr; // in popMenu
    CommaAtlasNumber* prizeNumber = nullptr;  // child
};
