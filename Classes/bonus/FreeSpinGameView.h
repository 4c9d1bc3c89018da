// FreeSpinGameView: the free-spin bar along the bottom of the game screen. Shows the spins
// left and the coins won so far in the run; FreeSpinGame slides it in and out.
//
// Ownership: a child of the game screen's pop layer; its two numbers are its children.
#pragma once

#include "core/BasePopView.h"

class ZKAtlasNumber;

class FreeSpinGameView : public BasePopView {
public:
    /// Tag of the bar on the pop layer.
    static constexpr int kTag = 10010;

    /// The background and the two numbers.
    void setupRequestView() override;
    /// Spins left as the run has them, total back to 0.
    void resetView();
    /// Shows `times` as the spins left (no rolling).
    void setFreeSpinTimes(int times);
    /// Shows `win` as the run's total (no rolling).
    void setTotalWin(int win);
    /// End of the slide-out: the bar is no longer drawn.
    void onHide();

    /// The spins-left and total-win labels.
    const ZKAtlasNumber* getTimesNumber() const { return timesNumber; }
    const ZKAtlasNumber* getTotalNumber() const { return totalNumber; }

private:
    ZKAtlasNumber* timesNumber = nullptr; // child
    ZKAtlasNumber* totalNumber = nullptr; // child
};
