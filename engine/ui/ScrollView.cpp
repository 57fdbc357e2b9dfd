/*
 * Scrolls and zooms a content node behind a fixed window by changing that node's position and
 * scale. A touch is turned into a movement in the view's space, masked to the direction, clamped
 * to the drag range and applied; its last step becomes the speed of the glide after release. Once
 * a container is in place, offset changes go through moveContainer, which also tells the delegate.
 * Two scheduled methods move the content without a finger: the glide and the linear animation,
 * which also does the spring back. A new touch stops both, and a finished glide hands over to the
 * spring.
 */
#include "engine/ui/ScrollView.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"

namespace engine {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        // Not yet autoreleased at this point, so a failed view is deleted directly.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() { return create(Size(kDefaultViewSide, kDefaultViewSide)); }

bool ScrollView::init() { return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide)); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    return container_ != nullptr;
}

void ScrollView::setContentSize(const Size& size) {
    viewSize_ = size;
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == container_) return;
    // Both motions were computed for the old container and would otherwise carry on moving the new
    // one.
    stopAnimatedScroll();
    stopDeceleration();
    if (container_) removeChild(container_, true);
    container_ = container;
    if (!container_) return;
    if (container_->getParent()) container_->removeFromParentAndCleanup(false);
    // With the anchor at the bottom-left corner and not ignored, the node's position equals the
    // content offset, which the range calculations rely on.
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(Point(0, 0));
    container_->setPosition(Point(0, 0));
    addChild(container_);
}

void ScrollView::setContainerSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::visit(Renderer* renderer) {
    // Decided once, so that the push and the pop stay paired even if visiting the children changes
    // the clipping flag or the visibility.
    const bool clip = renderer && clipping_ && isVisible();
    if (clip) renderer->pushScissor(getViewRect());
    Layer::visit(renderer);
    if (clip) renderer->popScissor();
}

Rect ScrollView::getViewRect() const { return nodeToWorldTransform().applyToRect(Rect(Point(), viewSize_)); }

bool ScrollView::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// ---- offsets

Point ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Point(); }

Point ScrollView::maxContainerOffset() const { return Point(0, 0); }

// Uses the scaled content size. For a 200 by 200 view and content of 500 by 120 at scale 1, x is
// min(0, 200 - 500) = -300 and y is 200 - 120 = 80.
Point ScrollView::minContainerOffset() const {
    if (!container_) return Point(0, 0);
    const Size& content = container_->getContentSize();
    float width = content.width * container_->getScaleX();
    float height = content.height * container_->getScaleY();
    // Narrow content stays at the left edge; low content rests at the top
    // edge, above the zero offset.
    return Point(std::min(0.0f, viewSize_.width - width), viewSize_.height - height);
}

// std::clamp needs lo <= hi on both axes. With a minimum y of 80 and a maximum of 0, hi.y becomes
// 80 as well, which pins low content to a single resting height.
ScrollView::Bounds ScrollView::restBounds() const {
    Point lo = minContainerOffset();
    Point hi = maxContainerOffset();
    // Where the minimum lies above the maximum (low content) the minimum
    // wins, so the range is never empty.
    return Bounds{lo, Point(std::max(lo.x, hi.x), std::max(lo.y, hi.y))};
}

ScrollView::Bounds ScrollView::dragBounds() const {
    Bounds rest = restBounds();
    if (!bounceable_) return rest;
    // A view 200 wide gives a margin of 40, so a resting range of -300 to 0 becomes -340 to 40
    // while dragging or gliding.
    Point margin(viewSize_.width * kOverscrollRatio, viewSize_.height * kOverscrollRatio);
    return Bounds{rest.lo - margin, rest.hi + margin};
}

Point ScrollView::clampTo(const Point& offset, const Bounds& bounds) const {
    return Point(std::clamp(offset.x, bounds.lo.x, bounds.hi.x),
                 std::clamp(offset.y, bounds.lo.y, bounds.hi.y));
}

Point ScrollView::maskToDirection(const Point& delta) const {
    switch (direction_) {
        case ScrollViewDirection::Horizontal:
            return Point(delta.x, 0);
        case ScrollViewDirection::Vertical:
            return Point(0, delta.y);
        case ScrollViewDirection::Both:
            break;
    }
    return delta;
}

void ScrollView::moveContainer(const Point& offset) {
    if (!container_) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopAnimatedScroll();
    // A bounceable view must accept offsets outside the resting range here, because onTouchMoved
    // passes its overscrolled positions through this call.
    moveContainer(bounceable_ ? offset : clampTo(offset, restBounds()));
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopAnimatedScroll();
    if (seconds <= 0) {
        moveContainer(offset);
        return;
    }
    animating_ = true;
    // Starts from wherever the content is now, so an animation that replaces another continues
    // without a jump.
    animFrom_ = getContentOffset();
    animTo_ = offset;
    animDuration_ = seconds;
    animElapsed_ = 0;
    schedule(floatHandler(&ScrollView::performAnimatedScroll));
}

void ScrollView::performAnimatedScroll(float dt) {
    if (!animating_) {
        unschedule(floatHandler(&ScrollView::performAnimatedScroll));
        return;
    }
    animElapsed_ += dt;
    float t = std::min(1.0f, animElapsed_ / animDuration_);
    // The last step uses the exact target rather than the interpolation, so no rounding error
    // remains. With a duration of 0.15 and steps of 0.05, the content covers about a third of the
    // way each time.
    Point target = t >= 1 ? animTo_ : animFrom_ + (animTo_ - animFrom_) * t;
    // Done before the move, so a delegate that starts another animation
    // from its notice is not cut short.
    if (t >= 1) stopAnimatedScroll();
    moveContainer(target);
}

void ScrollView::stopAnimatedScroll() {
    if (!animating_) return;
    animating_ = false;
    unschedule(floatHandler(&ScrollView::performAnimatedScroll));
}

void ScrollView::relocateContainer(bool animated) {
    Point offset = getContentOffset();
    Point rest = clampTo(offset, restBounds());
    // Content already in range is left alone, without a move or a delegate call.
    if (rest != offset) setContentOffset(rest, animated);
}

// ---- glide

void ScrollView::stopDeceleration() {
    if (!decelerating_) return;
    decelerating_ = false;
    unschedule(floatHandler(&ScrollView::deaccelerateScrolling));
}

// Ignores the elapsed time, so the speed is in points per frame. Starting at 10 with no end in the
// way, the steps are 10, 9.5, 9.025 and so on, and the speed falls below 1 after 45 frames.
void ScrollView::deaccelerateScrolling(float) {
    if (dragging_ || !container_) {
        stopDeceleration();
        return;
    }
    Point offset = getContentOffset();
    Point wanted = offset + scrollDistance_;
    Point next = clampTo(wanted, dragBounds());
    // Being clamped on either axis ends the glide on both.
    bool metEnd = next != wanted;
    scrollDistance_ = (next - offset) * kDecelerationPerFrame;
    moveContainer(next);
    if (metEnd ||
        (std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed)) {
        // The glide is unscheduled before the spring starts; otherwise both would move the
        // container in the same frames.
        stopDeceleration();
        relocateContainer(true);
    }
}

// ---- zoom

float ScrollView::getZoomScale() const { return container_ ? container_->getScaleX() : 1; }

void ScrollView::setZoomScale(float scale) {
    if (!container_) return;
    // If the maximum is set below the minimum, the minimum wins and the clamp keeps a valid range.
    scale = std::clamp(scale, minScale_, std::max(minScale_, maxScale_));
    if (scale == container_->getScaleX() && scale == container_->getScaleY()) return;
    Point centre = convertToWorldSpace(Point(viewSize_.width / 2, viewSize_.height / 2));
    Point contentPoint = container_->convertToNodeSpace(centre);
    container_->setScale(scale);
    // Shows where scaling has pushed the content point that was at the centre. In a view 200 wide
    // at offset -100, the centre 100 shows content x 200; at scale 2 that point lands at 300, so
    // the offset becomes -100 + 100 - 300 = -300, which puts it back at 100.
    Point moved = container_->convertToWorldSpace(contentPoint);
    // The delegate hears of the zoom before the offset is corrected; the correction then sends its
    // own scroll notice.
    if (delegate_) delegate_->scrollViewDidZoom(this);
    setContentOffset(getContentOffset() + convertToNodeSpace(centre) - convertToNodeSpace(moved), false);
}

// ---- touches

void ScrollView::endTouch() {
    // Leaves touchMoved_ and scrollDistance_ alone, as onTouchEnded reads them afterwards to
    // choose between glide and spring.
    touch_.reset();
    dragging_ = false;
}

void ScrollView::onExit() {
    // The dispatcher forgets this view; a touch in progress never ends here.
    endTouch();
    Layer::onExit();
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so the touch point and speed come from a
    // single touch.
    if (touch_ || !container_ || !isShownOnScreen()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touch_ = touch;
    touchPoint_ = convertTouchToNodeSpace(touch);
    dragging_ = true;
    touchMoved_ = false;
    scrollDistance_ = Point();
    // The finger catches gliding or springing content where it is.
    stopDeceleration();
    stopAnimatedScroll();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch != touch_.get() || !dragging_) return;
    Point point = convertTouchToNodeSpace(touch);
    Point delta = maskToDirection(point - touchPoint_);
    touchPoint_ = point;
    if (delta == Point()) {
        // A movement with nothing along the scroll direction clears the speed, so the release does
        // not glide unless a later move sets it again.
        scrollDistance_ = Point();
        return;
    }
    touchMoved_ = true;
    Point offset = getContentOffset();
    Point next = clampTo(offset + delta, dragBounds());
    // Records the distance really covered after clamping. Content held against the drag limit
    // therefore has no speed left and springs back on release.
    scrollDistance_ = next - offset;
    if (next != offset) setContentOffset(next, false);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch != touch_.get()) return;
    endTouch();
    // A glide does its own relocation when it stops, so the spring starts here only when there is
    // no speed to use up.
    if (touchMoved_ && scrollDistance_ != Point()) {
        decelerating_ = true;
        schedule(floatHandler(&ScrollView::deaccelerateScrolling));
    } else {
        relocateContainer(true);
    }
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch != touch_.get()) return;
    endTouch();
    // A cancelled touch never glides, whatever speed it had; the content only returns to its
    // range.
    relocateContainer(true);
}

}  // namespace engine
