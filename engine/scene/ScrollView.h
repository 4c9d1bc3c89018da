// ScrollView: a window of a view size that clips everything below it to its box. Its
// container (a child node) holds the scrolled content and moves by the content offset;
// with touch enabled a drag that starts inside the window scrolls the container.
// Children added to the scroll view itself are clipped but do not scroll.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class ScrollView : public Node, public TouchHandler {
public:
    /// An autoreleased window of `viewSize` at (0, 0) (anchor bottom left) showing
    /// `container` (a new empty node when null). Touch is off until enabled.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    Node* getContainer() const { return container_; }
    void setViewSize(const Size& size) { setContentSize(size); }
    const Size& getViewSize() const { return getContentSize(); }
    /// Moves the container to `offset` (its position inside the window).
    void setContentOffset(const Vec2& offset);
    Vec2 getContentOffset() const;
    /// Drag scrolling at the given touch priority.
    void setTouchEnabled(bool enabled, int priority = 0);
    bool isTouchEnabled() const { return touchEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;

protected:
    ~ScrollView() override;

private:
    Node* container_ = nullptr; // a child, owned through the tree
    int priority_ = 0;
    bool touchEnabled_ = false;
};

} // namespace eng
