// LosePop: the offer after a missed card of the double-up: pay gems (the row of the missed
// card + 2) for a new deal that keeps the multiplier, or go back to the game and lose the
// stake. One retry per game.
//
// Ownership: a child of the double-up table (tag DoubleGameView::kLosePopTag); removed by
// the table's next deal or by its own answer.
#pragma once

#include "core/BasePopView.h"

class ZKLabel;
class ZKSimpleButton;

class LosePop : public BasePopView {
public:
    /// Background, title, the message with the price, the back and retry buttons.
    void setupRequestView() override;
    /// Back: the game is lost. Retry: bought when the gems allow (a new deal), else the
    /// offer closes and the game is lost.
    void onClick(eng::Ref* sender) override;

    const ZKLabel* getMessage() const { return message; }
    ZKSimpleButton* getBackButton() const { return backButton; }
    ZKSimpleButton* getRetryButton() const { return retryButton; }

protected:
    /// The back key is the back button.
    ZKSimpleButton* backKeyButton() const override { return backButton; }

private:
    /// Closes the offer and ends the game as lost.
    void giveUp();

    ZKLabel* message = nullptr;             // child
    ZKSimpleButton* backButton = nullptr;   // in popMenu
    ZKSimpleButton* retryButton = nullptr;  // in popMenu
};
