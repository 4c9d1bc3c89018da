// FreeSpinGame: the free-spin run of the game screen. Its book (the spins left, the coins
// won, the run's feature record) is a FreeSpinRun; this object shows it on the free-spin bar
// of the current game screen, which slides in while the run lasts (the spin button is off
// meanwhile: the flow spins by itself). Leaving the level, quitting or a kill keeps the
// run, and the next game screen of that level picks it up again. The total reaches the
// balance once, when the run is settled.
//
// Process-wide. The bar belongs to the screen's node tree; this object only watches it and
// that screen's services (ScreenLink).
#pragma once

#include "base/SingletonTemplate.h"
#include "bonus/ScreenLink.h"
#include "data/FreeSpinRun.h"

#include <cstdint>

class FreeSpinGameView;

class FreeSpinGame : public SingletonTemplate<FreeSpinGame> {
public:
    /// Where the bar waits below the screen, and where it shows.
    static constexpr float kHiddenY = -89.f;
    static constexpr float kSlideSeconds = 0.5f;
    /// Action tag of the bar's slides.
    static constexpr int kSlideActionTag = 10011;

    /// Builds the bar into the pop layer of `screen` unless it already holds one, hides it,
    /// and takes up the run the profile keeps for the current level, if any (else no free
    /// spins and no total). Null: no screen, no bar.
    void createView(GameScreenServices* screen);
    /// Grants `n` more free spins (a run's record opens with the first grant).
    void addFreeSpinTimes(int n);
    /// The spins the latest grant added (0 before the first): what the banner announces.
    int32_t getLastGrant() const { return run.getLastGrant(); }
    /// One free spin used. Call inside the transaction that opens the spin's journal record.
    void onFreeSpin();
    /// Shows the spins left on the bar, when there is one.
    void refreshTimes();
    /// Shows the run's total on the bar, truncated, when there is one.
    void refreshTotalWin();
    /// Free spins left, and the coins the run has won so far.
    int32_t getFreeSpinTimes() const { return run.getSpinsLeft(); }
    double getTotalWin() const { return run.getTotalWin(); }
    /// Adds a spin's win to the run's total; the bar shows it truncated.
    void addTotalWin(double coins);
    /// Pays the run's total into the balance and closes its record, in one transaction;
    /// returns the coins paid. The bar stays as it is.
    double settleRun();
    /// The run begins: the bar slides in and the spin button is disabled. Once only.
    void show();
    /// The run is over: a total not settled yet is paid, the total is cleared, the bar
    /// slides out and the spin button comes back. Nothing when the bar is not shown.
    void hide();
    /// The bar is slid in: a run is under way.
    bool isShown() const { return shown; }
    /// The profile holds a run of the current screen's level.
    bool hasRun() const { return run.hasRecord(); }
    /// The run was started with the touch-bonus button before the level was left.
    bool wasStarted() const { return run.wasStarted(); }
    /// The journal record of the run, 0 when there is none.
    long long getRunId() const { return run.getRecordId(); }
    /// The run's book.
    FreeSpinRun& getRun() { return run; }
    /// The run's book while the run is under way (its bar shown): it holds the winnings of
    /// the run's spins. Null otherwise.
    FreeSpinRun* runUnderWay() { return shown ? &run : nullptr; }

    /// The bar of the current game screen, or null.
    FreeSpinGameView* getView() const { return link.view(); }

private:
    friend class SingletonTemplate<FreeSpinGame>;
    FreeSpinGame() = default;

    /// Enables or disables the spin button of the screen that holds the bar.
    void enableSpinButton(bool enable) const;
    /// Starts a slide of the bar (when there is one) to `y`, replacing a slide still under way.
    void slideTo(float y, bool hideAtEnd);

    ScreenLink<FreeSpinGameView> link; // the bar, owned by the pop layer of the current game screen
    FreeSpinRun run;
    bool shown = false;
};
