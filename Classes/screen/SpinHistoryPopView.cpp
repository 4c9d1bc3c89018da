// The recall pop-up: its layout, its rows and its paging.
#include "screen/SpinHistoryPopView.h"

#include "base/ZKSceneTools.h"
#include "core/GameScreenServices.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"

#include <cstdio>
#include <ctime>

namespace {

// Shows a fixed list of past spins one page at a time. Set-up copies the list, then creates the
// row container, the page label and both paging buttons, and only then calls showPage, which uses
// all of them. A click changes the page index first and then calls showPage, which empties the
// container, refills it through addRow and brings the label and buttons in line with the index.
constexpr const char* kBackground = "common/dlg_big.png";
constexpr const char* kFont = "main/hot_font.fnt";
constexpr int kTitleSize = 40;
constexpr int kTextSize = 26;
constexpr float kCell = 16.f;          // side of one symbol picture in a row's grid
constexpr float kRowHeight = 74.f;
// Y grows upwards, so the four row tops lie at 364, 290, 216 and 142; the last row ends at 68,
// above the paging controls at 38.
constexpr float kFirstRowTop = 364.f;
constexpr float kGridLeft = 64.f;
constexpr float kTextLeft = 190.f;
const eng::Vec2 kTitlePos{350.f, 452.f};
const eng::Vec2 kPagePos{350.f, 38.f};
const eng::Vec2 kPreviousPos{250.f, 38.f};
const eng::Vec2 kNextPos{450.f, 38.f};
const eng::Vec2 kCentred{0.5f, 0.5f};
const eng::Vec2 kLeftMiddle{0.f, 0.5f};

ZKLabel* addLabel(eng::Node* parent, const char* text, int size, const eng::Vec2& position, const eng::Vec2& anchor)
{
    ZKLabel* label = UIFactory::getInst()->createLabel(text, kFont, size, parent, position);
    label->setAnchorPoint(anchor);
    return label;
}

std::string coins(double value)
{
    char text[kNumberTextSize];
    formatGrouped(text, sizeof text, wholeCoins(value), ',', "");
    return text;
}

std::string clockTime(long long seconds)
{
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // localtime_r returns null for a time it cannot convert; the row then shows dashes.
    if (!localtime_r(&when, &parts)) return "--:--";
    char text[32];
    std::strftime(text, sizeof text, "%d %b %H:%M", &parts);
    return text;
}

} // namespace

SpinHistoryPopView* SpinHistoryPopView::showOnGameScreen()
{
    GameScreenServices* screen = GameScreenServices::current();
    // Tested before the allocation, so a missing screen or layer leaves no orphan node.
    if (!screen || !screen->getPopLayer()) return nullptr;
    auto* pop = new SpinHistoryPopView();
    pop->createView(EPopEffect::PopIn, true);
    screen->getPopLayer()->addChild(pop);
    pop->setPosition(ZKSceneTools::getMidPos(pop));
    return pop;
}

int SpinHistoryPopView::getPageCount() const
{
    const int count = static_cast<int>(spins.size());
    // Rounds up: 8 spins give 11 / 4 = 2 pages, 9 give 12 / 4 = 3. An empty list still counts as
    // one page, so the label reads "1 / 1".
    return count == 0 ? 1 : (count + kRowsPerPage - 1) / kRowsPerPage;
}

void SpinHistoryPopView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    addLabel(this, "LAST SPINS", kTitleSize, kTitlePos, kCentred);
    // Held as the view's own list, so the page count cannot change while the pop-up is open.
    spins = SpinJournal::recent(SpinJournal::kKeptSpins);
    // Rows get a node of their own so that showPage can clear them without removing the title,
    // label or buttons.
    rows = eng::Node::create();
    addChild(rows);
    pageLabel = addLabel(this, "", kTextSize, kPagePos, kCentred);
    UIFactory* factory = UIFactory::getInst();
    previousButton = factory->createSimpleButton("common/left.png", popMenu, kPreviousPos, kCentred);
    nextButton = factory->createSimpleButton("common/right.png", popMenu, kNextPos, kCentred);
    for (ZKSimpleButton* button : {previousButton, nextButton}) {
        button->setTarget(this, ENG_MENU_HANDLER(SpinHistoryPopView::onClick));
    }
    showPage();
}

void SpinHistoryPopView::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    // The bounds are tested here as well as in the buttons' enabled state, which keeps the index
    // between 0 and the last page.
    if (sender == previousButton && page > 0) {
        --page;
        showPage();
    } else if (sender == nextButton && page + 1 < getPageCount()) {
        ++page;
        showPage();
    }
}

void SpinHistoryPopView::showPage()
{
    rows->removeAllChildren();
    const size_t first = static_cast<size_t>(page * kRowsPerPage);
    // The last page may be short: with 6 spins, page index 1 draws entries 4 and 5 and stops.
    // Subtracting the first index starts each page at the top position again.
    for (size_t i = first; i < spins.size() && i < first + kRowsPerPage; ++i) {
        addRow(spins[i], kFirstRowTop - static_cast<float>(i - first) * kRowHeight);
    }
    if (spins.empty()) addLabel(rows, "No spins yet.", kTextSize, eng::Vec2(350.f, 260.f), kCentred);
    char text[32];
    std::snprintf(text, sizeof text, "%d / %d", page + 1, getPageCount());
    pageLabel->setString(text);
    previousButton->setEnabled(page > 0);
    nextButton->setEnabled(page + 1 < getPageCount());
}

void SpinHistoryPopView::addRow(const SSpinEntry& spin, float top)
{
    // The grid the spin ended on: its last decided step (after every cascade).
    if (!spin.steps.empty()) {
        const SSpinStep& step = spin.steps.back();
        // Centres the grid in the row's height: three symbol rows take 48 of 74, leaving 13 above
        // and below; four take 64, leaving 5.
        const float gridTop = top - (kRowHeight - static_cast<float>(step.rows) * kCell) / 2.f;
        for (int col = 0; col < step.cols; ++col) {
            for (int row = 0; row < step.rows; ++row) {
                // Cells are stored column by column: with three rows, column 2, row 1 is cell 7.
                const int symbol = step.grid[static_cast<size_t>(col * step.rows + row)];
                if (symbol == kSymbolEmpty) continue;
                char path[32];
                std::snprintf(path, sizeof path, "theme/%d/%d.png", spin.level, symbol);
                ZKImage* picture = UIFactory::getInst()->createImage(
                    path, rows,
                    eng::Vec2(kGridLeft + (static_cast<float>(col) + 0.5f) * kCell,
                              gridTop - (static_cast<float>(row) + 0.5f) * kCell));
                const float side = picture->getContentSize().width;
                // Fits the width to the cell, so a picture 64 wide is scaled by 0.25; a width of
                // zero is skipped to avoid dividing by it.
                if (side > 0.f) picture->setScale(kCell / side);
            }
        }
    }
    const std::string when = "Level " + std::to_string(spin.level) + "   " + clockTime(spin.time) +
                             (spin.freeSpin ? "   free spin" : "");
    addLabel(rows, when.c_str(), kTextSize, eng::Vec2(kTextLeft, top - 20.f), kLeftMiddle);
    std::string result = "Bet " + coins(spin.bet) + "   Win " + coins(spin.decidedWin());
    // Replaces the whole text, so it must come before the recovered note is appended, or that note
    // would be lost.
    if (spin.refunded) result = "Bet " + coins(spin.bet) + " given back";
    if (spin.recovered) result += "   (completed at start)";
    addLabel(rows, result.c_str(), kTextSize, eng::Vec2(kTextLeft, top - 52.f), kLeftMiddle);
}
