// SpinBtn: the spin button of the bottom bar. A tap calls its target (the bar, which asks
// the game screen to spin); holding it for 1.5 s switches it to auto-spin, in which the
// flow keeps spinning by itself, and the next touch that begins on it switches back.
// It is a sprite with its own touch handler (not a menu item) because the hold needs the
// moment the finger goes down, not only the tap.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

class SpinBtn : public eng::Sprite, public eng::TouchHandler {
public:
    static constexpr int kStateNormal = 0;
    static constexpr int kStateAutoSpin = 1;
    /// How long a press must last to start auto-spin.
    static constexpr float kHoldSeconds = 1.5f;
    /// Touch priority: after the pop-ups and menus, which use lower numbers.
    static constexpr int kTouchPriority = 0;

    /// Hands the button to the autorelease pool and shows it normal, enabled, not pressed.
    void createView();
    /// Who hears a tap: `callback` of `target` (not retained; the bar that holds the button).
    void setTarget(eng::Ref* target, eng::MenuHandler callback);
    /// A disabled button takes no touches; disabling also drops a hold in progress.
    void setEnable(bool enable);
    bool isEnable() const { return enabled; }
    /// Shows the normal picture again without leaving auto-spin.
    void setDefaultStyle();
    /// Auto-spin ends (the spins cannot be paid): the button is normal again, and a hold
    /// still running starts none.
    void endAutoSpin();
    /// kStateNormal or kStateAutoSpin.
    int getState() const { return state; }
    /// The hold timer ran out: auto-spin starts.
    void countHold(float dt);
    /// True while a touch that began on the button is down.
    bool isPressed() const { return pressed != 0; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(const eng::Touch& touch) override;
    void onTouchEnded(const eng::Touch& touch) override;
    /// A touch taken away by the system releases the button without a tap.
    void onTouchCancelled(const eng::Touch& touch) override;

private:
    bool isOnButton(const eng::Touch& touch) const;
    void showReleased();
    void cancelHold();

    int pressed = 0;
    eng::Ref* target = nullptr;            // not owned
    eng::MenuHandler callback = nullptr;
    int state = kStateNormal;
    bool enabled = true;
};
