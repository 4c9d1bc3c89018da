// The rating prompt, the thank-you, and when the event manager opens them.
#include "dialogs/RatePopView.h"

#include "base/EventsManager.h"
#include "core/GameScreenServices.h"
#include "data/DataCenter.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/store/SettingsStore.h"

namespace {

constexpr const char* kYesImage = "common/yes.png";
constexpr const char* kNoImage = "common/NO.png";
constexpr float kOpenStoreDelay = 0.04f;
const eng::Vec2 kRateYesPos{180.f, 85.f};
const eng::Vec2 kRateNoPos{513.f, 85.f};
const eng::Vec2 kThanksYesPos{256.f, 63.f};
const eng::Vec2 kCoinSprayPos{578.f, 200.f};
const eng::Vec2 kCentred{0.5f, 0.5f};

UserInfo* user()
{
    return DataCenter::getInst()->getUserInfo();
}

// The event's value is the number of seconds on screen; an event without parameters offers
// nothing.
void ratePromptsOnTick(const SEventParameters* params)
{
    if (params) offerRatePrompts(params->value);
}

constexpr SOwnHandling kRatePromptHandling[] = {
    {"on_tick", ratePromptsOnTick},
};

ZKSimpleButton* addButton(BasePopView* pop, eng::Menu* menu, const char* image, const eng::Vec2& position)
{
    ZKSimpleButton* button = UIFactory::getInst()->createSimpleButton(image, menu, position, kCentred);
    // onClick is virtual, so naming the base method still reaches the override of whichever prompt
    // owns the button.
    button->setTarget(pop, ENG_MENU_HANDLER(BasePopView::onClick));
    return button;
}

} // namespace

bool RatePopView::m_shown = false;
bool RateFinishPopView::m_shown = false;

void RatePopView::setupRequestView()
{
    setBgAndCloseBtn("rate/rate.png", true);
    yesButton = addButton(this, popMenu, kYesImage, kRateYesPos);
    noButton = addButton(this, popMenu, kNoImage, kRateNoPos);
}

// Only yes is told apart; any other sender finishes the prompt for good, so closing it counts as a
// refusal.
void RatePopView::onClick(eng::Ref* sender)
{
    if (sender == yesButton) {
        SEventParameters params;
        params.setText("rate");
        CEventsManager::getInst()->dispatchEvent("open_in_appstore", &params, kOpenStoreDelay);
        // Agreed opens nothing by itself: offerRatePrompts waits for ThanksDue before it shows the
        // thank-you, so the reward does not follow at once.
        user()->setRateState(ERateState::Agreed);
    } else {
        user()->setRateState(ERateState::Finished);
    }
    removeFromParent();
}

void RateFinishPopView::setupRequestView()
{
    setBgAndCloseBtn("rate/rate2.png", false);
    yesButton = addButton(this, popMenu, kYesImage, kThanksYesPos);
}

void RateFinishPopView::onClick(eng::Ref* sender)
{
    if (sender != yesButton) return;
    {
        // Paid and finished together: a process killed meanwhile neither loses the coins nor
        // offers the thank-you again.
        eng::SettingsStore::Transaction together;
        user()->addCoins(kReward, ECoinSource::Gift);
        user()->setRateState(ERateState::Finished);
    }
    // Read before the dialog leaves its parent, since afterwards there would be none to ask. It
    // serves as the spray's layer when no game screen is current.
    eng::Node* layer = getParent();
    if (GameScreenServices* screen = GameScreenServices::current()) {
        // The coins were already credited in the transaction above; this only shows them flying
        // in.
        screen->addCoinEffect(kReward);
        layer = screen->getPopLayer();
    }
    // The dialog may be destroyed here, so the rest uses only the local layer and constants, no
    // members.
    removeFromParent();
    if (!layer) return;
    // The spray goes on the layer, not on the dialog, so it plays on after the dialog is gone and
    // then removes itself. If the effect cannot be created it is skipped; the reward does not
    // depend on it.
    if (eng::ParticleSystem* spray = eng::ParticleSystem::create("effect/penqian.plist")) {
        spray->setPosition(kCoinSprayPos);
        spray->setAutoRemoveOnFinish(true);
        layer->addChild(spray);
    }
}

// Clears only the flags of this process. The stored rate state stays, so a prompt comes back only
// if that state still calls for it.
void forgetRatePromptsShown()
{
    RatePopView::m_shown = false;
    RateFinishPopView::m_shown = false;
}

void addRatePromptHandling()
{
    CEventsManager::getInst()->addOwnHandling(kRatePromptHandling);
}

void offerRatePrompts(int secondsOnScreen)
{
    if (secondsOnScreen < 1) return;
    GameScreenServices* screen = GameScreenServices::current();
    if (!screen || !screen->getPopLayer()) return;
    // The state is stored with the profile, the flag lives only in the process. A prompt left open
    // keeps the state Due, and without the flag each later tick would open another one on top of
    // it.
    if (user()->getRateState() == ERateState::Due && !RatePopView::m_shown) {
        // Raised before the prompt is built, so a tick arriving during its setup cannot open a
        // second.
        RatePopView::m_shown = true;
        openPopUp<RatePopView>(screen->getPopLayer());
    }
    // A separate test rather than an else: the state is read again, and the thank-you has its own
    // flag, so both prompts can appear in one run, the rating first and the thank-you on a later
    // tick.
    if (user()->getRateState() == ERateState::ThanksDue && !RateFinishPopView::m_shown) {
        RateFinishPopView::m_shown = true;
        openPopUp<RateFinishPopView>(screen->getPopLayer());
    }
}
