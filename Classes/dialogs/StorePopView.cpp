// The two stores' layout and their buy button.
#include "dialogs/StorePopView.h"

#include "base/PlayCounters.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/base/Log.h"
#include "engine/input/Menu.h"

namespace {

// Lays out the dialog that both stores share and turns a press of its buy button into an event
// carrying the chosen row. The subclasses differ only in the SStoreKind they hand to the base
// constructor, which supplies the background, the event name and the log text. Between building
// the rows and buying, the choice lives in the radio group, so the buy step reads it there and not
// from the buttons.
constexpr const char* kRowImage = "store/single1.png";
constexpr const char* kChosenRowImage = "store/single2.png";
constexpr const char* kBuyImage = "store/taphere.png";
constexpr float kRowX = 37.f;
// Heights of rows 0 to 5, 55 apart; row 2, chosen at the start, sits at 262. Raising kRowCount
// without adding entries would leave the new rows at 0.
constexpr float kRowsY[StorePopView::kRowCount] = {372.f, 317.f, 262.f, 207.f, 152.f, 97.f};
// Every row takes touches across the whole store, not only on its picture.
constexpr float kRowTouchWidth = 800.f;
constexpr float kBuyDelay = 0.02f;
const eng::Vec2 kBuyPos{393.f, 39.f};

// A store keeps only a reference to its kind, so both must outlive every dialog, which static
// storage ensures. The log text has to hold exactly one %d for the row.
const StorePopView::SStoreKind kCoinStore{"store/add_coins.png", "on_buy_coins", "Buy coin index is %d"};
const StorePopView::SStoreKind kGemStore{"store/add_gems.png", "on_buy_gems", "Buy gem index is %d"};

} // namespace

StorePopView::StorePopView(const SStoreKind& storeKind)
    : IEventsHandler(true)
    , kind(storeKind)
{
}

void StorePopView::setupRequestView()
{
    setBgAndCloseBtn(kind.background, true);
    for (int row = 0; row < kRowCount; ++row) {
        auto* button = new ZKRadioBtn();
        button->createView(kRowImage, kChosenRowImage, &rowGroup, nullptr, nullptr);
        button->setAnchorPoint(eng::Vec2(0.f, 0.5f));
        // The height is the one the button already has after createView, so this has to follow
        // that call; only the width is replaced.
        button->setContentSize(eng::Size(kRowTouchWidth, button->getContentSize().height));
        button->setPosition(kRowX, kRowsY[row]);
        popMenu->addChild(button);
    }
    // Has to follow the loop, since the row it selects does not exist before.
    rowGroup.setSltByIndex(kStartRow);
    buyButton = UIFactory::getInst()->createSimpleButton(kBuyImage, popMenu, kBuyPos, eng::Vec2(0.5f, 0.5f));
    buyButton->setTarget(this, ENG_MENU_HANDLER(StorePopView::onClick));
    PlayCounters::getInst()->note(EPlayedFeature::StoreOpened);
}

void StorePopView::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    if (sender != buyButton) return;
    const int row = rowGroup.getSltIndex();
    ENG_LOG(kind.buyLog, row);
    SEventParameters params;
    params.value = row;
    CEventsManager::getInst()->dispatchEvent(kind.buyEvent, &params, kBuyDelay);
}

void StorePopView::onEvent(const char*, const SEventParameters*) {}

BuyCoinPopView::BuyCoinPopView()
    : StorePopView(kCoinStore)
{
}

BuyCoinPopView* BuyCoinPopView::show()
{
    return openPopUp<BuyCoinPopView>(currentScreenLayer());
}

BuyGemPopView::BuyGemPopView()
    : StorePopView(kGemStore)
{
}

BuyGemPopView* BuyGemPopView::show()
{
    return openPopUp<BuyGemPopView>(currentScreenLayer());
}
