// Message box layouts (big: 700-point dialog; small: 516-point dialog) and its clicks.
#include "core/MessageBoxPopView.h"

#include "base/ZKSceneTools.h"
#include "widgets/UIFactory.h"
#include "widgets/ZKLabel.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/input/Menu.h"

namespace {

// Where the parts of each layout sit, in the dialog's own points.
struct BoxLayout {
    const char* background;
    eng::Vec2 title;
    eng::Vec2 message;
    float messageWidth;
    eng::Vec2 okButton;
    eng::Vec2 cancelButton;
};

// The coordinates follow from the box widths: in the small layout x 258 is half of 516, so title
// and message share the middle column.
constexpr BoxLayout kBigLayout{"common/dlg_big.png", {348.f, 439.f}, {350.f, 266.f}, 460.f, {153.f, 66.f}, {547.f, 66.f}};
constexpr BoxLayout kSmallLayout{"common/dig_sm.png", {258.f, 291.f}, {258.f, 180.f}, 400.f, {138.f, 56.f}, {380.f, 56.f}};

const BoxLayout& layoutFor(bool big)
{
    return big ? kBigLayout : kSmallLayout;
}

} // namespace

void MessageBoxPopView::createView(const char* title, const char* message, const char* okImage,
                                   const char* cancelImage, eng::Ref* okOwner, MessageBoxCallback onOk,
                                   eng::Ref* cancelOwner, MessageBoxCallback onCancel, bool isBig, int fontSize)
{
    big = isBig;
    BasePopView::createView(EPopEffect::PopIn, true);
    const BoxLayout& layout = layoutFor(big);

    titleLabel = UIFactory::getInst()->createLabel(title, kFontName, kTitleFontSize, this, layout.title);
    messageLabel = UIFactory::getInst()->createLabel(message, kFontName, fontSize, this, layout.message);
    messageLabel->setWidth(layout.messageWidth);
    // Only the small box centres its lines.
    if (!big) messageLabel->setAlignment(eng::TextAlignment::Center);

    // A lone button stands in the middle, under the centred text.
    const eng::Vec2 middle((layout.okButton.x + layout.cancelButton.x) / 2.f, layout.okButton.y);
    const bool both = okImage && cancelImage;
    if (okImage) okButton = addButton(okImage, both ? layout.okButton : middle);
    if (cancelImage) cancelButton = addButton(cancelImage, both ? layout.cancelButton : middle);

    okTarget = okOwner;
    okCallback = onOk;
    cancelTarget = cancelOwner;
    cancelCallback = onCancel;
}

// Both buttons report to the same onClick(), which tells them apart by comparing the sender with
// the pointers returned here.
ZKSimpleButton* MessageBoxPopView::addButton(const char* image, const eng::Vec2& position)
{
    ZKSimpleButton* button = new ZKSimpleButton();
    button->createView(image, this, ENG_MENU_HANDLER(BasePopView::onClick));
    button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    button->setPosition(position);
    popMenu->addChild(button);
    return button;
}

void MessageBoxPopView::setupRequestView()
{
    setBgAndCloseBtn(layoutFor(big).background, false);
    setPosition(ZKSceneTools::getMidPos(this));
}

void MessageBoxPopView::onClick(eng::Ref* sender)
{
    // An owner's method may take the box off the screen; it stays alive until this returns.
    retain();
    BasePopView::onClick(sender);
    // The null check matters when a button was left out: okButton is then null, and a null sender
    // would otherwise match it.
    if (sender && sender == okButton) {
        if (okTarget && okCallback) (okTarget->*okCallback)();
    } else if (sender && sender == cancelButton) {
        if (cancelTarget && cancelCallback) (cancelTarget->*cancelCallback)();
    }
    // Read only after the owner's method has run, so a callback that calls avoidClose() keeps the
    // box open for this very click. The flag is then set again, and the following click closes the
    // box.
    if (closeOnClick) {
        removeFromParent();
    } else {
        closeOnClick = true;
    }
    // Must stay the last use of the object: once the box has left its parent, this may drop the
    // final reference and destroy it.
    release();
}
