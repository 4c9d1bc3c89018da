// GameBottomView: the bottom bar of the game screen. Shows the gems, the total bet with
// its minus and plus buttons, the boost button and boost mark, the last win with the
// double-up button, and holds the spin button. The last-win plate opens the recall of the
// last spins. Locked (everything but the spin button) while a spin is under way.
#pragma once

#include "engine/scene/Layer.h"

class CommaAtlasNumber;
class SpinBtn;
class ZKAtlasNumber;
class ZKImage;
class ZKSimpleButton;

class GameBottomView : public eng::Layer {
public:
    /// Hands the bar to the autorelease pool, lays it out, hides the boost mark and shows
    /// the profile's values; the double button starts disabled.
    void createView();
    /// Gem label and total-bet label set at once.
    void initByData();
    SpinBtn* getSpinBtn() const { return spinBtn; }
    void enableSpinBtn(bool enable);
    /// Locks (true) or unlocks the boost, double, bet-minus, bet-plus and recall buttons.
    void setNotDisturb(bool notDisturb);
    /// Whether the last win may go into the double-up game.
    void setCanDouble(bool canDouble);
    /// The double button is enabled exactly when doubling is allowed and the bar unlocked.
    void refreshDoubleBtn();
    /// Shows `value` as the last win; no double-up for it.
    void setLastWin(int value);
    /// A spin paid `win`: shown (summed over a cascade on falling levels) and offered for
    /// the double-up.
    void refreshLastWin(int win);
    void refreshTotalBet();
    void refreshGem();
    /// Shows the mark of boost 2 to 5; any other boost hides it.
    void setBoost(int boost);
    void onClick(eng::Ref* sender);

    bool getCanDouble() const { return canDouble; }
    bool getNotDisturb() const { return notDisturb; }
    ZKAtlasNumber* getGemLabel() const { return gemLabel; }
    CommaAtlasNumber* getTotalBetLabel() const { return totalBetLabel; }
    CommaAtlasNumber* getLastWinLabel() const { return lastWinLabel; }
    ZKSimpleButton* getBoostBtn() const { return boostBtn; }
    ZKSimpleButton* getBetMinusBtn() const { return betMinusBtn; }
    ZKSimpleButton* getBetPlusBtn() const { return betPlusBtn; }
    ZKSimpleButton* getDoubleBtn() const { return doubleBtn; }
    ZKSimpleButton* getHistoryBtn() const { return historyBtn; }
    ZKImage* getBoostMark() const { return boostMark; }

protected:
    ~GameBottomView() override = default;

private:
    ZKAtlasNumber* gemLabel = nullptr;        // the labels, the mark and the spin button: children
    ZKSimpleButton* boostBtn = nullptr;       // the four buttons: in the bar's menu
    ZKSimpleButton* betMinusBtn = nullptr;
    ZKSimpleButton* betPlusBtn = nullptr;
    CommaAtlasNumber* totalBetLabel = nullptr;
    CommaAtlasNumber* lastWinLabel = nullptr;
    ZKSimpleButton* doubleBtn = nullptr;
    ZKSimpleButton* historyBtn = nullptr;  // the last-win plate
    SpinBtn* spinBtn = nullptr;
    ZKImage* boostMark = nullptr;
    bool canDouble = false;
    bool notDisturb = false;
};
