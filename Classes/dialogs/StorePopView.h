// The coin store and the gem store. Six rows of one radio group (row 2 chosen at start) over
// the store's picture, which shows what each row sells, and a buy button. Buying only asks
// the host for the chosen row ("on_buy_coins" / "on_buy_gems" become the host messages
// "iap_buy_coins" / "iap_buy_gems"); the store stays open, and whatever the host credits
// later reaches the bars through "coin_changed" or "gems_changed".
//
// Ownership: a child of the screen's pop layer; closes itself with its close button.
#pragma once

#include "base/EventsManager.h"
#include "core/BasePopView.h"
#include "widgets/ZKRadioBtn.h"

class ZKSimpleButton;

class StorePopView : public BasePopView, public IEventsHandler {
public:
    static constexpr int kRowCount = 6;
    static constexpr int kStartRow = 2;

    /// Background with close button, the six rows, the buy button.
    void setupRequestView() override;
    /// The close button closes; the buy button asks the host for the chosen row.
    void onClick(eng::Ref* sender) override;
    /// A store acts on no event (the bars show what the host credits).
    void onEvent(const char* name, const SEventParameters* params) override;

    const ZKRadioBtnGroup& getRowGroup() const { return rowGroup; }
    ZKSimpleButton* getBuyButton() const { return buyButton; }

    /// What tells the two stores apart.
    struct SStoreKind {
        const char* background;
        const char* buyEvent;
        const char* buyLog; ///< printf format with the row index
    };

protected:
    explicit StorePopView(const SStoreKind& kind);

private:
    const SStoreKind& kind;
    ZKRadioBtnGroup rowGroup;            // the rows are in popMenu
    ZKSimpleButton* buyButton = nullptr; // in popMenu
};

class BuyCoinPopView final : public StorePopView {
public:
    BuyCoinPopView();
    /// Opens a coin store on the current screen (its pop layer), centred; null without a screen.
    static BuyCoinPopView* show();
};

class BuyGemPopView final : public StorePopView {
public:
    BuyGemPopView();
    /// Opens a gem store on the current screen (its pop layer), centred; null without a screen.
    static BuyGemPopView* show();
};
