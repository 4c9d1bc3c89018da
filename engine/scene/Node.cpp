// Node: tree maintenance, cached transforms, scene life, and the doors to the scheduler and
// the action manager.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace eng {

namespace {

// Insertion stamps are global so a child moved between parents still sorts after older ones.
uint64_t nextArrival()
{
    // Starts from 1 on the first call, since the counter is raised before it is returned.
    static uint64_t counter = 0;
    return ++counter;
}

// The action manager belongs to the shared scheduler and is looked up on each use, so nodes keep
// no pointer to it.
ActionManager& actions()
{
    return Scheduler::shared().actionManager();
}

} // namespace

Node* Node::create()
{
    return autoreleased(new Node());
}

Node::Node() = default;

Node::~Node()
{
    // Normally already clean (removal with clean-up); this guards nodes dropped otherwise.
    Scheduler::shared().unscheduleAllForTarget(this);
    // Actions are dropped before the children go, while the node is still whole. No onExit() or
    // cleanup() runs from here.
    actions().removeAllActionsFromTarget(this);
    // A child that somebody else also retains outlives this node, so its parent pointer is cleared
    // before the reference is given up; otherwise it would point at freed memory.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (userObject_) userObject_->release();
}

// ---- tree ----

void Node::addChild(Node* child, int zOrder, int tag)
{
    // A refused call returns before anything is retained or changed, so the caller's node is left
    // as it was.
    if (!child || child == this) {
        logMessage(LogLevel::Error, "addChild: null child or the node itself");
        return;
    }
    // Moving a child means removing it from the old parent first; two parents would each list and
    // release it while parent_ can name only one.
    if (child->parent_) {
        logMessage(LogLevel::Error, "addChild: child %p already has a parent", static_cast<void*>(child));
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    // Without a tag argument the child keeps the tag it may have got earlier from setTag().
    if (tag != kInvalidTag) child->tag_ = tag;
    insertChild(child);
    // Under a running parent the child enters at once and gets both callbacks in order, as no
    // transition is pending here. Otherwise it enters later, through this node's own onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child)
{
    child->arrival_ = nextArrival();
    // upper_bound finds the first sibling with a greater z, which puts the child after its equals:
    // with z values -1, 0, 0, 2 a new 0 goes in at index 3, just before the 2. The search relies
    // on the list being sorted already.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                               [](int z, const Node* other) { return z < other->zOrder_; });
    children_.insert(at, child);
}

void Node::setZOrder(int zOrder)
{
    // Without a parent there is no list to re-sort; addChild() overwrites this value with its own
    // zOrder argument.
    if (!parent_) {
        zOrder_ = zOrder;
        return;
    }
    auto& siblings = parent_->children_;
    // The node leaves the list before its z changes, because insertChild() searches a list that
    // has to be sorted. The parent's reference simply carries over, so there is no retain or
    // release. Even an unchanged z moves the node behind its equals.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    zOrder_ = zOrder;
    parent_->insertChild(this);
}

void Node::detachChild(size_t index, bool cleanup)
{
    Node* child = children_[index];
    // The child exits while it is still listed and parent_ is still set, so an onExit() override
    // can reach its parent. Clean-up comes after, once the timers and actions are merely paused.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may itself have rearranged the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If the child is no longer listed, its removal and release have already happened, and a
    // second release would unbalance the count.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Released last, since this may be the final reference and destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A null pointer or a node that is not a direct child is not found, and the call does nothing.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Works from the back so that no remaining child has to shift. Emptiness is tested anew each
// round, so children added by a callback along the way are removed too.
void Node::removeAllChildren(bool cleanup)
{
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node can be gone when the call returns;
    // nothing here may touch a member afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const
{
    // List order decides among equal tags: the lowest z wins, then the earliest inserted. Only
    // direct children are searched.
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

bool Node::isVisibleInHierarchy() const
{
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- look and transforms ----

void Node::setPosition(const Vec2& position)
{
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::nodeToParentTransform() const
{
    // Setters only raise the dirty flag, so several changes in one frame cost a single rebuild
    // here. The members are mutable to allow this in a const method.
    if (transformDirty_) {
        // The anchor sits at `position` in the parent; scale and rotation pivot on it.
        const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
        AffineTransform t = AffineTransform::translation(position_.x, position_.y);
        if (rotation_ != 0.f) t = t * AffineTransform::rotation(rotation_);
        if (scaleX_ != 1.f || scaleY_ != 1.f) t = t * AffineTransform::scaling(scaleX_, scaleY_);
        // The rightmost factor acts first: shift the anchor to the origin, scale, rotate, then
        // move to position. For a 100 by 40 node with anchor (0.5, 0.5), scale 2 and position
        // (200, 100), the corner (0, 0) goes to (-50, -20), then (-100, -40), and ends at (100,
        // 60).
        transform_ = t * AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is multiplied on the left because its transform applies after those below it.
    // The product is rebuilt on every call; only the single steps are cached.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    // Covers the node's own content size; children reaching outside it are not counted.
    return nodeToParentTransform().apply(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// ---- life in the scene ----

template <class Fn>
void Node::forEachChildSafely(Fn fn)
{
    // A callback may add or remove siblings: walk a retained snapshot and skip the departed.
    std::vector<Node*> snapshot(children_);
    // The extra reference keeps every snapshot pointer valid even if a callback removes that child
    // and its parent lets go of it.
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) fn(child);
    for (Node* child : snapshot) child->release();
}

void Node::onEnter()
{
    // Set before the children enter, so that they find a running parent, and a child added by one
    // of their callbacks is entered by addChild() although the snapshot misses it.
    running_ = true;
    Scheduler::shared().resumeTarget(this);
    actions().resumeTarget(this);
    forEachChildSafely([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit()
{
    // The mirror of onEnter(): the children leave first, while this node still counts as running,
    // and the flag drops last.
    forEachChildSafely([](Node* child) { child->onExit(); });
    Scheduler::shared().pauseTarget(this);
    actions().pauseTarget(this);
    running_ = false;
}

void Node::cleanup()
{
    // Touches actions and timers only; the tree, parent_ and running_ stay as they are, so the
    // node can be added again afterwards.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform)
{
    if (!visible_) return;
    // Built even if this node draws nothing, because the children need it as their parent
    // transform.
    const AffineTransform world = parentTransform * nodeToParentTransform();
    size_t i = 0;
    // The sorted list splits at z 0: with children at -2, -1, 0 and 3, the first two are drawn
    // behind this node and the second loop goes on with the other two in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*world*/) {}

// ---- actions ----

Action* Node::runAction(Action* action)
{
    if (!action) {
        logMessage(LogLevel::Error, "runAction: null action");
        return nullptr;
    }
    // An action started outside a running scene is added paused, and onEnter() resumes it.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action)
{
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actions().removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    actions().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return actions().getActionByTag(tag, const_cast<Node*>(this));
}

size_t Node::getNumberOfRunningActions() const
{
    return actions().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- scheduling ----

void Node::scheduleUpdate(int priority)
{
    // The callback holds a bare pointer to this node. That holds good because the destructor
    // unschedules everything for the node before it goes.
    Scheduler::shared().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    Scheduler::shared().unscheduleUpdate(this);
}

void Node::update(float /*dt*/) {}

void Node::schedule(std::string_view key, TimerCallback callback, float interval, unsigned repeat,
                    float delay)
{
    Scheduler::shared().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::schedule(std::string_view key, TimerCallback callback, float interval)
{
    // Passing all five arguments selects the longer overload; with a delay of 0 the header's rule
    // applies and the first call comes after one interval.
    schedule(key, std::move(callback), interval, kRepeatForever, 0.f);
}

void Node::scheduleOnce(std::string_view key, TimerCallback callback, float delay)
{
    Scheduler::shared().scheduleOnce(this, key, std::move(callback), delay, !running_);
}

void Node::unschedule(std::string_view key)
{
    Scheduler::shared().unschedule(this, key);
}

bool Node::isScheduled(std::string_view key) const
{
    return Scheduler::shared().isScheduled(this, key);
}

void Node::unscheduleAllCallbacks()
{
    Scheduler::shared().unscheduleAllForTarget(this);
}

} // namespace eng
