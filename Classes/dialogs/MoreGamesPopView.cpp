// The more-games panel's rows, the installed queries and the 7-day rule.
#include "dialogs/MoreGamesPopView.h"

#include "base/EventsManager.h"
#include "core/HostBridge.h"
#include "data/SettingsKeys.h"
#include "dialogs/SiblingApps.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"

#include "engine/base/Clock.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kBackground = "main/moregames.png";
constexpr const char* kTitleFont = "Aria";
constexpr int kTitleSize = 30;
const eng::Color3B kTitleColour{255, 150, 0};
constexpr float kFirstRowY = 350.f;
constexpr float kRowStep = 130.f;
constexpr float kIconX = 150.f;
constexpr float kTitleX = 450.f;
constexpr float kOpenStoreDelay = 0.02f;

// A key missing from the catalogue counts as not installed, so a caller that needs the app itself
// has to look it up and check it, as setupRequestView does.
bool installed(const char* key)
{
    const SSiblingApp* app = findSiblingApp(key);
    return app && isInstalledOnHost(app->package);
}

} // namespace

bool MoreGamesPopView::isVpInstalled()
{
    return installed("vp");
}

bool MoreGamesPopView::isCasinoInstalled()
{
    return installed("casino");
}

bool MoreGamesPopView::isSlotsInstalled()
{
    return installed("slots");
}

// AlertEarnMoney writes this time when its reward is taken. The default of -1 puts the last
// promotion far in the past, so an app never promoted passes. Exactly 604800 seconds is still too
// early, and a time ahead of the clock gives a negative difference, which keeps the app out. The
// long long keeps the subtraction from overflowing an int.
bool MoreGamesPopView::isNeedCheck(const char* package)
{
    const int promoted = eng::SettingsStore::current().getInt(package, SettingsKeys::kSiblingAppDefault);
    return static_cast<long long>(eng::Clock::now()) - promoted > kPromoteAgainSeconds;
}

void MoreGamesPopView::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    const std::pair<const char*, bool (*)()> candidates[] = {
        {"vp", isVpInstalled}, {"casino", isCasinoInstalled}, {"slots", isSlotsInstalled}};
    // Only a shown row moves y down, so skipped apps leave no gap: three rows stand at 350, 220
    // and 90, and if "vp" is skipped "casino" takes 350.
    float y = kFirstRowY;
    for (const auto& [key, isInstalled] : candidates) {
        const SSiblingApp* app = findSiblingApp(key);
        // The null check has to come first, because the package is read from app. The host is
        // asked before the stored time.
        if (!app || isInstalled() || !isNeedCheck(app->package)) continue;
        addRow(*app, y);
        y -= kRowStep;
    }
    // With no row there is nothing to earn, so the stored reward stays as it was. The flush writes
    // the raised one out now, before a tap can send the player to the store and leave the game in
    // the background.
    if (!rows.empty()) {
        eng::SettingsStore& store = eng::SettingsStore::current();
        store.setInt(SettingsKeys::kEarnCoins, kPromotionReward);
        store.flush();
    }
}

void MoreGamesPopView::addRow(const SSiblingApp& app, float y)
{
    UIFactory::getInst()->createImage(app.icon, this, eng::Vec2(kIconX, y));
    auto* title = new ZKLabel();
    title->createView(app.title, kTitleFont, kTitleSize);
    title->setColor(kTitleColour);
    title->setAnchorPoint(eng::Vec2(0.f, 0.f));
    title->setPosition(0.f, 0.f);

    eng::MenuItem* item = eng::MenuItem::create(this, ENG_MENU_HANDLER(MoreGamesPopView::onClick));
    // The item takes the title's size, so the text is what can be tapped; the icon is a separate
    // child of the panel and does not react.
    item->setContentSize(title->getContentSize());
    item->addChild(title);
    item->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    item->setPosition(kTitleX, y);
    // The catalogue is static: its key outlives every panel.
    item->setUserData(const_cast<char*>(app.key));
    popMenu->addChild(item);
    rows.push_back(item);
}

void MoreGamesPopView::onClick(eng::Ref* sender)
{
    // Finding the sender among the rows proves it is a MenuItem carrying a key, which the cast
    // below relies on. The close button is not in the list and goes straight to closing.
    if (std::find(rows.begin(), rows.end(), sender) != rows.end()) {
        SEventParameters params;
        params.setText(static_cast<const char*>(static_cast<eng::MenuItem*>(sender)->getUserData()));
        CEventsManager::getInst()->dispatchEvent("open_in_appstore", &params, kOpenStoreDelay);
    }
    removeFromParent();
}
