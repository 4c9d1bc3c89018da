// Node: the element of the retained scene graph.
//
// Ownership: a parent retains its children and releases them when they are removed.
// `Node::create()` returns an autoreleased node; `new` + autorelease() is the same thing.
//
// Conventions (fixed here so every screen agrees):
// - Children are ordered by z, then by insertion; changing a child's z moves it to the end
//   of its new z group. The list is kept sorted at all times, so draw order is the list order.
// - Anchor point: (0.5, 0.5) by default, the game's convention for sprites, labels and buttons;
//   Layer and Scene use (0, 0) so their position is their bottom-left corner. The anchor is
//   relative to the content size and is the pivot of scale and rotation.
// - Rotation is in degrees, clockwise positive as seen on screen.
// - Colour and opacity belong to the node alone; they do not cascade to children.
// - An invisible node is skipped, with everything below it, by drawing and by touches.
// - Removal with clean-up stops the actions and timers of the whole subtree at once;
//   removal without clean-up keeps them (paused while outside the scene) for a later add.
// - Scheduling and actions go to Scheduler::shared(); a node outside a running scene has
//   them paused until it enters.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    using TimerCallback = std::function<void(float)>;

    /// An empty, autoreleased node.
    static Node* create();
    Node();

    // ---- tree ----
    /// Adds `child` (retained) above siblings of lower z and after those of equal z.
    /// A child that already has a parent is refused with an error.
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
    /// Removes `child`; with `cleanup` its subtree's actions and timers stop at once.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child carrying `tag`.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent with clean-up.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    /// The first child carrying `tag`, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    /// Re-sorts this node among its siblings (to the end of its new z group).
    void setZOrder(int zOrder);

    // ---- look ----
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    /// True when this node and every ancestor are visible: the rule for drawing and touches.
    bool isVisibleInHierarchy() const;

    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    /// The x scale (what a uniform scale reads back as).
    float getScale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }

    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    Ref* getUserObject() const { return userObject_; }
    /// Retains `object` (releasing the previous one) for the node's lifetime.
    void setUserObject(Ref* object) { assignRetained(userObject_, object); }

    // ---- transforms ----
    /// Maps this node's space into its parent's (cached until a property changes).
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // ---- life in the scene ----
    /// The node joins a running scene; overrides call the base first.
    virtual void onEnter();
    /// The scene it joined has finished its entrance transition.
    virtual void onEnterTransitionDidFinish();
    /// The node leaves the running scene; overrides call the base last.
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops the actions and timers of this node and of every node below it.
    virtual void cleanup();

    // ---- drawing ----
    /// Draws the subtree: skips an invisible node, draws children of negative z, this node,
    /// then the rest, each under its own world transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    /// Draws this node alone under `world`; nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // ---- actions ----
    /// Runs `action` on this node from the next frame on; returns it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- scheduling ----
    /// Calls update(dt) every frame, lower priorities first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    /// The per-frame hook of scheduleUpdate().
    virtual void update(float dt);
    /// Calls `callback` after `delay` (or `interval`) and then every `interval`, `repeat` more
    /// times; the key names the timer for unschedule().
    void schedule(std::string_view key, TimerCallback callback, float interval,
                  unsigned repeat, float delay = 0.f);
    /// Calls `callback` every `interval` seconds until unscheduled.
    void schedule(std::string_view key, TimerCallback callback, float interval);
    void scheduleOnce(std::string_view key, TimerCallback callback, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    /// Removes the update and every timer of this node.
    void unscheduleAllCallbacks();

protected:
    ~Node() override;

private:
    void insertChild(Node* child);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    template <class Fn>
    void forEachChildSafely(Fn fn);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    uint64_t arrival_ = 0;  // insertion stamp: the tie-break among equal z
    bool visible_ = true;
    bool running_ = false;

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    Color3B color_;
    uint8_t opacity_ = 255;

    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
};

} // namespace eng
