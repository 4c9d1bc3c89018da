// The event manager as the first handler of every event: the events that become host
// messages, the purchases that switch the ads off, and the rating prompt's states and
// dialogs. One table, searched in order; every other event passes through untouched.
#include "base/EventsManager.h"

#include "core/HostBridge.h"
#include "data/DataCenter.h"
#include "dialogs/RatePopView.h"

#include <cstring>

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

void ratePromptsOnTick(const SEventParameters* params)
{
    if (params) offerRatePrompts(params->value);
}

struct SOwnHandling {
    const char* name;
    void (*handle)(const SEventParameters* params);
};

constexpr SOwnHandling kOwnHandling[] = {
    {"active", thankYouDue},
    {"main_view_changed", thankYouDue},
    {"enter_main_menu", [](const SEventParameters*) { onEnterMainMenu(); }},
    {"on_tick", ratePromptsOnTick},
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

void CEventsManager::onEvent(const char* name, const SEventParameters* params)
{
    // Every event passes this table (a few per spin): the first letter rules out most rows
    // before a comparison is called.
    for (const SOwnHandling& own : kOwnHandling) {
        if (own.name[0] == name[0] && std::strcmp(own.name, name) == 0) {
            own.handle(params);
            return;
        }
    }
}
