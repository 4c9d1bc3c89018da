// Clipped drawing and drag scrolling.
#include "engine/scene/ScrollView.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

// The view draws its subtree inside a clip of its own content box and turns drags into moves of
// container_, whose position is the only record of the scroll offset. Both anchors are bottom
// left, so offset (0, 0) aligns those corners. Touch registration follows the running state:
// entering or enabling adds the handler, while leaving, disabling or destruction removes it.
ScrollView* ScrollView::create(const Size& viewSize, Node* container)
{
    ScrollView* view = autoreleased(new ScrollView());
    view->setAnchorPoint(Vec2(0.f, 0.f));
    view->setContentSize(viewSize);
    view->container_ = container ? container : Node::create();
    view->container_->setAnchorPoint(Vec2(0.f, 0.f));
    view->container_->setPosition(0.f, 0.f);
    view->addChild(view->container_);
    return view;
}

ScrollView::~ScrollView()
{
    TouchDispatcher::instance().removeHandler(this);
}

void ScrollView::setContentOffset(const Vec2& offset)
{
    container_->setPosition(offset);
}

Vec2 ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

void ScrollView::setTouchEnabled(bool enabled, int priority)
{
    touchEnabled_ = enabled;
    priority_ = priority;
    // Before the view is running only the flag and priority are stored; onEnter registers with
    // them later.
    if (touchEnabled_ && isRunning()) {
        TouchDispatcher::instance().addTargetedHandler(this, priority_, false);
    } else {
        TouchDispatcher::instance().removeHandler(this);
    }
}

void ScrollView::onEnter()
{
    Node::onEnter();
    if (touchEnabled_) TouchDispatcher::instance().addTargetedHandler(this, priority_, false);
}

void ScrollView::onExit()
{
    TouchDispatcher::instance().removeHandler(this);
    Node::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!isVisible()) return;
    const Size& view = getContentSize();
    // The clip box is in the view's own space, so it needs the full transform. Node::visit below
    // still gets the parent's transform, and the pop must follow it to keep the clip stack
    // balanced.
    renderer.pushClip(Rect(0.f, 0.f, view.width, view.height), parentTransform * nodeToParentTransform());
    Node::visit(renderer, parentTransform);
    renderer.popClip();
}

bool ScrollView::onTouchBegan(const Touch& touch)
{
    const Vec2 local = convertToNodeSpace(touch.location);
    const Size& view = getContentSize();
    return Rect(0.f, 0.f, view.width, view.height).containsPoint(local);
}

void ScrollView::onTouchMoved(const Touch& touch)
{
    // Converting both points makes the drag follow the view's scale: at scale 2, a move of 10
    // scrolls by 5.
    const Vec2 now = convertToNodeSpace(touch.location);
    const Vec2 before = convertToNodeSpace(touch.previous);
    // Keep the container covering the window where it is larger than it.
    const Size& view = getContentSize();
    const Size& content = container_->getContentSize();
    Vec2 offset = getContentOffset() + (now - before);
    // A view of 100 over content of 300 allows -200 to 0. Smaller content would give a positive
    // lower bound, so min pins it at 0 and keeps the bounds in the order clamp requires.
    offset.x = std::clamp(offset.x, std::min(0.f, view.width - content.width), 0.f);
    offset.y = std::clamp(offset.y, std::min(0.f, view.height - content.height), 0.f);
    setContentOffset(offset);
}

} // namespace eng
