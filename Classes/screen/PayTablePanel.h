// PayTablePanel: the level's pay table, page by page. The pages are the pictures
// "theme/<level>/pay1.png", "pay2.png" ... for as many as the level ships; the arrows page
// through them and stop at both ends (an arrow with no page beyond it is greyed), the back
// button closes the panel. Every page is drawn in the frame of the first.
//
// Ownership: opened by the top bar's PAY button onto the game screen's pop layer, modal and
// centred; a child of that layer until it closes itself.
#pragma once

#include "core/BasePopView.h"

#include <string>

class ZKImage;
class ZKSimpleButton;

class PayTablePanel : public BasePopView {
public:
    /// Page 1 as background, the back and arrow buttons; the first page shows.
    void setupRequestView() override;
    /// Back closes; the arrows page.
    void onClick(eng::Ref* sender) override;

    /// Shows page `page` (0-based) when its picture exists; otherwise nothing changes.
    void goPage(int page);
    void goNextPage() { goPage(currentPage + 1); }
    void goPrePage() { goPage(currentPage - 1); }
    /// Off the pop layer, freed at the end of the frame.
    void close();

    int getCurrentPage() const { return currentPage; }
    /// The picture of the page on show.
    ZKImage* getPageImage() const { return background; }
    ZKSimpleButton* getBackButton() const { return backButton; }
    ZKSimpleButton* getPrevButton() const { return prevButton; }
    ZKSimpleButton* getNextButton() const { return nextButton; }
    /// The picture of page `page` (0-based) of the current level.
    static std::string pagePicture(int page);

protected:
    /// The back key presses BACK, as the close button of other dialogs.
    ZKSimpleButton* backKeyButton() const override { return backButton; }

private:
    /// Whether the level has a picture for page `page`.
    static bool hasPage(int page);
    /// Greys the arrows that have no page beyond them.
    void refreshArrows();

    ZKSimpleButton* backButton = nullptr; // the three in popMenu
    ZKSimpleButton* prevButton = nullptr;
    ZKSimpleButton* nextButton = nullptr;
    int currentPage = 0;
};
