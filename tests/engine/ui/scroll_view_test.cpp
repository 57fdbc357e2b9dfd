/*
 * Drives a ScrollView with simulated touches and stepped frames and checks its content offset
 * after dragging, overscroll, gliding, bouncing, animation and zooming. The fixture puts one
 * vertical view in a running scene with a delegate that counts callbacks; a test sends touches
 * through the harness, steps time and reads the offset back. Other tests cover the range of
 * offsets on views outside a scene, how touches are shared with a layer and a menu, and the row
 * index of a table cell.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/menu/Menu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "support/Harness.h"

using engine::Point;
using engine::ScrollView;
using engine::ScrollViewDirection;
using engine::Size;
using testing_support::Harness;

namespace {

class CountingDelegate : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// A vertical 100 x 200 view at (100, 100) over content 100 x 1000: the
// offset rests between (0, -800) (top of the content shown) and (0, 0).
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr float kViewTop = 300;
    // View height less content height: 200 - 1000.
    static constexpr float kMinY = -800;

    void SetUp() override {
        scene = engine::Scene::create();
        h.Run(scene);
        view = ScrollView::create(Size(100, 200));
        view->setDirection(ScrollViewDirection::Vertical);
        view->setContainerSize(Size(100, 1000));
        view->setPosition(Point(100, 100));
        // Set before the first offset, so the count may already be above zero when a test starts;
        // tests that count scrolls reset it first.
        view->setDelegate(&delegate);
        scene->addChild(view);
        view->setContentOffset(Point(0, kMinY));
        h.StepFrames(1);
    }

    float OffsetY() const { return view->getContentOffset().y; }
    // Frames until the view is idle again.
    void Settle() { h.StepSeconds(3); }

    Harness h;
    CountingDelegate delegate;
    // Neither pointer owns its node. The view lives through its parent, so a test that takes it
    // out of the scene has to hold a reference.
    engine::Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST(ScrollViewRangeTest, MinimumOffsetKeepsContentAtTheTopLeft) {
    Harness h;
    struct Case {
        Size view;
        Size content;
        Point min;
    };
    // Each minimum is view less content: 100 - 300 = -200 across, 200 - 1000 = -800 up. For
    // smaller content the axes differ: across it stays 0, but up it is 200 - 120 = 80, which lies
    // above the maximum of 0. Code that clamps must allow for a minimum greater than the maximum.
    const Case cases[] = {
        {Size(100, 200), Size(100, 1000), Point(0, -800)},
        {Size(100, 200), Size(100, 200), Point(0, 0)},  // exactly fits: nothing to scroll
        {Size(100, 200), Size(300, 200), Point(-200, 0)},
        {Size(100, 200), Size(50, 120), Point(0, 80)},  // smaller: rests at the top-left corner
    };
    for (const Case& c : cases) {
        ScrollView* view = ScrollView::create(c.view);
        view->setContainerSize(c.content);
        EXPECT_EQ(view->minContainerOffset(), c.min);
        EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    }
}

TEST(ScrollViewRangeTest, NonBounceableViewClampsEveryDirectOffset) {
    Harness h;
    struct Case {
        Point asked;
        Point bounceable;
        Point rigid;
    };
    // 100 x 200 over 300 x 1000: x in [-200, 0], y in [-800, 0].
    const Case cases[] = {
        {Point(-50, -400), Point(-50, -400), Point(-50, -400)},
        {Point(30, 25), Point(30, 25), Point(0, 0)},
        {Point(-900, -2000), Point(-900, -2000), Point(-200, -800)},
    };
    for (const auto& c : cases) {
        for (bool bounceable : {true, false}) {
            // A new view for each pair, so no offset carries over from the case before.
            ScrollView* view = ScrollView::create(Size(100, 200));
            view->setContainerSize(Size(300, 1000));
            view->setBounceable(bounceable);
            view->setContentOffset(c.asked);
            // A bounceable view takes a direct offset as given, even (-900, -2000); a rigid one
            // brings it back to the nearest corner, here (-200, -800).
            EXPECT_EQ(view->getContentOffset(), bounceable ? c.bounceable : c.rigid);
        }
    }
}

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirectionOnly) {
    delegate.scrolls = 0;
    h.TouchBegan(Point(150, 150));
    h.TouchMoved(Point(190, 180));
    // The finger moved by (40, 30). The 40 across is dropped because the view is vertical, leaving
    // -800 + 30 = -770.
    EXPECT_EQ(view->getContentOffset(), Point(0, kMinY + 30));
    EXPECT_TRUE(view->isDragging());
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_GT(delegate.scrolls, 0);
    h.TouchCancelled(Point(190, 180));
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, OverscrollStopsAtAFifthOfTheViewAndSpringsBack) {
    // Pull the top of the content down, past its end.
    h.TouchBegan(Point(150, 150));
    // Ten moves of 20 ask for 200 points past the end, far more than the margin allows, so the
    // check below sees the stop and not the finger's position.
    for (int i = 1; i <= 10; ++i) h.TouchMoved(Point(150, 150 - 20 * i));
    const float margin = 200 * ScrollView::kOverscrollRatio;
    EXPECT_FLOAT_EQ(OffsetY(), kMinY - margin);

    h.TouchEnded(Point(150, -50));
    h.StepFrames(2);
    EXPECT_LT(OffsetY(), kMinY);  // still on its way back
    // Two frames on top of the bounce's duration leave room for time that advances in whole
    // frames.
    h.StepSeconds(ScrollView::kBounceDuration + 2 * Harness::kFrameSeconds);
    EXPECT_FLOAT_EQ(OffsetY(), kMinY);
    EXPECT_FALSE(view->isAnimatingOffset());
}

TEST_F(ScrollViewTest, NonBounceableDragStopsAtTheEnd) {
    view->setBounceable(false);
    h.TouchBegan(Point(150, 150));
    h.TouchMoved(Point(150, 100));
    // The drag asked for -850; without bounce the content does not leave -800 at all.
    EXPECT_FLOAT_EQ(OffsetY(), kMinY);
    h.TouchEnded(Point(150, 100));
}

TEST_F(ScrollViewTest, GlideSlowsEachFrameAndStopsInRange) {
    h.TouchBegan(Point(150, 150));
    for (int i = 1; i <= 5; ++i) h.TouchMoved(Point(150, 150 + 20 * i));
    const float released = OffsetY();
    EXPECT_FLOAT_EQ(released, kMinY + 100);
    h.TouchEnded(Point(150, 250));
    EXPECT_TRUE(view->isDecelerating());

    float last = released;
    // The length of each drag move, taken as the upper bound for the first step of the glide.
    float lastStep = 20;
    // The cap of 200 frames turns a glide that does not end into a failure below instead of a test
    // that hangs.
    for (int frame = 0; frame < 200 && view->isDecelerating(); ++frame) {
        h.StepFrames(1);
        float step = OffsetY() - last;
        EXPECT_GE(step, 0);
        // The small allowance covers float rounding: a step is the difference of two offsets in
        // the hundreds.
        EXPECT_LE(step, lastStep + 1e-3f);
        // A frame without movement must not lower the bound to 0, or the next real step would
        // fail.
        if (step > 0) lastStep = step;
        last = OffsetY();
    }
    EXPECT_FALSE(view->isDecelerating());
    // 20 points a frame slowing by 0.95 covers less than 20 / 0.05.
    EXPECT_GT(last - released, 100);
    // 20 / (1 - 0.95) = 400 is the limit of the sum of all steps. Starting from -700, the glide
    // therefore ends below -300, well short of the end at 0, so no bounce mixes into the measured
    // steps.
    EXPECT_LT(last - released, 20 / (1 - ScrollView::kDecelerationPerFrame));

    h.StepFrames(10);
    EXPECT_FLOAT_EQ(OffsetY(), last);
}

TEST_F(ScrollViewTest, GlidePastTheEndBouncesBackIntoRange) {
    // Close to the far end on purpose: three moves of 15 bring the offset to -15, and the glide
    // then has too little room left to slow down before 0.
    view->setContentOffset(Point(0, -60));
    h.TouchBegan(Point(150, 150));
    for (int i = 1; i <= 3; ++i) h.TouchMoved(Point(150, 150 + 15 * i));
    h.TouchEnded(Point(150, 195));
    Settle();
    EXPECT_FLOAT_EQ(OffsetY(), 0);
    EXPECT_FALSE(view->isDecelerating());
}

TEST_F(ScrollViewTest, ATouchCatchesGlidingContent) {
    h.TouchBegan(Point(150, 150));
    for (int i = 1; i <= 5; ++i) h.TouchMoved(Point(150, 150 + 20 * i));
    h.TouchEnded(Point(150, 250));
    h.StepFrames(3);
    h.TouchBegan(Point(150, 150));
    // Read after the second touch began, so it is the offset at which the content was caught. Five
    // frames with the finger at rest must not change it.
    const float caught = OffsetY();
    EXPECT_FALSE(view->isDecelerating());
    h.StepFrames(5);
    EXPECT_FLOAT_EQ(OffsetY(), caught);
    h.TouchEnded(Point(150, 150));
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideItsShownRectangleAndNeverSwallows) {
    // Counts the touches that reach it and claims none, so it has no say in what the view does.
    struct Probe : engine::Layer {
        bool onTouchBegan(engine::Touch*) override {
            ++began;
            return false;
        }
        int began = 0;
    };
    auto probe = engine::makeRef<Probe>();
    probe->init();
    // One step behind the view in the order of touches, so a touch the view swallowed would not
    // arrive here.
    probe->setTouchPriority(view->getTouchPriority() + 1);
    probe->setTouchEnabled(true);
    scene->addChild(probe.get());

    h.TouchBegan(Point(50, 150));  // left of the view
    EXPECT_FALSE(view->isDragging());
    h.TouchEnded(Point(50, 150));
    h.TouchBegan(Point(150, 150));
    EXPECT_TRUE(view->isDragging());
    h.TouchEnded(Point(150, 150));
    // One touch missed the view and one was claimed by it; both reached the layer.
    EXPECT_EQ(probe->began, 2);

    // Hides the scene and leaves the view's own flag alone: a hidden ancestor is enough to make it
    // refuse touches.
    view->getParent()->setVisible(false);
    h.TouchBegan(Point(150, 150));
    EXPECT_FALSE(view->isDragging());
    h.TouchEnded(Point(150, 150));
}

TEST_F(ScrollViewTest, ViewAheadOfAMenuLetsItsTapsThrough) {
    struct Clicks : engine::Ref {
        void OnClick(engine::Ref*) { ++count; }
        int count = 0;
    };
    auto clicks = engine::makeRef<Clicks>();
    engine::MenuItem* item = engine::MenuItem::create(clicks.get(), engine::objectHandler(&Clicks::OnClick));
    item->setContentSize(Size(40, 40));
    item->setPosition(Point(150, 150));
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    // At the origin, the item's position is also its place in the scene, right under the tap and
    // inside the view.
    menu->setPosition(Point(0, 0));
    scene->addChild(menu);
    view->setTouchPriority(-500);  // as the credits do

    h.TouchBegan(Point(150, 150));
    // One touch does both: the view begins a drag, and the item still gets its click on release.
    EXPECT_TRUE(view->isDragging());
    h.TouchEnded(Point(150, 150));
    EXPECT_EQ(clicks->count, 1);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDurationTellingTheDelegateEachFrame) {
    delegate.scrolls = 0;
    view->setContentOffsetInDuration(Point(0, -200), 0.5f);
    h.StepSeconds(0.25);
    EXPECT_GT(OffsetY(), kMinY);
    EXPECT_LT(OffsetY(), -200);
    // 0.55 seconds in all, just past the animation's half second.
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(OffsetY(), -200);
    EXPECT_FALSE(view->isAnimatingOffset());
    // Half a second at 60 frames a second is 30 frames, with at least one call for each.
    EXPECT_GE(delegate.scrolls, 30);

    // A direct offset ends a running animation.
    view->setContentOffset(Point(0, -100), true);
    // Had the animation gone on, it would have carried the content towards -100 during the next
    // half second.
    view->setContentOffset(Point(0, -400));
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(OffsetY(), -400);
}

TEST_F(ScrollViewTest, ViewRectIsInWorldSpace) {
    // Leaving the scene drops the parent's reference; this one keeps the view alive until it has
    // its new parent.
    engine::RefPtr<ScrollView> keep(view);
    view->removeFromParentAndCleanup(true);
    engine::Node* parent = engine::Node::create();
    parent->setPosition(Point(10, 20));
    parent->setScale(2);
    scene->addChild(parent);
    view->setPosition(Point(5, 5));
    parent->addChild(view);
    // Origin: 10 + 2 * 5 = 20 and 20 + 2 * 5 = 30. The size doubles as well, from 100 x 200 to 200
    // x 400.
    EXPECT_EQ(view->getViewRect(), engine::Rect(20, 30, 200, 400));
    EXPECT_TRUE(view->isClippingToBounds());
}

TEST_F(ScrollViewTest, ZoomKeepsTheCentreAndStaysWithinItsLimits) {
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);  // limits are 1 by default
    // A zoom held at the current scale changes nothing, so the delegate is not told.
    EXPECT_EQ(delegate.zooms, 0);

    view->setMaxScale(2);
    engine::Node* container = view->getContainer();
    Point centreWorld = view->convertToWorldSpace(Point(50, 100));
    // The point of the content under the middle of the view. After zooming, the same world point
    // must still fall on it, within rounding.
    Point before = container->convertToNodeSpace(centreWorld);
    view->setZoomScale(3);
    // 3 was asked for; the limit of 2 holds, and since the scale did change, this counts as one
    // zoom.
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(delegate.zooms, 1);
    Point after = container->convertToNodeSpace(centreWorld);
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST(TableViewCellTest, ResetForgetsTheRow) {
    Harness h;
    engine::TableViewCell* cell = engine::TableViewCell::create();
    EXPECT_EQ(cell->getIdx(), engine::TableViewCell::kInvalidIndex);
    cell->setIdx(4);
    EXPECT_EQ(cell->getIdx(), 4u);
    // Puts back the index a new cell starts with, so a cell that is used again does not pass for
    // its old row.
    cell->reset();
    EXPECT_EQ(cell->getIdx(), engine::TableViewCell::kInvalidIndex);
}

}  // namespace
