/*
 * Scrolls and zooms content by moving and scaling one container node inside a view of fixed size.
 * Touches drag the container; on release a per-frame glide takes over, and an animated move brings
 * back content that has passed an end. Offset changes end in setContentOffset or the animation
 * callbacks, which notify the delegate and move the scroll bar. The flags dragging_, moving_ and
 * touching_ link these parts: a drag stops the glide's timer, and the bar does not start to fade
 * until touching_ and moving_ are both false.
 */
#include "utils/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "utils/scroll_view_delegate.h"

namespace {

// At most hi, then at least lo: when the range is empty (content narrower
// than a vertical view) the lower bound wins.
float Limit(float value, float lo, float hi) {
    // With lo 80 and hi 0, a value of 10 becomes 0 and then 80.
    return std::max(std::min(value, hi), lo);
}

// The zoom of setZoomScaleInDuration: the view's own scale setter, so the
// centre stays put along the way.
class ZoomTween : public engine::ActionInterval {
public:
    ZoomTween(ScrollView* view, float from, float to, float seconds) : view_(view), from_(from), to_(to) {
        initWithDuration(seconds);
    }
    // t is the progress from 0 to 1, so going from 1 to 2 gives 1.5 halfway. setZoomScale still
    // applies the zoom limits at each step.
    void update(float t) override { view_->setZoomScale(from_ + (to_ - from_) * t); }

private:
    ScrollView* view_;  // the action runs on the view itself
    float from_;
    float to_;
};

}  // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    return initWithViewSize(engine::Size(kDefaultViewSide, kDefaultViewSide), nullptr);
}

// Without a container the view makes a plain layer anchored at its lower left corner. The layer's
// own init must come first, and container_ must be set before the addChild call below.
bool ScrollView::initWithViewSize(const engine::Size& size, engine::Node* container) {
    if (!engine::Layer::init()) return false;
    container_ = container;
    if (!container_) {
        container_ = engine::Layer::create();
        container_->ignoreAnchorPointForPosition(false);
        container_->setAnchorPoint(engine::Point(0, 0));
    }
    setViewSize(size);
    setTouchEnabled(true);
    touches_.clear();
    delegate_ = nullptr;
    bounceable_ = true;
    clipping_ = true;
    direction_ = kScrollViewDirectionBoth;
    container_->setPosition(engine::Point(0, 0));
    touch_length_ = 0;
    // addChild recognises container_ and hangs it on the layer itself instead of inside the
    // container.
    addChild(container_, kContainerZOrder, kContainerTag);
    // Equal limits pin the zoom at 1 until they are widened.
    min_scale_ = max_scale_ = 1;
    return true;
}

void ScrollView::setViewSize(const engine::Size& size) {
    view_size_ = size;
    // Qualified on purpose: this class's own setContentSize would resize the container instead of
    // the view.
    engine::Layer::setContentSize(size);
}

// Replaces the container and drops the view's other children with it. Null is ignored, so a
// container once set is not lost this way.
void ScrollView::setContainer(engine::Node* container) {
    if (!container) return;
    // Holds the node across the removal below, which could otherwise free it if it is already a
    // child of this view.
    engine::RefPtr<engine::Node> keep(container);
    removeAllChildrenWithCleanup(true);
    // The bar was among the removed children. setScrollbar(true) builds a new one.
    scrollbar_ = nullptr;
    scrollbar_needed_ = false;
    container_ = container;
    container_->ignoreAnchorPointForPosition(false);
    container_->setAnchorPoint(engine::Point(0, 0));
    addChild(container_, kContainerZOrder, kContainerTag);
    setViewSize(view_size_);
}

void ScrollView::setContentSize(const engine::Size& size) {
    // The layer's own set-up sizes the view before there is a container.
    if (!container_) {
        engine::Layer::setContentSize(size);
        return;
    }
    container_->setContentSize(size);
    // The inset limits derive from the content's size, so they are refreshed with it.
    updateInset();
}

const engine::Size& ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : engine::Layer::getContentSize();
}

// Children given to the view land in the container, so they scroll and zoom with it. Each is
// anchored at its lower left corner, which makes its position that corner's place in the content.
void ScrollView::addChild(engine::Node* child, int z_order, int tag) {
    if (!child) return;
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(engine::Point(0, 0));
    if (child == container_ || !container_)
        engine::Layer::addChild(child, z_order, tag);
    else
        container_->addChild(child, z_order, tag);
}

// Turning touches off also drops a gesture in progress, so that the next one starts from an empty
// list.
void ScrollView::setTouchEnabled(bool enabled) {
    engine::Layer::setTouchEnabled(enabled);
    if (!enabled) {
        dragging_ = false;
        touch_moved_ = false;
        touches_.clear();
    }
}

void ScrollView::registerWithTouchDispatcher() {
    engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

void ScrollView::onExit() {
    // Off stage no end comes for the touches being tracked.
    forgetAllTouches();
    engine::Layer::onExit();
}

void ScrollView::visit(engine::Renderer* renderer) {
    if (!isVisible()) return;
    // Decided once, so push and pop stay paired even if clipping_ changes while the children are
    // drawn.
    const bool clip = renderer && clipping_;
    if (clip) renderer->pushScissor(viewRectInWorld());
    engine::Layer::visit(renderer);
    if (clip) renderer->popScissor();
}

engine::Rect ScrollView::viewRectInWorld() const {
    return nodeToWorldTransform().applyToRect(engine::Rect(engine::Point(), view_size_));
}

// A view whose own flag is set is still hidden when an ancestor is not visible, so the whole
// parent chain is walked.
bool ScrollView::isShownOnScreen() const {
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool ScrollView::isTracked(const engine::Touch* touch) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [touch](const engine::RefPtr<engine::Touch>& t) { return t.get() == touch; });
}

void ScrollView::forgetTouch(const engine::Touch* touch) {
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [touch](const engine::RefPtr<engine::Touch>& t) { return t.get() == touch; }),
        touches_.end());
}

// Clearing touching_ as well lets the bar's watcher go on to the fade, which it holds back while a
// touch is down.
void ScrollView::forgetAllTouches() {
    touches_.clear();
    dragging_ = false;
    touch_moved_ = false;
    touching_ = false;
}

// ---- offsets

engine::Point ScrollView::getContentOffset() const {
    // The offset is the container's position, so content scrolled 30 to the right has x = -30.
    return container_ ? container_->getPosition() : engine::Point();
}

// The immediate route sets the position and notifies the delegate at once; the animated one leaves
// that to the callbacks of the move.
void ScrollView::setContentOffset(const engine::Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
    } else if (container_) {
        engine::Point target = offset;
        // A bouncing view may be placed past its ends, to be pulled back later by
        // relocateContainer. Without bounce the offset is cut to the range here, so -180 in a
        // range of -150 to 0 becomes -150.
        if (!bounceable_) {
            const engine::Point lo = minContainerOffset();
            const engine::Point hi = maxContainerOffset();
            target.x = Limit(target.x, lo.x, hi.x);
            target.y = Limit(target.y, lo.y, hi.y);
        }
        container_->setPosition(target);
        if (delegate_) delegate_->scrollViewDidScroll(this);
    }
    moveScrollbar();
}

void ScrollView::setContentOffsetInDuration(const engine::Point& offset, float seconds) {
    if (!container_) return;
    // A second move running beside the first would fight it over the container's position.
    container_->stopActionByTag(kAnimatedScrollActionTag);
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(seconds, offset),
        engine::CallFuncN::create(this, engine::memberHandler(&ScrollView::stoppedAnimatedScroll)));
    move->setTag(kAnimatedScrollActionTag);
    container_->runAction(move);
    // MoveTo changes the position without passing through setContentOffset, so this per-frame
    // callback keeps the delegate and the bar in step.
    schedule(engine::floatHandler(&ScrollView::performedAnimatedScroll));
}

void ScrollView::performedAnimatedScroll(float) {
    // A drag sends its own notices through setContentOffset, so this timer gives way to it.
    if (dragging_) {
        unschedule(engine::floatHandler(&ScrollView::performedAnimatedScroll));
        return;
    }
    if (delegate_) delegate_->scrollViewDidScroll(this);
    moveScrollbar();
}

void ScrollView::stoppedAnimatedScroll(engine::Node*) {
    unschedule(engine::floatHandler(&ScrollView::performedAnimatedScroll));
    // The move's last step came after the frame's last notice: tell the
    // delegate where the content came to rest.
    if (delegate_) delegate_->scrollViewDidScroll(this);
    moveScrollbar();
    // The bar's watcher waits for this before it starts the hide delay.
    moving_ = false;
}

// Stops both kinds of unattended motion, the animated move and the glide. A stopped sequence never
// reaches stoppedAnimatedScroll, so its per-frame callback has to be unscheduled here.
void ScrollView::stopScrolling() {
    if (container_) container_->stopActionByTag(kAnimatedScrollActionTag);
    unschedule(engine::floatHandler(&ScrollView::performedAnimatedScroll));
    unschedule(engine::floatHandler(&ScrollView::deaccelerateScrolling));
}

engine::Point ScrollView::maxContainerOffset() const {
    // At zero the content's lower left corner meets the view's; a larger value would open a gap
    // there.
    return engine::Point(0, 0);
}

// The offset at which the content's upper right corner meets the view's, using the scaled size.
// Content 100 wide at scale 2 in a view 120 wide gives 120 - 200 = -80. Content shorter than the
// view gives a positive y: 200 in a view of 300 gives 100, and since Limit favours the lower
// bound, such content rests against the top edge.
engine::Point ScrollView::minContainerOffset() const {
    if (!container_) return engine::Point();
    const engine::Size content = container_->getContentSize();
    const float width = content.width * container_->getScaleX();
    const float height = content.height * container_->getScaleY();
    if (direction_ == kScrollViewDirectionVertical)
        return engine::Point(view_size_.width - width, view_size_.height - height);
    // Narrow content stays at the left edge of a horizontal view.
    const float x = width > view_size_.width ? view_size_.width - width : 0;
    return engine::Point(x, view_size_.height - height);
}

// Widens the offset range by a share of the view's size on both sides, as room for overshoot. With
// a range of -150 to 0, a view of 100 and a ratio of 0.2, the limits become -170 and 20.
void ScrollView::updateInset() {
    if (!container_) return;
    const engine::Point margin(view_size_.width * inset_ratio_, view_size_.height * inset_ratio_);
    max_inset_ = maxContainerOffset() + margin;
    min_inset_ = minContainerOffset() - margin;
}

// Brings content back from the overshoot margin into its proper range, on the axes the view
// scrolls on. An offset of 20 in a range of -150 to 0 returns to 0.
void ScrollView::relocateContainer(bool animated) {
    if (!container_) return;
    const engine::Point old = container_->getPosition();
    const engine::Point lo = minContainerOffset();
    engine::Point target = old;
    if (isHorizontalScroll()) target.x = Limit(old.x, lo.x, 0);
    if (isVerticalScroll()) target.y = Limit(old.y, lo.y, 0);
    if (target != old) {
        // Raised before the move so the bar stays up during it; stoppedAnimatedScroll lowers it
        // when the animation ends.
        moving_ = true;
        setContentOffset(target, animated);
    } else {
        moving_ = false;
    }
}

// One frame of the glide: move by scroll_distance_, hold the result within the limits, scale the
// step for the next frame and publish the offset. The step is a distance per call and does not
// depend on the frame time.
void ScrollView::deaccelerateScrolling(float) {
    moving_ = true;
    // A new drag owns the position from here on.
    if (dragging_ || !container_) {
        unschedule(engine::floatHandler(&ScrollView::deaccelerateScrolling));
        return;
    }
    container_->setPosition(container_->getPosition() + scroll_distance_);
    // A bouncing view may glide on into the inset margin; one that does not bounce stops at the
    // content's edge.
    const engine::Point hi = bounceable_ ? max_inset_ : maxContainerOffset();
    const engine::Point lo = bounceable_ ? min_inset_ : minContainerOffset();
    const engine::Point now = container_->getPosition();
    const float x = Limit(now.x, lo.x, hi.x);
    const float y = Limit(now.y, lo.y, hi.y);
    scroll_distance_ = (scroll_distance_ - engine::Point(x - now.x, y - now.y)) * kDecelerationPerFrame;
    setContentOffset(engine::Point(x, y), false);
    // Only the axes the view scrolls on can meet a bound; across them the
    // content rests at 0, which may equal a bound of a view that does not
    // bounce.
    const bool at_bound = (isHorizontalScroll() && (x == lo.x || x == hi.x)) ||
                          (isVerticalScroll() && (y == lo.y || y == hi.y));
    // The glide ends when it is slow on both axes or has met a bound. relocateContainer then
    // animates back out of the margin, or clears moving_ when nothing needs correcting.
    if ((std::fabs(scroll_distance_.x) <= kStopDistance && std::fabs(scroll_distance_.y) <= kStopDistance) ||
        at_bound) {
        unschedule(engine::floatHandler(&ScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

// ---- scroll bar

void ScrollView::setScrollbar(bool on) {
    // An earlier bar goes first, so a repeated call rebuilds it for the present direction.
    removeChildByTag(kScrollbarTag, true);
    scrollbar_ = nullptr;
    scrollbar_needed_ = false;
    if (!on) return;
    auto* bar = new VeltoScrollbar;
    // A view that scrolls both ways gets a vertical bar.
    bar->InitWithType(direction_ == kScrollViewDirectionHorizontal ? kVeltoScrollbarHorizontal
                                                                   : kVeltoScrollbarVertical);
    // Goes straight to the layer: this class's addChild would put the bar into the container,
    // where it would scroll away with the content.
    engine::Layer::addChild(bar, kScrollbarZOrder, kScrollbarTag);
    scrollbar_ = bar;
    bar->release();
    setScrollbarLength();
    setScrollbarAlignment(scrollbar_alignment_);
    // The bar stays invisible until a touch shows it. The check is needed because
    // setScrollbarLength drops a vertical bar when the content is short.
    if (scrollbar_) scrollbar_->SetOpacity(0);
}

// The choice is stored even without a bar, and setScrollbar applies it to the next one.
void ScrollView::setScrollbarAlignment(int alignment) {
    scrollbar_alignment_ = alignment;
    if (!scrollbar_) return;
    const float thickness = scrollbar_->GetThickness();
    const engine::Point at = scrollbar_->getPosition();
    if (direction_ == kScrollViewDirectionHorizontal) {
        // y grows upwards, so the top edge is at the view's height less the bar's thickness and
        // the bottom edge at 0.
        const float y = alignment == kVeltoScrollbarAlignLeftOrTop ? view_size_.height - thickness : 0;
        scrollbar_->setPosition(engine::Point(at.x, y));
    } else {
        const float x = alignment == kVeltoScrollbarAlignLeftOrTop ? 0 : view_size_.width - thickness;
        scrollbar_->setPosition(engine::Point(x, at.y));
    }
}

// The bar takes the same share of the view as the view takes of the content: a view of 200 on
// content of 800 gives 200 * 200 / 800 = 50. Callers must check scrollbar_ again afterwards, as it
// may have become null.
void ScrollView::setScrollbarLength() {
    if (!scrollbar_ || !container_) return;
    const engine::Size content = container_->getContentSize();
    if (direction_ == kScrollViewDirectionHorizontal) {
        // A horizontal bar is kept when the content fits and merely marked as not needed, so it
        // can return when the content grows.
        scrollbar_needed_ = content.width > view_size_.width;
        if (scrollbar_needed_) scrollbar_->SetLength(view_size_.width * view_size_.width / content.width);
        return;
    }
    scrollbar_needed_ = content.height > view_size_.height;
    if (!scrollbar_needed_) {
        // A vertical bar goes for good with short content.
        VeltoScrollbar* bar = scrollbar_;
        // Cleared before the removal, which may free the bar.
        scrollbar_ = nullptr;
        bar->removeFromParentAndCleanup(true);
        return;
    }
    scrollbar_->SetLength(view_size_.height * view_size_.height / content.height);
}

// The bar's place at the left or top end of the content. A bar of 50 in a view 200 high has its
// lower edge at 150.
engine::Point ScrollView::minScrollbarOffset() const {
    if (!scrollbar_) return engine::Point();
    const engine::Point at = scrollbar_->getPosition();
    if (direction_ == kScrollViewDirectionHorizontal) return engine::Point(0, at.y);
    return engine::Point(at.x, view_size_.height - scrollbar_->GetLength());
}

// The bar's place at the right or bottom end of the content.
engine::Point ScrollView::maxScrollbarOffset() const {
    if (!scrollbar_) return engine::Point();
    const engine::Point at = scrollbar_->getPosition();
    if (direction_ == kScrollViewDirectionHorizontal)
        return engine::Point(view_size_.width - scrollbar_->GetLength(), at.y);
    return engine::Point(at.x, 0);
}

void ScrollView::moveScrollbar() {
    if (!scrollbar_) return;
    // Restores the full length first, since an earlier call may have squeezed the bar or the
    // content may have changed size.
    setScrollbarLength();
    if (!scrollbar_ || !scrollbar_needed_) return;
    const bool horizontal = direction_ == kScrollViewDirectionHorizontal;
    const float view_length = horizontal ? view_size_.width : view_size_.height;
    float length = scrollbar_->GetLength();
    const engine::Point offset = getContentOffset();
    const engine::Point lo = minContainerOffset();
    const float far_end = horizontal ? lo.x : lo.y;
    // 0 at the start edge of the content, 1 at its far end.
    const float ratio = far_end != 0 ? (horizontal ? offset.x : offset.y) / far_end : 0;
    // In a view of 200 on content of 800 the far end is -600 and the bar is 50 long. An offset of
    // -300 gives a ratio of 0.5 and places the bar at 75.
    float at = (view_length - length) * ratio;
    // Past an end the bar is squeezed against that edge.
    if (length > view_length - at) {
        // With the same sizes, an offset of -660 puts the bar at 165 and leaves it 35 long. An
        // offset of 60 gives -15, which the other branch turns into length 35 at position 0.
        length = view_length - at;
    } else if (at < 0) {
        length += at;
        at = 0;
    }
    scrollbar_->SetLength(length);
    const engine::Point now = scrollbar_->getPosition();
    scrollbar_->setPosition(horizontal ? engine::Point(at, now.y) : engine::Point(now.x, at));
}

void ScrollView::showScrollbar() {
    if (!scrollbar_ || !scrollbar_needed_) return;
    scrollbar_->SetOpacity(255);
    // Unscheduled first because a second finger brings another call while the watcher is still
    // running.
    unschedule(engine::floatHandler(&ScrollView::watchingTouchForScrollbar));
    touching_ = true;
    moving_ = true;
    schedule(engine::floatHandler(&ScrollView::watchingTouchForScrollbar));
}

// Polls the two flags each frame. A touch keeps the bar opaque and cancels a fade; after that the
// watcher waits for the motion to end, then stops itself and starts the hide delay once.
void ScrollView::watchingTouchForScrollbar(float) {
    if (touching_) {
        unschedule(engine::floatHandler(&ScrollView::hideAnimatedScrollbar));
        if (scrollbar_) scrollbar_->SetOpacity(255);
        return;
    }
    if (moving_) return;
    unschedule(engine::floatHandler(&ScrollView::watchingTouchForScrollbar));
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kScrollbarHideDelay),
        engine::CallFunc::create(this, engine::voidHandler(&ScrollView::hideScrollbar))));
}

void ScrollView::hideScrollbar() {
    unschedule(engine::floatHandler(&ScrollView::hideAnimatedScrollbar));
    fade_left_ = kScrollbarFadeSeconds;
    schedule(engine::floatHandler(&ScrollView::hideAnimatedScrollbar));
}

void ScrollView::hideAnimatedScrollbar(float dt) {
    // A touch may arrive during the hide delay, whose hideScrollbar call still comes, so the fade
    // has to yield here too.
    if (touching_) {
        unschedule(engine::floatHandler(&ScrollView::hideAnimatedScrollbar));
        return;
    }
    fade_left_ -= dt;
    if (fade_left_ > 0) {
        // Opacity falls in a straight line: with a quarter of the time left it is 63.75.
        if (scrollbar_) scrollbar_->SetOpacity(fade_left_ / kScrollbarFadeSeconds * 255);
        return;
    }
    unschedule(engine::floatHandler(&ScrollView::hideAnimatedScrollbar));
    // The last frame seldom lands exactly on zero time left, so the end value is set outright.
    if (scrollbar_) scrollbar_->SetOpacity(0);
}

// ---- zoom

void ScrollView::setZoomScale(float scale) {
    // An unchanged scale returns early, with no notice to the delegate.
    if (!container_ || container_->getScale() == scale) return;
    engine::Point centre;
    if (touch_length_ == 0)
        centre = convertToWorldSpace(engine::Point(view_size_.width * 0.5f, view_size_.height * 0.5f));
    else
        centre = touch_point_;
    // Finds the content point under the centre, rescales, then shifts the container so that point
    // comes back under it. With the container at 0, a centre of 50 and scale going from 1 to 2,
    // the point moves to 100, the shift is -50 and the container ends at -50.
    const engine::Point old_centre = container_->convertToNodeSpace(centre);
    container_->setScale(Limit(scale, min_scale_, max_scale_));
    const engine::Point new_centre = container_->convertToWorldSpace(old_centre);
    const engine::Point shift = centre - new_centre;
    // This notice comes before the shift; the scroll notice from setContentOffset follows it.
    if (delegate_) delegate_->scrollViewDidZoom(this);
    setContentOffset(container_->getPosition() + shift, false);
}

void ScrollView::setZoomScale(float scale, bool animated) {
    if (animated)
        setZoomScaleInDuration(scale, kAnimatedScrollSeconds);
    else
        setZoomScale(scale);
}

// A duration of zero or less applies the scale at once.
void ScrollView::setZoomScaleInDuration(float scale, float seconds) {
    if (seconds > 0 && container_ && container_->getScale() != scale) {
        auto* tween = new ZoomTween(this, container_->getScale(), scale, seconds);
        runAction(tween);
        tween->release();
    } else {
        setZoomScale(scale);
    }
}

float ScrollView::getZoomScale() const {
    return container_ ? container_->getScale() : 1;
}

// Maps the view back into the container's coordinates by undoing offset and scale: at offset -100
// and scale 2, a view 200 wide shows 50 to 150. The node must be a direct child of the container,
// because its bounding box is in its parent's coordinates.
bool ScrollView::isNodeVisible(engine::Node* node) const {
    if (!node || !container_) return false;
    const engine::Point offset = getContentOffset();
    const float scale = getZoomScale();
    const engine::Rect window(-offset.x / scale, -offset.y / scale, view_size_.width / scale,
                              view_size_.height / scale);
    return window.intersectsRect(node->boundingBox());
}

// An animated scroll runs on the container, so it halts too. Timers scheduled on the view itself
// are not touched.
void ScrollView::pause(engine::Ref*) {
    if (!container_) return;
    container_->pauseSchedulerAndActions();
    for (engine::Node* child : container_->getChildren()) child->pauseSchedulerAndActions();
}

void ScrollView::resume(engine::Ref*) {
    if (!container_) return;
    for (engine::Node* child : container_->getChildren()) child->resumeSchedulerAndActions();
    container_->resumeSchedulerAndActions();
}

// ---- touches

bool ScrollView::onTouchBegan(engine::Touch* touch) {
    if (!isShownOnScreen() || !container_) return false;
    // Once a drag has moved the content, further fingers are refused, so it cannot turn into a
    // pinch midway.
    if (touches_.size() > kMaxTrackedTouches || touch_moved_) return false;
    if (!viewRectInWorld().containsPoint(touch->getLocation())) return false;

    if (!isTracked(touch)) touches_.push_back(touch);
    if (touches_.size() == 1) {
        // A new touch takes the content from a bounce or glide under way.
        stopScrolling();
        touch_point_ = convertTouchToNodeSpace(touch);
        touch_moved_ = false;
        dragging_ = true;
        // Clears the step left from the last gesture, so no old speed carries over.
        scroll_distance_ = engine::Point();
        touch_length_ = 0;
    } else if (touches_.size() == 2) {
        const engine::Point a = convertTouchToNodeSpace(touches_[0].get());
        const engine::Point b = convertTouchToNodeSpace(touches_[1].get());
        touch_point_ = (a + b) * 0.5f;
        touch_length_ = container_->convertTouchToNodeSpace(touches_[0].get())
                            .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        // Sends later moves to the pinch branch. If one finger lifts, the other does not resume
        // dragging, because the flag is set again just when a touch starts on an empty list.
        dragging_ = false;
    }
    tap_start_ = touch_point_;
    tap_ = true;
    showScrollbar();
    return true;
}

void ScrollView::onTouchMoved(engine::Touch* touch) {
    if (!isShownOnScreen() || !isTracked(touch) || !container_) return;
    if (touches_.size() == 1 && dragging_) {
        touch_moved_ = true;
        const engine::Point now = convertTouchToNodeSpace(touch);
        engine::Point move = now - touch_point_;
        touch_point_ = now;
        // Outside the view the content stays put, but touch_point_ has already been updated, so it
        // does not jump when the finger returns.
        if (!viewRectInWorld().containsPoint(convertToWorldSpace(now))) return;

        switch (direction_) {
            case kScrollViewDirectionHorizontal:
                if (tap_ && std::fabs(tap_start_.x - now.x) > kTapSlop) tap_ = false;
                // Movement across the scroll direction is dropped.
                move = engine::Point(move.x, 0);
                break;
            case kScrollViewDirectionVertical:
                if (tap_ && std::fabs(tap_start_.y - now.y) > kTapSlop) tap_ = false;
                move = engine::Point(0, move.y);
                break;
            default:
                break;
        }

        // With this lock, content that fits the view along its scroll direction cannot be dragged
        // into the overshoot margin.
        if (lock_scroll_inset_for_fit_) {
            const engine::Size content = container_->getContentSize();
            if ((direction_ == kScrollViewDirectionHorizontal && content.width <= view_size_.width) ||
                (direction_ == kScrollViewDirectionVertical && content.height <= view_size_.height))
                return;
        }

        container_->setPosition(container_->getPosition() + move);
        const engine::Point at = container_->getPosition();
        const float x = Limit(at.x, min_inset_.x, max_inset_.x);
        const float y = Limit(at.y, min_inset_.y, max_inset_.y);
        // Inside the inset limits the correction is zero, so the last finger movement becomes the
        // first step of the glide after release.
        scroll_distance_ = move - engine::Point(x - at.x, y - at.y);
        setContentOffset(engine::Point(x, y), false);
    } else if (touches_.size() == 2 && !dragging_) {
        const float length = container_->convertTouchToNodeSpace(touches_[0].get())
                                 .distance(container_->convertTouchToNodeSpace(touches_[1].get()));
        // Lengths are measured in the container's own space, which shrinks as the zoom grows, so
        // the formula does not compound. Starting at scale 1 with fingers 100 apart, a spread to
        // 150 gives 1.5. If the fingers then rest, the length reads 100 and 1.5 * 100 / 100 is
        // still 1.5.
        if (touch_length_ > 0) setZoomScale(getZoomScale() * length / touch_length_);
    }
}

void ScrollView::onTouchEnded(engine::Touch* touch) {
    // A view hidden meanwhile does not glide, but still forgets the touch:
    // a touch kept past its end would refuse every later one.
    const bool shown = isShownOnScreen();
    moving_ = false;
    if (isTracked(touch)) {
        // The count is tested while the ending touch is still listed, so 1 means the last finger.
        // A tap without movement starts no glide.
        if (shown && touches_.size() == 1 && touch_moved_ && deceleration_on_) {
            moving_ = true;
            schedule(engine::floatHandler(&ScrollView::deaccelerateScrolling));
        }
        forgetTouch(touch);
    }
    if (touches_.empty()) {
        dragging_ = false;
        touch_moved_ = false;
    }
    touching_ = false;
}

// Unlike a normal end, a cancelled touch starts no glide. Resetting touch_moved_ on an empty list
// matters, since onTouchBegan refuses new touches while it is set.
void ScrollView::onTouchCancelled(engine::Touch* touch) {
    forgetTouch(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touch_moved_ = false;
    }
    moving_ = false;
    touching_ = false;
}
