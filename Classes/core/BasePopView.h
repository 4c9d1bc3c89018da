// The base of every pop-up: a layer with its own button menu, a shield that (when modal)
// dims the whole screen and swallows every touch outside the pop-up's buttons, an optional
// background with a close button, and the pop-in entrance.
//
// Touch priorities: within its band (PopUpStack) a pop-up's buttons (popMenu) are served
// first, then its shield; the band of a pop-up drawn above comes before, any ordinary menu of
// the screen after. A pop-up is placed by its bottom-left corner.
#pragma once

#include "core/BaseView.h"
#include "core/PopUpStack.h"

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
    /// The priorities of the lowest pop-up's buttons and shield; each pop-up drawn above it
    /// has them PopUpStack::kLevelStep lower.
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

    /// Joins the open pop-ups and starts the entrance effect once in the running scene.
    void onEnter() override;
    /// Leaves the open pop-ups.
    void onExit() override;

    /// The back key reached this pop-up, the top dialog: it presses backKeyButton(). False
    /// when that shows none (the screen then asks whether to leave).
    bool onBackKey();
    /// Moves the pop-up's touch handlers to the band of `level` (0: the lowest open pop-up).
    void setTouchLevel(int level);
    /// `priority`, as the lowest open pop-up has it, moved into this pop-up's band: where a
    /// subclass registers a touch handler of its own.
    int inTouchBand(int priority) const { return priority - PopUpStack::kLevelStep * touchLevel; }

    bool isModal() const { return modal; }
    eng::Menu* getPopMenu() const { return popMenu; }
    ZKSimpleButton* getCloseButton() const { return closeButton; }

protected:
    ~BasePopView() override;

    /// The button the back key presses while it shows and takes taps: the close button;
    /// a subclass without one names its way out (cancel, back, take the reward). Null: none.
    virtual ZKSimpleButton* backKeyButton() const { return closeButton; }
    /// The band changed: a subclass with touch handlers of its own moves them here.
    virtual void onTouchLevelChanged() {}

    EPopEffect effect = EPopEffect::PopIn;
    bool modal = true;
    eng::MenuItem* shieldItem = nullptr;   // child of the shield menu; owned through the tree
    eng::Menu* popMenu = nullptr;          // child; subclasses add their buttons to it
    ZKSimpleButton* closeButton = nullptr; // in popMenu, or null
    ZKImage* background = nullptr;         // child, or null

private:
    eng::Menu* shieldMenu = nullptr; // child, holding shieldItem
    int touchLevel = 0;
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
