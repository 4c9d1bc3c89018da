// The free-spin bar: background picture and the two digit labels.
#include "bonus/FreeSpinGameView.h"

#include "bonus/FreeSpinGame.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"

namespace {

constexpr const char* kBackground = "common/free_spins.png";
constexpr const char* kDigits = "main/number.png";
constexpr float kDigitWidth = 20.f;
constexpr float kDigitHeight = 25.f;
const eng::Vec2 kTimesPos{466.f, 23.f};
const eng::Vec2 kTotalPos{928.f, 22.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

} // namespace

void FreeSpinGameView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, false);
    UIFactory* factory = UIFactory::getInst();
    timesNumber = factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasPlain, kTimesPos, kCentred);
    totalNumber = factory->createAtlasNumber(kDigits, kDigitWidth, kDigitHeight, this, EAtlasComma, kTotalPos, kCentred);
    // Comes last because it writes to both labels just made.
    resetView();
}

void FreeSpinGameView::resetView()
{
    // The spins the run has: on a falling level the first spin is counted only once it is
    // over, so a fixed number here would be read all through that spin.
    setFreeSpinTimes(FreeSpinGame::getInst()->getFreeSpinTimes());
    setTotalWin(0);
}

void FreeSpinGameView::setFreeSpinTimes(int times)
{
    timesNumber->immediatelySetValue(times);
}

void FreeSpinGameView::setTotalWin(int win)
{
    totalNumber->immediatelySetValue(win);
}

void FreeSpinGameView::onHide()
{
    // The bar stays in the tree, hidden, so the next run can slide the same node in again.
    setVisible(false);
}

