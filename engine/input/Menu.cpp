// Menu touch tracking.
#include "engine/input/Menu.h"

#include "engine/input/MenuItem.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

// Follows one touch at a time over a layer's items and activates the item it ends on. Entering the
// scene registers the menu with the touch dispatcher, and leaving unregisters it. In between,
// began and moved events go through itemAt() to find the item and track() to switch the pressed
// one, holding a reference to it.
Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = autoreleased(new Menu());
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu()
{
    setPosition(0.f, 0.f);
}

Menu::~Menu()
{
    TouchDispatcher::instance().removeHandler(this);
    if (tracked_) tracked_->release();
}

void Menu::setHandlerPriority(int priority)
{
    priority_ = priority;
    // Registering again replaces the existing entry; a menu outside the scene just keeps the
    // number until onEnter().
    if (isRunning()) TouchDispatcher::instance().addTargetedHandler(this, priority_, true);
}

void Menu::onEnter()
{
    Layer::onEnter();
    TouchDispatcher::instance().addTargetedHandler(this, priority_, true);
}

void Menu::onExit()
{
    TouchDispatcher::instance().removeHandler(this);
    // Once unregistered, the menu never hears the touch end, so the press is undone here; a stale
    // trackedTouch_ would make onTouchBegan() refuse every later touch.
    track(nullptr);
    trackedTouch_ = -1;
    Layer::onExit();
}

MenuItem* Menu::itemAt(const Vec2& world) const
{
    const auto& children = getChildren();
    // Walks from the last child back, so the topmost item is found first; children that are not
    // menu items are skipped.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        MenuItem* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::track(MenuItem* item)
{
    // Moves within one item stop here, so selected() is not called again for each of them.
    if (tracked_ == item) return;
    if (tracked_) {
        tracked_->unselected();
        tracked_->release();
    }
    tracked_ = item;
    if (tracked_) {
        tracked_->retain();
        tracked_->selected();
    }
}

bool Menu::onTouchBegan(const Touch& touch)
{
    if (!enabled_ || trackedTouch_ != -1 || !isRunning()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    trackedTouch_ = touch.id;
    track(item);
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    if (touch.id != trackedTouch_) return;
    // Keep following the touch with nothing pressed while it is off every item.
    track(itemAt(touch.location));
}

void Menu::onTouchEnded(const Touch& touch)
{
    if (touch.id != trackedTouch_) return;
    trackedTouch_ = -1;
    MenuItem* item = tracked_;
    if (!item) return;
    // The reference taken by track() passes to the local variable and is released after
    // activation.
    tracked_ = nullptr;
    // The callback may remove the menu or the item; both stay alive until it returns.
    retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(const Touch& touch)
{
    if (touch.id != trackedTouch_) return;
    trackedTouch_ = -1;
    track(nullptr);
}

} // namespace eng
