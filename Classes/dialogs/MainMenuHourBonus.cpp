// The hour-bonus widget: its layout, the countdown and the collect button.
#include "dialogs/MainMenuHourBonus.h"

#include "dialogs/HourBonus.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKAtlasNumber.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/base/Clock.h"
#include "engine/input/Menu.h"

#include <cstring>

namespace {

constexpr const char* kPlate = "main/collect_bonus.png";
constexpr const char* kCollectImage = "main/btn_collect_bonus.png";
constexpr const char* kDigits = "main/time_number.png";
constexpr float kDigitWidth = 11.f;
constexpr float kDigitHeight = 17.f;
constexpr unsigned kDigitStart = '0';
constexpr float kLabelScale = 1.5f;
constexpr const char* kTimeOverKey = "hour_bonus_over";

const eng::Vec2 kCentre(0.5f, 0.5f);
const eng::Vec2 kOrigin(0.f, 0.f);

int clockNow()
{
    return static_cast<int>(eng::Clock::now());
}

} // namespace

MainMenuHourBonus::MainMenuHourBonus()
    : IEventsHandler(true)
{
}

void MainMenuHourBonus::createView()
{
    // After this the widget survives the current frame only if something retains it, so the caller
    // has to add it to a parent before the frame ends.
    autorelease();
    UIFactory* factory = UIFactory::getInst();
    factory->createImage(kPlate, this, kOrigin);
    menu = eng::Menu::create();
    menu->setPosition(kOrigin);
    addChild(menu);

    timeLabel = new TimeLabelAtlas();
    timeLabel->createView(kDigits, kDigitWidth, kDigitHeight, kDigitStart, HourBonus::kHourSeconds);
    timeLabel->setAnchorPoint(kCentre);
    timeLabel->setPosition(kOrigin);
    timeLabel->setScale(kLabelScale);
    addChild(timeLabel);

    collectButton = factory->createSimpleButton(kCollectImage, menu, kOrigin, kCentre);
    collectButton->setTarget(this, ENG_MENU_HANDLER(MainMenuHourBonus::onClick));

    // The full hour is replaced at once by the stored one: with 1200 seconds left, the label ends
    // at 1200 and the timer just set for 3600 is cancelled.
    refreshView();
    refreshTime();
}

void MainMenuHourBonus::refreshView()
{
    setRemainTime(HourBonus::kHourSeconds);
}

void MainMenuHourBonus::refreshTime()
{
    executeTime(clockNow());
}

void MainMenuHourBonus::executeTime(int now)
{
    // Asking can also write: with no start stored, or one after `now`, HourBonus starts a new hour
    // at `now`. Otherwise a start of 1000 and a `now` of 3400 give 1000 - 3400 + 3600 = 1200
    // seconds.
    setRemainTime(HourBonus::remainingSeconds(now));
}

void MainMenuHourBonus::setRemainTime(int seconds)
{
    if (seconds < 1) {
        onTimeOver(0.f);
        return;
    }
    timeLabel->immediatelySetValue(seconds);
    // The roll to zero lasts as many seconds as it has to count, so the label falls by one a
    // second and reaches zero when the timer below fires.
    timeLabel->setValueEffect(0.0, static_cast<float>(seconds));
    // One key serves every countdown, and the old timer goes first. Otherwise a timer set for 1200
    // seconds could show the collect button in the middle of a fresh hour.
    unschedule(kTimeOverKey);
    scheduleOnce(kTimeOverKey, [this](float interval) { onTimeOver(interval); }, static_cast<float>(seconds));
    collectButton->setVisible(false);
    timeLabel->setVisible(true);
}

// Reached from the timer or straight from setRemainTime when nothing is left. It only swaps label
// and button; whether the gift is really due is asked again in HourBonus::collect.
void MainMenuHourBonus::onTimeOver(float /*interval*/)
{
    // A refresh that finds the hour over must not leave an earlier countdown running.
    unschedule(kTimeOverKey);
    timeLabel->immediatelySetValue(0.0);
    timeLabel->setVisible(false);
    collectButton->setVisible(true);
}

void MainMenuHourBonus::onClick(eng::Ref* sender)
{
    if (sender != collectButton) return;
    const double coins = HourBonus::collect(clockNow());
    if (coins > 0.0) {
        SEventParameters params;
        params.value = wholeCoins32(coins);
        // A listener may take this widget off the screen: OutOfCoinsPopView closes on this event.
        // It keeps itself, and so its children, alive to the end of the frame, which the refreshes
        // after this call depend on.
        CEventsManager::getInst()->dispatchEvent("hour_bonus_coins", &params);
        refreshView();
    }
    // Paid or not (the clock may have gone back since the button showed), the widget shows
    // what the stored hour says.
    refreshTime();
}

void MainMenuHourBonus::onEvent(const char* name, const SEventParameters* /*params*/)
{
    if (std::strcmp(name, "foreground") == 0 || std::strcmp(name, "hour_bonus_coins") == 0) refreshTime();
}

void MainMenuHourBonus::setTouchPriority(int priority)
{
    // The button is served through the widget's own menu, so that menu's priority is the one to
    // change, not the layer's.
    menu->setHandlerPriority(priority);
}
