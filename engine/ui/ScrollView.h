#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;
class Touch;

enum class ScrollViewDirection { Horizontal, Vertical, Both };

// Told when the content moves or changes scale.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewDidZoom(ScrollView*) {}
};

// A window of a fixed view size onto a larger content node, the container.
// The container's position is the content offset: (0, 0) shows the
// container's bottom-left corner at the view's bottom-left corner, and the
// offset grows negative as the content is scrolled towards its far end.
//
// Range: the offset rests between minContainerOffset() and
// maxContainerOffset() (0, 0). Content smaller than the view rests against
// the view's top-left corner. A bounceable view may be dragged up to
// kOverscrollRatio of the view size past either end and springs back into
// range over kBounceDuration when the drag (or its glide) ends.
//
// Touches: the view claims one touch at a time that begins inside its
// rectangle while it and its ancestors are visible; it never swallows, so
// the buttons under the content still see the touch. Dragging moves the
// content along the view's direction; on release it glides on, slowing by
// kDecelerationPerFrame each frame until it is below kStopSpeed or meets an
// end. The registration priority is the layer's touch priority (0 unless
// the owner sets another before the view goes on stage).
//
// With clipping on (the default) the view draws its content through the
// renderer's scissor, limited to getViewRect().
class ScrollView : public Layer {
public:
    static constexpr float kOverscrollRatio = 0.2f;
    static constexpr float kBounceDuration = 0.15f;
    static constexpr float kDecelerationPerFrame = 0.95f;
    static constexpr float kStopSpeed = 1.0f;  // points per frame
    static constexpr float kDefaultViewSide = 200;

    // Autoreleased. Without a container the view makes an empty one.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // The view size is the layer's content size; setting either sets both.
    void setViewSize(const Size& size) { setContentSize(size); }
    void setContentSize(const Size& size) override;
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container (the old one is removed with cleanup). The
    // container is positioned by its bottom-left corner.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    // The content's size: the container's content size.
    void setContainerSize(const Size& size);
    Size getContainerSize() const;

    void setDirection(ScrollViewDirection direction) { direction_ = direction; }
    ScrollViewDirection getDirection() const { return direction_; }
    // Not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool on) { clipping_ = on; }
    bool isClippingToBounds() const { return clipping_; }
    // The view's rectangle in world space.
    Rect getViewRect() const;

    // ---- offsets
    Point getContentOffset() const;
    // Not animated: moves at once (kept in range unless bounceable) and
    // tells the delegate; this also ends an animated move. Animated: over
    // kBounceDuration, like setContentOffsetInDuration.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves linearly to the offset (not kept in range), telling the
    // delegate every frame. A duration of 0 or less moves at once.
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point maxContainerOffset() const;
    Point minContainerOffset() const;

    // ---- zoom: the container's scale, kept between the limits (both 1 by
    // default); the view's centre stays on the same content point.
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { minScale_ = scale; }
    void setMaxScale(float scale) { maxScale_ = scale; }

    // ---- state
    bool isDragging() const { return dragging_; }
    // The current (or last) touch has moved the content.
    bool isTouchMoved() const { return touchMoved_; }
    bool isDecelerating() const { return decelerating_; }
    bool isAnimatingOffset() const { return animating_; }

    void onExit() override;
    void visit(Renderer* renderer) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    bool isShownOnScreen() const;

    struct Bounds {
        Point lo;
        Point hi;
    };
    // The resting range, and the range a drag or glide may reach.
    Bounds restBounds() const;
    Bounds dragBounds() const;
    Point clampTo(const Point& offset, const Bounds& bounds) const;
    Point maskToDirection(const Point& delta) const;

    // Moves the container and tells the delegate; no clamping.
    void moveContainer(const Point& offset);
    void stopAnimatedScroll();
    void stopDeceleration();
    void endTouch();
    // Springs back into the resting range when outside it.
    void relocateContainer(bool animated);

    void deaccelerateScrolling(float dt);
    void performAnimatedScroll(float dt);

    Node* container_ = nullptr;  // a child of the view
    Size viewSize_;
    ScrollViewDirection direction_ = ScrollViewDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    bool bounceable_ = true;
    bool clipping_ = true;
    float minScale_ = 1;
    float maxScale_ = 1;

    RefPtr<Touch> touch_;  // the tracked touch
    Point touchPoint_;     // its last location in the view's space
    bool dragging_ = false;
    bool touchMoved_ = false;
    Point scrollDistance_;  // the last movement per frame: the glide speed
    bool decelerating_ = false;

    bool animating_ = false;
    Point animFrom_;
    Point animTo_;
    float animDuration_ = 0;
    float animElapsed_ = 0;
};

}  // namespace engine
