// The base of every pop-up: a layer with its own button menu, a shield that (when modal)
// dims the whole screen and swallows every touch outside the pop-up's buttons, an optional
// background with a close button, and the pop-in entrance.
//
// Touch priorities: the pop-up's buttons (popMenu) are served first, then its shield, then
// any ordinary menu of the screen beneath. A pop-up is placed by its bottom-left corner.
#pragma once

#include "core/BaseView.h"

#include <cstdint>

class ZKImage;
class ZKSimpleButton;

namespace eng {
class Menu;
class MenuItem;
} // namespace eng

/// How a pop-up enters the scene.
enum class EPopEffect : int {
    PopIn = 0, ///< grows from half size past full size and settles (what every pop-up uses)
    None = 1,  ///< appears as it is
};

class BasePopView : public BaseView {
public:
    static constexpr int kButtonsPriority = -301;
    static constexpr int kShieldPriority = -300;
    /// Opacity of the black veil behind a modal pop-up.
    static constexpr uint8_t kShieldOpacity = 200;

    /// Z order of a pop-up above whatever else its parent holds.
    static constexpr int kZOrder = 10;

    /// Builds the frame (button menu, shield, veil when modal), then the subclass's children.
    void createView(EPopEffect effect, bool modal);
    /// Builds the pop-up as every dialog is built (pop-in, modal) and shows it on `parent`,
    /// centred on the screen, above the parent's other children.
    void showOn(eng::Node* parent);
    /// Where the current screen shows its dialogs: its pop layer, else the screen itself;
    /// null before the first screen.
    static eng::Node* currentScreenLayer();
    /// For setupRequestView(): `image` becomes the background and gives the pop-up its size;
    /// `withClose` adds the close button at the top-right corner.
    void setBgAndCloseBtn(const char* image, bool withClose);
    /// The close button removes the pop-up (freed at the end of the frame, so the caller may
    /// go on reading its members); subclasses call this first, then handle theirs.
    virtual void onClick(eng::Ref* sender);

    /// Starts the entrance effect once the pop-up is in the running scene.
    void onEnter() override;

    bool isModal() const { return modal; }
    eng::Menu* getPopMenu() const { return popMenu; }
    ZKSimpleButton* getCloseButton() const { return closeButton; }

protected:
    EPopEffect effect = EPopEffect::PopIn;
    bool modal = true;
    eng::MenuItem* shieldItem = nullptr;   // child of the shield menu; owned through the tree
    eng::Menu* popMenu = nullptr;          // child; subclasses add their buttons to it
    ZKSimpleButton* closeButton = nullptr; // in popMenu, or null
    ZKImage* background = nullptr;         // child, or null
};

/// Creates a `Pop` and shows it with showOn(`parent`); nothing (null) without a parent.
template <class Pop>
Pop* openPopUp(eng::Node* parent)
{
    if (!parent) return nullptr;
    Pop* pop = new Pop();
    pop->showOn(parent);
    return pop;
}
