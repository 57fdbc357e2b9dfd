#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "utils/velto_scrollbar.h"

class ScrollViewDelegate;

// Which way the game's scroll view moves its content. A table view also
// remembers "none" (-1) as the direction it has not reset its offset for.
enum ScrollViewDirection {
    kScrollViewDirectionNone = -1,
    kScrollViewDirectionHorizontal = 0,
    kScrollViewDirectionVertical = 1,
    kScrollViewDirectionBoth = 2,
};

// The game's scrolling layer: a clipped window of a fixed view size onto a
// larger content node (the container, whose position is the content
// offset) that the player drags, that bounces back past its ends and glides
// on after a flick. It watches touches at the menu priority without
// swallowing them, tells a tap from a drag by a 5-point test along the
// scroll axis, can refuse to move content that already fits, keeps narrow
// content at the left edge and shows a fading three-piece scroll bar.
//
// Glide and bounce constants are per frame, not per second. Children added
// to the view go into the container; the bar is the view's own child.
// Clipping goes through the renderer's scissor stack, so a view inside a
// clipped view keeps the outer clip too.
//
// The content size (setContentSize, getContentSize on this class) is the
// container's; the view size is the layer's own content size.
class ScrollView : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kContainerZOrder = 1;
    static constexpr int kContainerTag = 1;
    static constexpr int kScrollbarZOrder = 2;
    static constexpr int kScrollbarTag = 2;
    // A touch stays a tap while it has moved at most this far along the
    // scroll axis.
    static constexpr float kTapSlop = 5;
    static constexpr float kDefaultInsetRatio = 0.2f;
    static constexpr float kDecelerationPerFrame = 0.95f;
    // A glide stops once its movement per frame is at most this along both
    // axes.
    static constexpr float kStopDistance = 1;
    static constexpr float kAnimatedScrollSeconds = 0.15f;
    static constexpr float kScrollbarHideDelay = 0.2f;
    static constexpr float kScrollbarFadeSeconds = 0.2f;
    static constexpr float kDefaultViewSide = 200;
    static constexpr int kAnimatedScrollActionTag = 0x5c011;
    static constexpr std::size_t kMaxTrackedTouches = 2;

    ScrollView();
    ~ScrollView() override;

    // The layer's set-up (false is passed on); without a container the view
    // makes an empty one.
    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);
    bool init() override;

    virtual void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    // Not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    // While the content fits along the scroll direction, drags move nothing.
    void setLockScrollInsetForFit(bool lock) { lock_scroll_inset_for_fit_ = lock; }
    bool isLockScrollInsetForFit() const { return lock_scroll_inset_for_fit_; }
    void setDecelerationOn(bool on) { deceleration_on_ = on; }
    bool isDecelerationOn() const { return deceleration_on_; }
    void setInsetRatio(float ratio) { inset_ratio_ = ratio; }
    float getInsetRatio() const { return inset_ratio_; }
    bool isTouchMoved() const { return touch_moved_; }
    bool isDragging() const { return dragging_; }
    bool isTap() const { return tap_; }
    // The content is gliding or moved by an animation.
    bool isMoving() const { return moving_; }
    const engine::Point& getScrollDistance() const { return scroll_distance_; }
    std::size_t trackedTouchCount() const { return touches_.size(); }

    void setViewSize(const engine::Size& size);
    const engine::Size& getViewSize() const { return view_size_; }
    // Removes every child of the view (the bar too) and adopts the node.
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return container_; }
    // The container's content size; the insets follow it.
    void setContentSize(const engine::Size& size) override;
    const engine::Size& getContentSize() const;

    using engine::Layer::addChild;
    // The container goes to the view; everything else into the container.
    void addChild(engine::Node* child, int z_order, int tag) override;

    void setTouchEnabled(bool enabled);
    void registerWithTouchDispatcher() override;
    void onExit() override;
    void visit(engine::Renderer* renderer) override;

    // ---- offsets
    engine::Point getContentOffset() const;
    // Animated: over 0.15 s. Not animated: at once, kept in range unless
    // the view is bounceable; the delegate is told.
    void setContentOffset(const engine::Point& offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Point& offset, float seconds);
    engine::Point maxContainerOffset() const;
    engine::Point minContainerOffset() const;
    void updateInset();
    const engine::Point& getMaxInset() const { return max_inset_; }
    const engine::Point& getMinInset() const { return min_inset_; }

    // ---- scroll bar
    void setScrollbar(bool on);
    // Null when there is none (never made, or removed for short content).
    VeltoScrollbar* getScrollbar() const { return scrollbar_; }
    bool isScrollbarNeeded() const { return scrollbar_needed_; }
    void setScrollbarAlignment(int alignment);
    void setScrollbarLength();
    engine::Point minScrollbarOffset() const;
    engine::Point maxScrollbarOffset() const;
    void moveScrollbar();
    void showScrollbar();
    void hideScrollbar();

    // ---- zoom (kept between the limits, both 1 unless set)
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    float getZoomScale() const;
    void setMinScale(float scale) { min_scale_ = scale; }
    void setMaxScale(float scale) { max_scale_ = scale; }
    bool isNodeVisible(engine::Node* node) const;
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // Scheduled and action callbacks.
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(engine::Node* node);
    void watchingTouchForScrollbar(float dt);
    void hideAnimatedScrollbar(float dt);
    void relocateContainer(bool animated);

protected:
    // The view's window in world space: where touches are taken.
    engine::Rect viewRectInWorld() const;
    bool isShownOnScreen() const;
    bool isTracked(const engine::Touch* touch) const;
    void forgetTouch(const engine::Touch* touch);
    void forgetAllTouches();
    // Stops an animated offset change and a glide: a new touch takes over.
    void stopScrolling();
    // Along the axes the view scrolls on.
    bool isHorizontalScroll() const { return direction_ != kScrollViewDirectionVertical; }
    bool isVerticalScroll() const { return direction_ != kScrollViewDirectionHorizontal; }

    ScrollViewDelegate* delegate_ = nullptr;
    ScrollViewDirection direction_ = kScrollViewDirectionBoth;
    bool dragging_ = false;
    engine::Node* container_ = nullptr;  // a child of the view
    bool touch_moved_ = false;
    engine::Point max_inset_;
    engine::Point min_inset_;
    bool bounceable_ = true;
    bool clipping_ = true;
    engine::Point scroll_distance_;
    engine::Point touch_point_;
    float touch_length_ = 0;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
    engine::Size view_size_;
    float min_scale_ = 1;
    float max_scale_ = 1;
    bool deceleration_on_ = true;
    bool tap_ = false;
    engine::Point tap_start_;
    float inset_ratio_ = kDefaultInsetRatio;
    VeltoScrollbar* scrollbar_ = nullptr;  // a child of the view
    bool scrollbar_needed_ = false;
    int scrollbar_alignment_ = kVeltoScrollbarAlignRightOrBottom;
    bool touching_ = false;
    bool moving_ = false;
    float fade_left_ = 0;
    bool lock_scroll_inset_for_fit_ = false;
};
