// Menu item behaviour: tap callbacks, pressed and disabled looks, toggles.
#include "engine/input/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace eng {

// Implements a tappable node and two variants of it: one that switches between pictures and one
// that cycles through sub-items. A menu drives them through selected(), unselected() and
// activate(). The variants override these, call the base version to keep its flags or run its
// callback, and then update what is shown. Pictures and sub-items are children in the node tree,
// and the variants keep plain pointers to them.
MenuItem* MenuItem::create(Ref* target, MenuHandler handler)
{
    MenuItem* item = autoreleased(new MenuItem());
    item->setTarget(target, handler);
    return item;
}

MenuItem::MenuItem() = default;

void MenuItem::setTarget(Ref* target, MenuHandler handler)
{
    target_ = target;
    handler_ = handler;
}

void MenuItem::activate()
{
    if (!enabled_) return;
    // A callback takes precedence; target and handler are used only when none is set, and only
    // when both are non-null.
    if (callback_) {
        callback_(this);
    } else if (target_ && handler_) {
        (target_->*handler_)(this);
    }
}

bool MenuItem::containsWorldPoint(const Vec2& world) const
{
    // The point is moved into the item's own space, where the content box starts at (0, 0)
    // whatever the item's position in its parent.
    const Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(local);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* pressed, Node* disabled, Ref* target,
                                       MenuHandler handler)
{
    MenuItemSprite* item = autoreleased(new MenuItemSprite());
    item->setTarget(target, handler);
    Node* images[3] = {normal, pressed, disabled};
    Node** slots[3] = {&item->normal_, &item->pressed_, &item->disabled_};
    for (int i = 0; i < 3; ++i) {
        if (!images[i]) continue;
        // Anchor and position both at the origin line up the lower-left corners, so the pictures
        // replace each other without shifting.
        images[i]->setAnchorPoint(Vec2(0.f, 0.f));
        images[i]->setPosition(0.f, 0.f);
        item->addChild(images[i]);
        *slots[i] = images[i];
    }
    if (normal) item->setContentSize(normal->getContentSize());
    // All pictures were just added as children; this hides the ones that do not match the current
    // state.
    item->showState();
    return item;
}

MenuItemSprite* MenuItemSprite::createWithFiles(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled, Ref* target, MenuHandler handler)
{
    Sprite* normalImage = Sprite::create(normal);
    // Only the normal picture is required. A null pressed or disabled picture is skipped by
    // create(), and the normal one is shown in its place.
    if (!normalImage) return nullptr;
    Sprite* pressedImage = pressed.empty() ? nullptr : Sprite::create(pressed);
    Sprite* disabledImage = disabled.empty() ? nullptr : Sprite::create(disabled);
    return create(normalImage, pressedImage, disabledImage, target, handler);
}

void MenuItemSprite::showState()
{
    Node* shown = normal_;
    // Disabled wins over pressed: a disabled item with no disabled picture shows the normal one,
    // even while it is selected.
    if (!isEnabled() && disabled_) shown = disabled_;
    else if (isEnabled() && isSelected() && pressed_) shown = pressed_;
    for (Node* image : {normal_, pressed_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showState();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showState();
}

// ---- MenuItemToggle ----

MenuItemToggle* MenuItemToggle::create(std::initializer_list<MenuItem*> items, Ref* target, MenuHandler handler)
{
    MenuItemToggle* toggle = autoreleased(new MenuItemToggle());
    toggle->setTarget(target, handler);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (!item) return;
    item->setAnchorPoint(Vec2(0.f, 0.f));
    item->setPosition(0.f, 0.f);
    addChild(item);
    items_.push_back(item);
    // Selecting the current index again hides the newcomer, unless it is the first item, which
    // becomes the visible one and sets the content size.
    setSelectedIndex(index_);
}

void MenuItemToggle::setSelectedIndex(size_t index)
{
    if (items_.empty()) return;
    // An index past the end falls back to 0: with three items, 5 selects the first.
    index_ = index < items_.size() ? index : 0;
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->setVisible(i == index_);
    // The toggle takes the size of the visible item, so the tappable box changes with the state.
    setContentSize(items_[index_]->getContentSize());
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::activate()
{
    if (!isEnabled()) return;
    // The state advances before the callback runs, so a handler reading getSelectedIndex() sees
    // the new one. With two items, index 1 becomes (1 + 1) % 2 = 0. The menu calls unselected()
    // before this, while the pressed sub-item is still the current one.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Sub-items follow the toggle so that each can show its own disabled look, hidden ones
    // included.
    for (MenuItem* item : items_) item->setEnabled(enabled);
}

} // namespace eng
