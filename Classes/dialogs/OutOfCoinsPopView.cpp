// The out-of-coins dialog: its layout, the lower bet it offers and its three ways on.
#include "dialogs/OutOfCoinsPopView.h"

#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "dialogs/MainMenuHourBonus.h"
#include "dialogs/StorePopView.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKNumberFormat.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kBackground = "store/out_of_coins.png";
constexpr const char* kStoreImage = "store/coin_store.png";
constexpr const char* kLowerBetImage = "store/lower_bet.png";
constexpr const char* kFont = "main/big_font.fnt";
constexpr int kMessageSize = 26;
constexpr float kMessageWidth = 560.f;
constexpr int kBetCaptionSize = 32;
const eng::Vec2 kMessagePos{320.f, 318.f};
const eng::Vec2 kHourBonusPos{320.f, 195.f};
const eng::Vec2 kLowerBetPos{175.f, 72.f};
const eng::Vec2 kStorePos{465.f, 72.f};
const eng::Vec2 kStoreAlonePos{320.f, 72.f};
const eng::Vec2 kCentre{0.5f, 0.5f};

LevelData* level()
{
    return DataCenter::getInst()->getLevelData();
}

} // namespace

OutOfCoinsPopView* OutOfCoinsPopView::openOn(GameScreenServices& screen)
{
    eng::Node* layer = screen.getPopLayer();
    if (!layer) return nullptr;
    // The cast makes sure that the node under this tag really is this dialog; some other node with
    // the same number is not returned as one.
    if (auto* open = dynamic_cast<OutOfCoinsPopView*>(layer->getChildByTag(kTag))) return open;
    auto* dialog = new OutOfCoinsPopView(screen);
    dialog->showOn(layer);
    dialog->setTag(kTag);
    return dialog;
}

// Searches downwards from just below the chosen bet and takes the first that fits; a bet equal to
// the coins still fits. With bets of 100, 200, 500, 1000 and 2000, index 4 chosen and 600 coins,
// index 3 fails and index 2 is returned. With index 0 chosen the loop never runs and the result is
// -1.
int OutOfCoinsPopView::affordableLowerBet(double coins)
{
    for (int index = level()->getBetIndex() - 1; index >= 0; --index) {
        if (static_cast<double>(level()->getBetByIndex(index)) <= coins) return index;
    }
    return -1;
}

OutOfCoinsPopView::OutOfCoinsPopView(GameScreenServices& gameScreen)
    : IEventsHandler(true)
    , screen(gameScreen)
{
}

void OutOfCoinsPopView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    // Read once, so the balance in the text and the bet offered below rest on the same amount.
    const double coins = DataCenter::getInst()->getUserInfo()->getCoins();
    char have[kNumberTextSize];
    formatGrouped(have, sizeof have, wholeCoins(coins), ',', "");
    const std::string balance = "A spin costs " + coinText(level()->getBet()) + "; you have " + have + ".";
    UIFactory* factory = UIFactory::getInst();
    message = factory->createLabel(balance.c_str(), kFont, kMessageSize, this, kMessagePos);
    message->setWidth(kMessageWidth);
    message->setAlignment(eng::TextAlignment::Center);

    hourBonus = new MainMenuHourBonus();
    hourBonus->createView();
    // Has to happen in the same frame as createView, which leaves the widget to the autorelease
    // pool; being a child is what keeps it alive.
    addChild(hourBonus);
    hourBonus->setPosition(kHourBonusPos);

    // The index is fixed when the dialog is built, and onClick sets exactly this one. It also
    // places the store button: at x 465 beside the lower bet, or centred at 320 when there is
    // none.
    lowerBet = affordableLowerBet(coins);
    storeButton = factory->createSimpleButton(kStoreImage, popMenu, lowerBet < 0 ? kStoreAlonePos : kStorePos, kCentre);
    storeButton->setTarget(this, ENG_MENU_HANDLER(OutOfCoinsPopView::onClick));
    // Everything both cases need is built above this line. Returning here leaves lowerBetButton
    // null, which its getter and onClick allow for.
    if (lowerBet < 0) return;
    lowerBetButton = factory->createSimpleButton(kLowerBetImage, popMenu, kLowerBetPos, kCentre);
    lowerBetButton->setTarget(this, ENG_MENU_HANDLER(OutOfCoinsPopView::onClick));
    const eng::Size plate = lowerBetButton->getContentSize();
    char amount[kNumberTextSize];
    formatGrouped(amount, sizeof amount, wholeCoins(level()->getBetByIndex(lowerBet)), ',', "BET ");
    // The caption is a child of the button, so its position is counted from the button's own
    // corner and it moves along with the button.
    factory->createLabel(amount, kFont, kBetCaptionSize, lowerBetButton, eng::Vec2(plate.width / 2.f, plate.height / 2.f));
}

void OutOfCoinsPopView::onClick(eng::Ref* sender)
{
    BasePopView::onClick(sender);
    // The second test matters when no lower bet was offered: the button is then null, and a null
    // sender would otherwise match it and set the bet index to -1.
    if (sender == lowerBetButton && lowerBetButton) {
        level()->setBetIndex(lowerBet);
        // Follows setBetIndex, so that the bar picks up the new bet.
        screen.refreshTotalBet();
        close();
    } else if (sender == storeButton) {
        close();
        BuyCoinPopView::show();
    }
}

void OutOfCoinsPopView::onEvent(const char* name, const SEventParameters* /*params*/)
{
    // A dialog that has closed lives on to the end of the frame and may still hear the event;
    // without a parent there is nothing left to close.
    if (std::strcmp(name, "hour_bonus_coins") == 0 && getParent()) close();
}

void OutOfCoinsPopView::onTouchLevelChanged()
{
    // The widget's button sits in a menu of its own, which popMenu's priority does not reach. The
    // check covers a change of level before setupRequestView has built the widget.
    if (hourBonus) hourBonus->setTouchPriority(inTouchBand(kButtonsPriority));
}

void OutOfCoinsPopView::close()
{
    // Kept alive to the end of the frame: a button of the dialog is still calling back.
    retain();
    // Balances the retain above, but only when the pool is emptied. Both must come before
    // removeFromParent, which may drop the last other reference while onClick or onEvent is still
    // running.
    autorelease();
    removeFromParent();
}
