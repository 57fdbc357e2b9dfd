#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// Ties in z-order resolve by arrival: a later addition or reorder sorts
// after every earlier one of the same z.
unsigned int nextOrderOfArrival = 0;

// The node whose children are being visited, so a child reuses the world
// transform its parent has just computed instead of walking up the tree.
const Node* visitingParent = nullptr;

Scheduler& scheduler() {
    return *Director::shared().getScheduler();
}
ActionManager& actionManager() {
    return *Director::shared().getActionManager();
}

std::vector<RefPtr<Node>> snapshotOf(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

constexpr std::size_t kCacheLine = 64;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A node that goes while still scheduled (its owner never cleaned it up)
    // must not leave timers or actions pointing at freed memory.
    scheduler().unscheduleAllForTarget(this);
    actionManager().removeAllActionsFromTarget(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* n = new Node;
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

bool Node::init() {
    return true;
}

// ---- hierarchy

void Node::addChild(Node* child) {
    if (child) addChild(child, child->zOrder_, child->tag_);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) addChild(child, zOrder, child->tag_);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node::addChild: a node cannot be added below itself");
            return;
        }
    }
    child->tag_ = tag;
    insertChild(child, zOrder);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    // The newcomer has the latest arrival, so it goes after all of its z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit steps may already have moved the child.
    if (child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // An exit step may remove or move a sibling, or take this node off its
    // own parent: the walk goes over a snapshot that keeps every child (and
    // this node) alive, and one child at a time leaves through the ordinary
    // removal, which skips a child that has already gone.
    // (A subclass's destructor may call this with the count already at 0.)
    RefPtr<Node> self(referenceCount() > 0 ? this : nullptr);
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    insertChild(child, zOrder);
    // insertChild took a reference of its own.
    child->release();
}

void Node::setUserObject(Ref* obj) {
    userObject_ = obj;
}

// ---- geometry

void Node::setPosition(const Point& p) {
    position_ = p;
}

void Node::setAnchorPoint(const Point& p) {
    anchorPoint_ = p;
}

Point Node::getAnchorPointInPoints() const {
    return Point(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& s) {
    contentSize_ = s;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setScale(float s) {
    scaleX_ = s;
    scaleY_ = s;
}

void Node::setScaleX(float s) {
    scaleX_ = s;
}

void Node::setScaleY(float s) {
    scaleY_ = s;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

AffineTransform Node::nodeToParentTransform() const {
    float c = 1, s = 0;
    if (rotation_ != 0) {
        float radians = rotation_ * kDegreesToRadians;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // Clockwise positive in a y-up space: (1, 0) turns towards (0, -1).
    float a = c * scaleX_, b = -s * scaleX_, cc = s * scaleY_, d = c * scaleY_;
    Point anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // With the anchor ignored the position names the bottom-left corner;
    // rotation and scale still turn about the anchor.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    x -= a * anchor.x + cc * anchor.y;
    y -= b * anchor.x + d * anchor.y;
    return AffineTransform::make(a, b, cc, d, x, y);
}

AffineTransform Node::parentToNodeTransform() const {
    return nodeToParentTransform().invert();
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().invert();
}

Point Node::convertToNodeSpace(const Point& world) const {
    return worldToNodeTransform().apply(world);
}

Point Node::convertToWorldSpace(const Point& local) const {
    return nodeToWorldTransform().apply(local);
}

Point Node::convertToNodeSpaceAR(const Point& world) const {
    return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
}

// Touch locations are already in design coordinates, the world space.
Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

// ---- life on stage

void Node::onEnter() {
    // Running first: a child added by a sibling's enter step is entered by
    // addChild and must not be entered twice.
    running_ = true;
    resumeSchedulerAndActions();
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    running_ = false;
    pauseSchedulerAndActions();
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (auto& child : snapshotOf(children_))
        if (child->parent_ == this) child->cleanup();
}

// ---- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // Off stage the action waits, paused, for the node's enter step.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, const_cast<Node*>(this));
}

unsigned int Node::numberOfRunningActions() const {
    return actionManager().numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

// ---- timers

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(this, floatHandler(&Node::update), priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(FloatHandler selector, float interval, unsigned int repeat, float delay) {
    // Off stage the timer waits, paused, for the node's enter step.
    scheduler().scheduleSelector(selector, this, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(FloatHandler selector, float delay) {
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(FloatHandler selector) {
    scheduler().unscheduleSelector(selector, this);
}

void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// ---- drawing

void Node::visit(Renderer* renderer) {
    if (!visible_) return;
    if (parent_ && parent_ == visitingParent)
        visitTransform_ = nodeToParentTransform().concat(parent_->visitTransform_);
    else
        visitTransform_ = nodeToWorldTransform();

    const Node* outer = visitingParent;
    visitingParent = this;
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) visitChild(i, renderer);
    visitingParent = outer;
    draw(renderer);
    visitingParent = this;
    for (; i < children_.size(); ++i) visitChild(i, renderer);
    visitingParent = outer;
}

void Node::visitChild(std::size_t index, Renderer* renderer) {
    // Siblings lie apart on the heap; fetching the one two places on while
    // this one is worked on keeps a large scene's visit from stalling on each.
    if (index + 2 < children_.size()) {
        const char* next = reinterpret_cast<const char*>(children_[index + 2]);
        for (std::size_t offset = 0; offset < sizeof(Node); offset += kCacheLine)
            __builtin_prefetch(next + offset);
    }
    children_[index]->visit(renderer);
}

// Plain nodes draw nothing; they only group their children.
void Node::draw(Renderer*) {}

}  // namespace engine
