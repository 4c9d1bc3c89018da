// MainMenuHourBonus: the hour bonus as the player sees it, a small plate that counts down
// the time left or, once the hour is over, shows the collect button. The game screen puts
// one at (568, 605) in its top bar, the level map one at (371, 0); both go through
// HourBonus, so a bonus collected on one shows its countdown on the other.
//
// The countdown runs on game time (the label's roll and a one-shot timer); whenever the
// device clock may have moved without the game (creation, a return from the background,
// which the widget hears itself as "foreground"), it is set again from the engine's clock.
//
// Ownership: `new`, then createView() hands it to the autorelease pool; the screen that adds
// it owns it.
#pragma once

#include "base/EventsManager.h"

#include "engine/scene/Layer.h"

class TimeLabelAtlas;
class ZKSimpleButton;

namespace eng {
class Menu;
} // namespace eng

class MainMenuHourBonus : public eng::Layer, public IEventsHandler {
public:
    /// Where the game screen and the level map place the widget.
    static constexpr float kGameScreenX = 568.f;
    static constexpr float kGameScreenY = 605.f;
    static constexpr float kMapX = 371.f;
    static constexpr float kMapY = 0.f;

    MainMenuHourBonus();

    /// Builds the plate, the countdown and the collect button, then shows the time left.
    void createView();
    /// A full hour on the countdown.
    void refreshView();
    /// The countdown from the stored start and the engine's clock.
    void refreshTime();
    /// The countdown from the stored start at `now` (seconds since 1970).
    void executeTime(int now);
    /// Counts `seconds` down; under 1 the bonus is collectable at once.
    void setRemainTime(int seconds);
    /// The hour is over: the collect button replaces the countdown.
    void onTimeOver(float interval);
    /// The collect button: the gift is paid if it is due, and the next hour starts.
    void onClick(eng::Ref* sender);
    /// "foreground" sets the countdown again from the clock, and so does "hour_bonus_coins"
    /// (a bonus collected on another widget).
    void onEvent(const char* name, const SEventParameters* params) override;
    /// Where the collect button is served: a dialog that holds the widget puts it in its own
    /// touch band.
    void setTouchPriority(int priority);

    ZKSimpleButton* getCollectButton() const { return collectButton; }
    TimeLabelAtlas* getTimeLabel() const { return timeLabel; }

protected:
    ~MainMenuHourBonus() override = default;

private:
    eng::Menu* menu = nullptr;               // child
    ZKSimpleButton* collectButton = nullptr; // in menu
    TimeLabelAtlas* timeLabel = nullptr;     // child
};
