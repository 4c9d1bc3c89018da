// Menu: a layer of MenuItems that is one targeted touch handler (swallowing) at its
// priority while it is in the running scene. A touch that begins on an enabled, visible
// item presses it; sliding off releases it, sliding onto another presses that one; lifting
// activates the item under the finger. The topmost item (last drawn) wins overlaps.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

#include <initializer_list>

namespace eng {

class MenuItem;

class Menu : public Layer, public TouchHandler {
public:
    /// Priority of ordinary menus; pop-ups use lower numbers to come first.
    static constexpr int kDefaultPriority = -128;

    /// An autoreleased menu at (0, 0) holding `items`.
    static Menu* create(std::initializer_list<MenuItem*> items = {});
    Menu();

    /// Changes the priority (re-registering when the menu is running).
    void setHandlerPriority(int priority);
    int getHandlerPriority() const { return priority_; }
    /// A disabled menu takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    ~Menu() override;

private:
    MenuItem* itemAt(const Vec2& world) const;
    void track(MenuItem* item);

    MenuItem* tracked_ = nullptr; // retained while a touch follows it
    int trackedTouch_ = -1;
    int priority_ = kDefaultPriority;
    bool enabled_ = true;
};

} // namespace eng
