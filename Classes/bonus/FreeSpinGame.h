// FreeSpinGame: the book-keeper of a free-spin run. Counts the free spins left and the
// coins the run has won, and slides the free-spin bar of the current game screen in while
// the run lasts (the spin button is off meanwhile: the flow spins by itself).
//
// Process-wide; the counters are zeroed each time a game screen builds its bar, so a run
// never carries over from one visit of a level to the next. The bar belongs to the
// screen's node tree; this object only points at it and forgets it when it goes.
#pragma once

#include "SingletonTemplate.h"

#include <cstdint>

class FreeSpinGameView;

namespace eng {
class Node;
} // namespace eng

class FreeSpinGame : public SingletonTemplate<FreeSpinGame> {
public:
    /// Where the bar waits below the screen, and where it shows.
    static constexpr float kHiddenY = -89.f;
    static constexpr float kSlideSeconds = 0.5f;
    /// Action tag of the bar's slides.
    static constexpr int kSlideActionTag = 10011;

    /// Builds the bar into `parent` (the pop layer) unless it already holds one, and starts
    /// with no free spins, no total and the bar hidden.
    void createView(eng::Node* parent);
    /// Grants `n` more free spins.
    void addFreeSpinTimes(int n);
    /// One free spin used.
    void onFreeSpin();
    /// Shows the spins left on the bar, when there is one.
    void refreshTimes();
    /// Free spins left, and the coins the run has won so far.
    int32_t getFreeSpinTimes() const { return freeSpinTimes; }
    float getTotalWin() const { return totalWin; }
    /// Adds a spin's win to the run's total; the bar shows it truncated.
    void addTotalWin(float coins);
    /// The run begins: the bar slides in and the spin button is disabled. Once only.
    void show();
    /// The run is over: the total is cleared, the bar slides out and the spin button
    /// comes back. Nothing when the bar is not shown.
    void hide();
    /// The bar is slid in: a run is under way.
    bool isShown() const { return shown; }

    /// The bar of the current game screen, or null.
    FreeSpinGameView* getView() const { return view; }
    /// The bar is being destroyed with its screen.
    void forgetView(const FreeSpinGameView* gone);

private:
    friend class SingletonTemplate<FreeSpinGame>;
    FreeSpinGame() = default;

    /// Enables or disables the spin button of the screen that holds the bar.
    void enableSpinButton(bool enable) const;
    /// Starts a slide of the bar to `y`, replacing a slide still under way.
    void slideTo(float y, bool hideAtEnd);

    FreeSpinGameView* view = nullptr; // owned by the pop layer of the current game screen
    int32_t freeSpinTimes = 0;
    float totalWin = 0.f;
    bool shown = false;
};
