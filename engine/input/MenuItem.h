// Menu items: the tappable children of a Menu. An item calls its target's handler (or a
// callback) with itself when a tap ends on it; it can be disabled, and shows pressed and
// released states through selected() / unselected(), which subclasses override.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

/// A member function of a target called with the tapped item.
using MenuHandler = void (Ref::*)(Ref* sender);
/// Turns `&Class::method` into a MenuHandler.
#define ENG_MENU_HANDLER(method) static_cast<::eng::MenuHandler>(&method)

class MenuItem : public Node {
public:
    /// An autoreleased item with no picture; `target` is not retained (it is usually an
    /// ancestor of the item, which outlives it).
    static MenuItem* create(Ref* target = nullptr, MenuHandler handler = nullptr);
    MenuItem();

    /// Sets who is called on a tap; either may be null.
    void setTarget(Ref* target, MenuHandler handler);
    /// A callback used instead of target and handler.
    void setCallback(std::function<void(Ref*)> callback) { callback_ = std::move(callback); }

    /// The finger went down on the item (or came back onto it).
    virtual void selected() { selected_ = true; }
    /// The finger left the item or lifted.
    virtual void unselected() { selected_ = false; }
    /// A tap ended on the item: calls the handler when enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    /// True when the design point `world` lies on the item's content box.
    bool containsWorldPoint(const Vec2& world) const;

private:
    Ref* target_ = nullptr;
    MenuHandler handler_ = nullptr;
    std::function<void(Ref*)> callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// An item drawn by up to three nodes: normal, pressed and disabled (the normal one
/// stands in for a missing one). Its content size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    /// Takes `normal`, `pressed`, `disabled` as children (the last two may be null).
    static MenuItemSprite* create(Node* normal, Node* pressed = nullptr, Node* disabled = nullptr,
                                  Ref* target = nullptr, MenuHandler handler = nullptr);
    /// The same from picture files ("" for none); null when the normal picture is missing.
    static MenuItemSprite* createWithFiles(const std::string& normal, const std::string& pressed = "",
                                           const std::string& disabled = "", Ref* target = nullptr,
                                           MenuHandler handler = nullptr);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    Node* getNormalImage() const { return normal_; }

private:
    void showState();

    Node* normal_ = nullptr;
    Node* pressed_ = nullptr;
    Node* disabled_ = nullptr;
};

/// An item cycling through sub-items (each tap shows the next one, then calls back).
class MenuItemToggle : public MenuItem {
public:
    /// Takes the items as its states (children); starts at index 0.
    static MenuItemToggle* create(std::initializer_list<MenuItem*> items, Ref* target = nullptr,
                                  MenuHandler handler = nullptr);

    void addSubItem(MenuItem* item);
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return index_; }
    MenuItem* getSelectedItem() const { return items_.empty() ? nullptr : items_[index_]; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> items_; // children, owned through the tree
    size_t index_ = 0;
};

} // namespace eng
