// SpinBtn: press, hold timer, release and the switch between normal and auto-spin.
#include "screen/SpinBtn.h"

#include "screen/CurrentGameScreen.h"
#include "widgets/ZKAudioTools.h"

#include "engine/input/TouchDispatcher.h"

namespace {

// Turns touches on one sprite into a tap or a switch of spin mode. A press in the normal state
// starts the hold timer, and countHold switches to auto-spin if it runs out; a press during
// auto-spin switches back at once and starts no timer. Release and cancellation both end the hold,
// but only a release on the enabled button calls the target. The screen is told of mode changes
// directly.
constexpr const char* kNormalImage = "common/spin.png";
constexpr const char* kAutoSpinImage = "common/autospin.png";
constexpr const char* kAutoSpinSound = "audio/freespin_mode.mp3";
constexpr const char* kHoldTimer = "spin_hold";
constexpr eng::Color3B kPressedColor{127, 127, 127};
constexpr eng::Color3B kReleasedColor{255, 255, 255};

} // namespace

void SpinBtn::createView()
{
    autorelease();
    initWithFile(kNormalImage);
    state = kStateNormal;
    enabled = true;
    pressed = 0;
}

void SpinBtn::setTarget(eng::Ref* newTarget, eng::MenuHandler newCallback)
{
    target = newTarget;
    callback = newCallback;
}

void SpinBtn::setEnable(bool enable)
{
    enabled = enable;
    if (!enable) cancelHold();
}

void SpinBtn::setDefaultStyle()
{
    initWithFile(kNormalImage);
}

void SpinBtn::endAutoSpin()
{
    // Comes before the state check because a hold runs while the state is still normal; left
    // running, it would start auto-spin right after it was ended.
    cancelHold();
    if (state != kStateAutoSpin) return;
    state = kStateNormal;
    initWithFile(kNormalImage);
    if (GameMainView* screen = currentGameScreen()) screen->stopAutoSpinMode();
}

// The finger is still down here, so lifting it on the enabled button also calls the target, with
// getState() already kStateAutoSpin.
void SpinBtn::countHold(float /*dt*/)
{
    initWithFile(kAutoSpinImage);
    state = kStateAutoSpin;
    if (GameMainView* screen = currentGameScreen()) screen->startAutoSpinMode();
    ZKAudioTools::getInst()->addPlayEffect(kAutoSpinSound);
}

void SpinBtn::onEnter()
{
    Sprite::onEnter();
    eng::TouchDispatcher::instance().addTargetedHandler(this, kTouchPriority, true);
}

void SpinBtn::onExit()
{
    // Paired with onEnter, so the dispatcher knows the button only while it is on stage.
    eng::TouchDispatcher::instance().removeHandler(this);
    Sprite::onExit();
}

bool SpinBtn::onTouchBegan(const eng::Touch& touch)
{
    if (!enabled || !isOnButton(touch)) return false;
    pressed = 1;
    setColor(kPressedColor);
    if (state == kStateNormal) {
        scheduleOnce(kHoldTimer, [this](float dt) { countHold(dt); }, kHoldSeconds);
    } else {
        state = kStateNormal;
        initWithFile(kNormalImage);
        if (GameMainView* screen = currentGameScreen()) screen->stopAutoSpinMode();
    }
    return true;
}

void SpinBtn::onTouchEnded(const eng::Touch& touch)
{
    if (!pressed) return;
    // The button turns white again even when it was disabled meanwhile, so it never stays
    // grey. Lifting the finger always ends the hold, off the button too: auto-spin never
    // starts after the player let go.
    showReleased();
    cancelHold();
    if (!enabled || !isOnButton(touch)) return;
    if (target && callback) (target->*callback)(this);
}

void SpinBtn::onTouchCancelled(const eng::Touch& /*touch*/)
{
    if (!pressed) return;
    showReleased();
    cancelHold();
}

bool SpinBtn::isOnButton(const eng::Touch& touch) const
{
    const eng::Node* parent = getParent();
    // getBoundingBox is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the button's own.
    const eng::Vec2 local = parent ? parent->convertToNodeSpace(touch.location) : touch.location;
    return getBoundingBox().containsPoint(local);
}

void SpinBtn::showReleased()
{
    pressed = 0;
    setColor(kReleasedColor);
}

void SpinBtn::cancelHold()
{
    // Also called when no hold is running, as after a touch that ended auto-spin.
    unschedule(kHoldTimer);
}
