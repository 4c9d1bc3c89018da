// OutOfCoinsPopView: what a player whose coins no longer cover the bet is offered, in one
// dialog: the hour bonus (its countdown, or its collect button once due), the highest lower
// bet the coins still cover (when there is one) and the coin store. Each way on closes the
// dialog: the bonus's coins fly in, the bet is lowered, or the store opens in its place.
// The spin flow opens it, after ending auto-spin, when a spin cannot be paid; a second
// unpaid spin finds it open and opens no other.
//
// Ownership: a child of the game screen's pop layer (tag kTag); closes itself.
#pragma once

#include "base/EventsManager.h"
#include "core/BasePopView.h"

class GameScreenServices;
class MainMenuHourBonus;
class ZKLabel;
class ZKSimpleButton;

class OutOfCoinsPopView : public BasePopView, public IEventsHandler {
public:
    static constexpr int kTag = 953;

    /// Opens the dialog on `screen`'s pop layer unless one is open there; the one on show.
    static OutOfCoinsPopView* openOn(GameScreenServices& screen);
    /// The highest bet index below the chosen one whose bet `coins` cover; -1 when none.
    static int affordableLowerBet(double coins);

    explicit OutOfCoinsPopView(GameScreenServices& screen);

    /// Background with close button, the balance line, the hour bonus, the lower bet and
    /// the coin store.
    void setupRequestView() override;
    /// Lower bet: chosen, and the bar shows it. Coin store: opens in the dialog's place.
    void onClick(eng::Ref* sender) override;
    /// "hour_bonus_coins": the gift is in, the dialog has done its work.
    void onEvent(const char* name, const SEventParameters* params) override;

    MainMenuHourBonus* getHourBonus() const { return hourBonus; }
    /// Null when no lower bet is affordable.
    ZKSimpleButton* getLowerBetButton() const { return lowerBetButton; }
    ZKSimpleButton* getStoreButton() const { return storeButton; }
    ZKLabel* getMessage() const { return message; }

protected:
    /// The hour bonus's collect button follows the dialog's band.
    void onTouchLevelChanged() override;

private:
    void close();

    GameScreenServices& screen;
    int lowerBet = -1;
    ZKLabel* message = nullptr;                // child
    MainMenuHourBonus* hourBonus = nullptr;    // child
    ZKSimpleButton* lowerBetButton = nullptr;  // in popMenu, or null
    ZKSimpleButton* storeButton = nullptr;     // in popMenu
};
