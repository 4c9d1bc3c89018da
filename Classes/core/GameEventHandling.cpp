// The game's first handling of every event: the events that become host messages, the
// purchases that switch the ads off, and the rating prompt's thank-you becoming due. One
// table, searched in order; every other event passes through untouched.
#include "core/GameEventHandling.h"

#include "base/EventsManager.h"
#include "core/HostBridge.h"
#include "data/DataCenter.h"

namespace {

UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

int valueOf(const SEventParameters* params)
{
    return params ? params->value : 0;
}

// The player agreed to rate and has since come back to the game (or changed screens):
// the thank-you is due.
void thankYouDue(const SEventParameters*)
{
    if (user()->getRateState() == ERateState::Agreed) user()->setRateState(ERateState::ThanksDue);
}

void purchaseSucceeded(const SEventParameters*)
{
    user()->setNeedShowAds(-1);
}

constexpr SOwnHandling kOwnHandling[] = {
    {"active", thankYouDue},
    {"main_view_changed", thankYouDue},
    {"enter_main_menu", [](const SEventParameters*) { onEnterMainMenu(); }},
    {"show_inter_ads", [](const SEventParameters*) { onShowInterAds(); }},
    {"on_buy_coins", [](const SEventParameters* params) { onBuyCoins(valueOf(params)); }},
    {"on_buy_gems", [](const SEventParameters* params) { onBuyGems(valueOf(params)); }},
    {"open_in_appstore", [](const SEventParameters* params) { onOpenInMarketClient(params ? params->text : ""); }},
    {"on_send_feedback", [](const SEventParameters*) { onSendFeedback(); }},
    {"on_send_email", [](const SEventParameters*) { onSendEMail(); }},
    {"buy_coins_successed", purchaseSucceeded},
    {"buy_gems_successed", purchaseSucceeded},
};

} // namespace

void addGameEventHandling()
{
    CEventsManager::getInst()->addOwnHandling(kOwnHandling);
}
