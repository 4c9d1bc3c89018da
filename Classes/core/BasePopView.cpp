// Pop-up frame construction, the close button and the pop-in entrance.
#include "core/BasePopView.h"

#include "base/ZKSceneTools.h"
#include "core/ScaleAboutCentre.h"
#include "core/ViewMgr.h"
#include "widgets/ZKImage.h"
#include "widgets/ZKSimpleButton.h"

#include "engine/actions/Actions.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/ColorLayer.h"
#include "engine/time/App.h"

namespace {

constexpr const char* kCloseImage = "common/close.png";
// The close button's centre, measured from the background's top-right corner.
constexpr float kCloseInsetX = 11.f;
constexpr float kCloseInsetY = 12.f;

eng::Size windowSize()
{
    // Without a running App the size is zero.
    const eng::App* app = eng::App::instance();
    return app ? app->getWinSize() : eng::Size();
}

} // namespace

// The order matters. popMenu must exist before BaseView::createView builds the subclass's
// children, because setBgAndCloseBtn adds the close button to it. The veil is added before them so
// that it is drawn behind.
void BasePopView::createView(EPopEffect popEffect, bool isModal)
{
    popMenu = eng::Menu::create();
    popMenu->setPosition(0.f, 0.f);
    popMenu->setHandlerPriority(kButtonsPriority);
    // Z order 1 keeps the buttons above the background, which is added later at the default order.
    addChild(popMenu, 1);

    effect = popEffect;
    shieldItem = eng::MenuItem::create();

    // A modal shield reaches a whole window past every edge, so it covers the screen
    // wherever the pop-up itself is placed.
    const eng::Size window = windowSize();
    if (isModal) {
        const eng::Vec2 corner(-window.width, -window.height);
        // For a window of 1136 by 640 the cover starts at (-1136, -640) and measures 9088 by 5120.
        const eng::Size cover(8.f * window.width, 8.f * window.height);
        shieldItem->setContentSize(cover);
        shieldItem->setPosition(corner);
        eng::ColorLayer* veil = eng::ColorLayer::create(eng::Color4B{0, 0, 0, kShieldOpacity}, cover.width, cover.height);
        veil->setPosition(corner);
        addChild(veil);
    } else {
        // Even an empty box contains its own corner point; a non-modal shield takes nothing.
        shieldItem->setEnabled(false);
    }
    shieldItem->setAnchorPoint(eng::Vec2(0.f, 0.f));

    BaseView::createView();

    shieldMenu = eng::Menu::create({shieldItem});
    shieldMenu->setHandlerPriority(kShieldPriority);
    shieldMenu->setPosition(0.f, 0.f);
    addChild(shieldMenu);

    modal = isModal;
}

void BasePopView::showOn(eng::Node* parent)
{
    createView(EPopEffect::PopIn, true);
    parent->addChild(this, kZOrder);
    setPosition(ZKSceneTools::getMidPos(this));
}

eng::Node* BasePopView::currentScreenLayer()
{
    BaseMainView* screen = ViewMgr::getInst()->getCurrentMainView();
    if (!screen) return nullptr;
    if (eng::Layer* layer = screen->getPopLayer()) return layer;
    return screen;
}

void BasePopView::setBgAndCloseBtn(const char* image, bool withClose)
{
    background = new ZKImage();
    background->createView(image);
    background->setAnchorPoint(eng::Vec2(0.f, 0.f));
    background->setPosition(0.f, 0.f);
    addChild(background);
    const eng::Size size = background->getContentSize();
    setContentSize(size);
    if (!withClose) return;
    closeButton = new ZKSimpleButton();
    closeButton->createView(kCloseImage, this, ENG_MENU_HANDLER(BasePopView::onClick));
    closeButton->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The background's corner is the pop-up's origin, so its size gives the top-right corner: on a
    // 600 by 400 picture the button's centre is at (589, 388).
    closeButton->setPosition(size.width - kCloseInsetX, size.height - kCloseInsetY);
    popMenu->addChild(closeButton);
}

void BasePopView::onClick(eng::Ref* sender)
{
    // Without the first test, a null sender would match a missing close button and remove the
    // pop-up.
    if (!closeButton || sender != closeButton) return;
    // Kept alive to the end of the frame: a subclass's onClick reads its own buttons after
    // calling this one.
    retain();
    // Balances the retain above; the release comes later, from the pool.
    autorelease();
    removeFromParent();
}

BasePopView::~BasePopView()
{
    PopUpStack::forget(this);
}

void BasePopView::setTouchLevel(int level)
{
    // Set first, because inTouchBand reads it. The menus are null in views that skip createView,
    // hence the tests.
    touchLevel = level;
    if (popMenu) popMenu->setHandlerPriority(inTouchBand(kButtonsPriority));
    if (shieldMenu) shieldMenu->setHandlerPriority(inTouchBand(kShieldPriority));
    onTouchLevelChanged();
}

bool BasePopView::onBackKey()
{
    ZKSimpleButton* button = backKeyButton();
    // A hidden or disabled button cannot be pressed by the back key either.
    if (!button || !button->isVisibleInHierarchy() || !button->isEnabled()) return false;
    // The call is virtual, so the subclass's handler runs just as it does for a tap.
    onClick(button);
    return true;
}

void BasePopView::onExit()
{
    // Left before the base's exit, the reverse of onEnter, where the base goes first and the stack
    // second.
    PopUpStack::remove(this);
    BaseView::onExit();
}

void BasePopView::onEnter()
{
    BaseView::onEnter();
    PopUpStack::add(this);
    // This is reached each time the view enters a running scene, so one that is added again
    // repeats its entrance.
    if (effect != EPopEffect::PopIn) return;
    setScale(0.5f);
    // The pop-up is placed by its corner, so a plain scale would grow it out of that corner; the
    // wrapper scales it about its centre. The three steps take 0.35 s and end at exactly 1.
    runAction(ScaleAboutCentre::create(eng::Sequence::create({
        eng::ScaleTo::create(0.2f, 1.1f),
        eng::ScaleTo::create(0.1f, 0.9f),
        eng::ScaleTo::create(0.05f, 1.0f),
    })));
}
