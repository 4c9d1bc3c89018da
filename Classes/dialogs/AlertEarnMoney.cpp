// The earned-coins alert's text and its one button.
#include "dialogs/AlertEarnMoney.h"

#include "data/DataCenter.h"
#include "data/ProfileValues.h"
#include "data/SettingsKeys.h"
#include "dialogs/MoreGamesPopView.h"
#include "dialogs/SiblingApps.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/base/Clock.h"
#include "engine/input/Menu.h"
#include "engine/store/SettingsStore.h"

#include <cstdio>

namespace {

constexpr const char* kBackground = "main/dig_sm.png";
constexpr const char* kFont = "Aria";
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kOrange{255, 150, 0};

// The alert's text and the payment in onClick both read the amount here, so they agree as long as
// the stored value does not change while the alert is up.
int earnedCoins()
{
    // The more-games panel stores its reward; a value past it is none the game wrote.
    return ProfileValues::readInt(SettingsKeys::kEarnCoins, 0, MoreGamesPopView::kPromotionReward,
                                  SettingsKeys::kEarnCoinsDefault, ProfileValues::EMissing::Expected);
}

// The position is worked out once, from the parent's size at the time of the call: in a parent 400
// high, a share of 0.85 gives y = 340. Resizing the parent afterwards would not move the line.
void addLine(eng::Node* parent, const char* text, int size, const eng::Color3B& colour, float heightShare)
{
    auto* label = new ZKLabel();
    label->createView(text, kFont, size);
    label->setColor(colour);
    const eng::Size box = parent->getContentSize();
    label->setPosition(box.width / 2.f, box.height * heightShare);
    parent->addChild(label);
}

} // namespace

bool AlertEarnMoney::m_IsShowing = false;

AlertEarnMoney::~AlertEarnMoney()
{
    m_IsShowing = false;
}

void AlertEarnMoney::setupRequestView()
{
    setBgAndCloseBtn(kBackground, true);
    // Must follow setBgAndCloseBtn, which leaves the button in closeButton. Hiding it leaves the
    // yes button as the way out, so the reward cannot be skipped by closing.
    closeButton->setVisible(false);
    m_IsShowing = true;

    addLine(this, "Thank You!", 35, kWhite, 0.85f);
    char earned[96];
    // The fixed text takes 39 characters and an int at most 11, so with the terminator the longest
    // result is 51 bytes and fits the 96.
    std::snprintf(earned, sizeof earned, "Congratulations,you have earned\n%d chips!", earnedCoins());
    addLine(this, earned, 25, kOrange, 0.6f);
    addLine(this, "Good Luck!", 35, kOrange, 0.35f);

    const eng::Size box = getContentSize();
    yesButton = UIFactory::getInst()->createSimpleButton("common/yes.png", popMenu, eng::Vec2(box.width / 2.f, box.height * 0.15f),
                                                         eng::Vec2(0.5f, 0.5f));
    yesButton->setScale(0.8f);
    yesButton->setTarget(this, ENG_MENU_HANDLER(AlertEarnMoney::onClick));
}

void AlertEarnMoney::onClick(eng::Ref* sender)
{
    if (sender != yesButton) return;
    {
        // The reward and the end of the promotion land together: a process killed meanwhile
        // neither loses the reward nor pays it twice.
        eng::SettingsStore& store = eng::SettingsStore::current();
        eng::SettingsStore::Transaction together(store);
        DataCenter::getInst()->getUserInfo()->addCoins(earnedCoins(), ECoinSource::Reward,
                                                       ECoinMeter::Promotions);
        // The note holds a catalogue key, while the time goes under that app's package, where
        // MoreGamesPopView::isNeedCheck looks for it. A key the catalogue does not know stores no
        // time, but the coins are still paid. The note is read here before it is cleared below.
        if (const SSiblingApp* app = findSiblingApp(store.getString(SettingsKeys::kExtraBonus).c_str())) {
            store.setInt(app->package, static_cast<int>(eng::Clock::now()));
        }
        store.setString(SettingsKeys::kExtraBonus, "");
    }
    // Comes last, after the transaction's scope has ended: leaving the parent can destroy the
    // alert, and the destructor then lowers m_IsShowing.
    removeFromParent();
}
