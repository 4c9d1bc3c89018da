// SpinHistoryPopView: the game recall. The last spins the profile's journal keeps, newest
// first, four to a page: each one's grid as small symbol pictures of its level, its time,
// bet and win, and whether it was completed at a start after it had been cut short.
// Opened from the bottom bar's last-win plate; read-only.
//
// Ownership: a child of the game screen's pop layer; the close button removes it.
#pragma once

#include "core/BasePopView.h"
#include "data/SpinJournal.h"

#include <vector>

class ZKLabel;

class SpinHistoryPopView : public BasePopView {
public:
    /// Spins on one page.
    static constexpr int kRowsPerPage = 4;

    /// Opens the recall on the pop layer of the current game screen; null without one.
    static SpinHistoryPopView* showOnGameScreen();

    /// Background with close button, title, paging buttons; reads the journal once.
    void setupRequestView() override;
    /// Paging buttons turn the page (stopping at both ends); the close button closes.
    void onClick(eng::Ref* sender) override;

    int getPage() const { return page; }
    int getPageCount() const;
    /// The spins the recall shows, newest first.
    const std::vector<SSpinEntry>& getSpins() const { return spins; }
    ZKSimpleButton* getPreviousButton() const { return previousButton; }
    ZKSimpleButton* getNextButton() const { return nextButton; }

private:
    /// Rebuilds the rows of the current page.
    void showPage();
    /// One spin's row with its top edge at `top`.
    void addRow(const SSpinEntry& spin, float top);

    std::vector<SSpinEntry> spins;
    int page = 0;
    eng::Node* rows = nullptr;                 // child; holds the current page's rows
    ZKLabel* pageLabel = nullptr;              // child
    ZKSimpleButton* previousButton = nullptr;  // in popMenu
    ZKSimpleButton* nextButton = nullptr;      // in popMenu
};
