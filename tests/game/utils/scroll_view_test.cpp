/*
 * Drives a ScrollView through simulated touches and stepped frames and checks its offset, tap and
 * movement state, scrollbar and delegate calls. The fixture builds a scene with one displaced
 * parent layer; View attaches a configured view to it, and Vertical also scrolls that view to the
 * top of its content. For vertical views the y offset is 600 minus the content height at the top
 * and 0 at the bottom, so tall content has negative offsets. Glides, bounces and fades are
 * advanced by stepping time with StepFrames or StepSeconds.
 */
#include "utils/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/scroll_view_delegate.h"
#include "utils/velto_scrollbar.h"

using testing_support::TouchProbe;
using Names = std::vector<std::string>;

namespace {

class CountingScrollDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// A 400 x 600 view inside a layer placed at (100, 200), as a popup's text
// view sits away from the window's origin.
class GameScrollViewTest : public ::testing::Test {
protected:
    static constexpr float kParentX = 100;
    static constexpr float kParentY = 200;

    void SetUp() override {
        scene_ = engine::Scene::create();
        parent_ = engine::Layer::create();
        parent_->setPosition(engine::Point(kParentX, kParentY));
        scene_->addChild(parent_);
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }

    // Direction and content size are set before the scrollbar is requested, because whether a bar
    // stays depends on both. The parent holds the view after addChild, so release gives up the
    // creator's reference and the returned pointer is borrowed: it must not be used after
    // removeFromParent.
    ScrollView* View(ScrollViewDirection direction, const engine::Size& content, bool bar = true) {
        auto* view = new ScrollView;
        view->initWithViewSize(engine::Size(400, 600), nullptr);
        view->setDirection(direction);
        view->setContentSize(content);
        if (bar) view->setScrollbar(true);
        view->setDelegate(&delegate_);
        view->updateInset();
        parent_->addChild(view);
        view->release();
        return view;
    }
    // With the default height the lowest offset is 600 - 1800 = -1200, which shows the top of the
    // content at the top of the view.
    ScrollView* Vertical(float content_height = 1800) {
        ScrollView* view = View(kScrollViewDirectionVertical, engine::Size(400, content_height));
        view->setContentOffset(engine::Point(0, view->minContainerOffset().y), false);
        return view;
    }
    // A point of the view's own space in world space.
    static engine::Point At(float x, float y) { return engine::Point(kParentX + x, kParentY + y); }
    float OffsetY(ScrollView* view) const { return view->getContentOffset().y; }

    testing_support::UiEnvironment env_;
    engine::Scene* scene_ = nullptr;
    engine::Layer* parent_ = nullptr;
    CountingScrollDelegate delegate_;
};

TEST_F(GameScrollViewTest, TouchDownIsTakenInsideTheViewWhereverItsParentStands) {
    ScrollView* view = Vertical();
    Names log;
    engine::RefPtr<TouchProbe> behind = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log, "behind", 0));
    // Inside the view's window in the world: claimed, and not swallowed.
    h().TouchBegan(At(200, 300));
    EXPECT_EQ(view->trackedTouchCount(), 1u);
    EXPECT_EQ(log, (Names{"behind began"}));
    h().TouchEnded(At(200, 300));
    // Inside the view's size from the window's origin, but outside the view.
    h().TouchBegan(engine::Point(50, 100));
    EXPECT_EQ(view->trackedTouchCount(), 0u);
    h().TouchEnded(engine::Point(50, 100));
    behind->Unregister();
}

TEST_F(GameScrollViewTest, DragMovesTheContentAlongItsAxisOnly) {
    ScrollView* view = Vertical();
    EXPECT_FLOAT_EQ(OffsetY(view), -1200);
    // Vertical has already set an offset, so the count restarts here to cover the drag alone.
    delegate_.scrolls = 0;
    // With deceleration on, the content could glide on after the release and end beyond the
    // distance the finger travelled.
    view->setDecelerationOn(false);
    h().Drag(At(200, 200), At(260, 300), 10);
    EXPECT_FLOAT_EQ(OffsetY(view), -1100);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, 0);
    EXPECT_GE(delegate_.scrolls, 10);
    EXPECT_FALSE(view->isTap());
}

TEST_F(GameScrollViewTest, ReleasedFlickGlidesSlowingEachFrameUntilItStops) {
    ScrollView* view = Vertical();
    h().TouchBegan(At(200, 100));
    // Five moves of 20 raise the offset by 100 and leave 20 as the last movement, which seeds the
    // glide.
    for (int i = 1; i <= 5; ++i) h().TouchMoved(At(200, 100 + 20 * i));
    h().TouchEnded(At(200, 200));
    const float released = OffsetY(view);
    EXPECT_FLOAT_EQ(released, -1100);
    EXPECT_TRUE(view->isMoving());
    // Each frame moves 0.95 of the one before, starting from the last
    // movement (20 per frame).
    h().StepFrames(3);
    const float speed = view->getScrollDistance().y;
    h().StepFrames(1);
    EXPECT_NEAR(view->getScrollDistance().y, speed * 0.95f, 1e-3);
    h().StepSeconds(2);
    EXPECT_FALSE(view->isMoving());
    // The glide adds at most 380 to -1100 and so ends near -720, well short of the bottom at 0; no
    // bounce mixes into the result.
    const float rest = OffsetY(view);
    // 20 * 0.95 / (1 - 0.95) is the whole glide at most.
    EXPECT_GT(rest, released + 300);
    EXPECT_LT(rest, released + 381);
    h().StepSeconds(0.5);
    EXPECT_FLOAT_EQ(OffsetY(view), rest);
}

TEST_F(GameScrollViewTest, DragPastTheEndStopsAtTheMarginAndBouncesBack) {
    ScrollView* view = Vertical();
    // 300 down past the top: only 0.2 of the view (120) is allowed.
    h().TouchBegan(At(200, 500));
    // Moving the finger down lowers the offset, and -1200 is already its resting minimum. Thirty
    // moves of 10 would reach -1500, but the offset is held at -1320.
    for (int i = 1; i <= 30; ++i) h().TouchMoved(At(200, 500 - 10 * i));
    EXPECT_FLOAT_EQ(OffsetY(view), -1200 - 120);
    // Back within the margin with a last slow step, then released.
    h().TouchMoved(At(200, 200.5f));
    h().TouchEnded(At(200, 200.5f));
    h().StepFrames(3);
    EXPECT_TRUE(view->isMoving());
    h().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(OffsetY(view), -1200);
    EXPECT_FALSE(view->isMoving());
}

TEST_F(GameScrollViewTest, NewTouchStopsTheBounceUnderWay) {
    ScrollView* view = Vertical();
    view->setDecelerationOn(true);
    view->setContentOffset(engine::Point(0, 100), false);  // past the far end
    view->relocateContainer(true);
    h().StepFrames(3);
    const float caught = OffsetY(view);
    // The bounce must still be under way here; had it finished at 0, the checks below would hold
    // with nothing to stop.
    ASSERT_GT(caught, 0);
    h().TouchBegan(At(200, 300));
    // The bounce in the previous test finishes within this time, so an animation left running
    // would change the offset.
    h().StepSeconds(0.3);
    // The finger holds the content where it caught it.
    EXPECT_FLOAT_EQ(OffsetY(view), caught);
    h().TouchMoved(At(200, 290));
    EXPECT_FLOAT_EQ(OffsetY(view), caught - 10);
    h().TouchEnded(At(200, 290));
}

TEST_F(GameScrollViewTest, TapAllowsFivePointsAlongTheAxis) {
    struct Case {
        ScrollViewDirection direction;
        engine::Point move;
        bool tap;
    };
    // Movement is judged along the scroll axis: 5 is still a tap, 6 is not, and 40 points across a
    // vertical view do not count. For kScrollViewDirectionBoth even 80 by 80 stays a tap.
    const Case cases[] = {
        {kScrollViewDirectionVertical, {0, 5}, true},     {kScrollViewDirectionVertical, {0, 6}, false},
        {kScrollViewDirectionVertical, {40, 0}, true},    {kScrollViewDirectionHorizontal, {-5, 0}, true},
        {kScrollViewDirectionHorizontal, {-6, 0}, false}, {kScrollViewDirectionBoth, {80, 80}, true},
    };
    for (const Case& c : cases) {
        ScrollView* view = View(c.direction, engine::Size(1600, 1800), false);
        h().TouchBegan(At(200, 300));
        h().TouchMoved(At(200, 300) + c.move);
        EXPECT_EQ(view->isTap(), c.tap) << c.direction << " " << c.move.x << "," << c.move.y;
        h().TouchEnded(At(200, 300) + c.move);
        view->removeFromParent();
    }
}

TEST_F(GameScrollViewTest, LockedViewWhoseContentFitsDoesNotMoveButStillTellsTaps) {
    // 600 equals the view's height and 400 is shorter, so both an exact fit and a loose one are
    // tried; the resting offsets are 0 and 200.
    for (float height : {600.0f, 400.0f}) {
        ScrollView* view = View(kScrollViewDirectionVertical, engine::Size(400, height), false);
        view->setLockScrollInsetForFit(true);
        view->setContentOffset(engine::Point(0, view->minContainerOffset().y), false);
        const engine::Point start = view->getContentOffset();
        h().TouchBegan(At(200, 300));
        h().TouchMoved(At(200, 350));
        // Tap detection follows the finger, not the content: 50 points end the tap although
        // nothing scrolls.
        EXPECT_FALSE(view->isTap());
        EXPECT_EQ(view->getContentOffset(), start);
        h().TouchEnded(At(200, 350));
        view->removeFromParent();
    }
}

TEST_F(GameScrollViewTest, ShortContentRestsAtTheTopAndNarrowContentAtTheLeft) {
    ScrollView* vertical = View(kScrollViewDirectionVertical, engine::Size(400, 200), false);
    EXPECT_FLOAT_EQ(vertical->minContainerOffset().y, 400);
    ScrollView* horizontal = View(kScrollViewDirectionHorizontal, engine::Size(100, 600), false);
    // The formula used for height would give 400 - 100 = 300 and push narrow content to the right,
    // so x is held at 0.
    EXPECT_FLOAT_EQ(horizontal->minContainerOffset().x, 0);
    horizontal->setBounceable(false);
    horizontal->setContentOffset(engine::Point(150, 0), false);
    EXPECT_FLOAT_EQ(horizontal->getContentOffset().x, 0);
    ScrollView* wide = View(kScrollViewDirectionHorizontal, engine::Size(1000, 600), false);
    EXPECT_FLOAT_EQ(wide->minContainerOffset().x, -600);
}

TEST_F(GameScrollViewTest, ViewThatDoesNotBounceIsKeptInRange) {
    ScrollView* view = Vertical();
    view->setBounceable(false);
    // With bouncing off, even a direct setContentOffset is clamped to -1200..0; with it on, an
    // offset such as 60 past the end is kept, which the bar test relies on.
    view->setContentOffset(engine::Point(0, 50), false);
    EXPECT_FLOAT_EQ(OffsetY(view), 0);
    view->setContentOffset(engine::Point(0, -5000), false);
    EXPECT_FLOAT_EQ(OffsetY(view), -1200);
}

TEST_F(GameScrollViewTest, BarLengthFollowsTheContentAndSqueezesPastAnEnd) {
    ScrollView* view = Vertical();
    VeltoScrollbar* bar = view->getScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), view);
    EXPECT_EQ(bar->getZOrder(), ScrollView::kScrollbarZOrder);
    EXPECT_FLOAT_EQ(bar->GetLength(), 200);  // 600 * 600 / 1800
    // At the top of the content the bar is at the top of the view.
    EXPECT_FLOAT_EQ(bar->getPositionY(), 400);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 400 - bar->GetThickness());
    // The bar's 400 points of travel (600 - 200) map to 1200 of scrolling, so every 3 points of
    // content move it by 1.
    view->setContentOffset(engine::Point(0, 0), false);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0);
    // 60 past the far end (a twentieth of the travel): 20 shorter, against
    // the bottom edge.
    view->setContentOffset(engine::Point(0, 60), false);
    EXPECT_FLOAT_EQ(bar->GetLength(), 180);
    EXPECT_FLOAT_EQ(bar->getPositionY(), 0);
    // Never shorter than its two caps.
    view->setContentOffset(engine::Point(0, 590), false);
    // A third of 590 is about 197, which would leave about 3 points of bar, less than the caps
    // need.
    EXPECT_FLOAT_EQ(bar->GetLength(), bar->caps_length());
}

TEST_F(GameScrollViewTest, VerticalBarGoesForGoodWithShortContentHorizontalOneWaits) {
    // 500 is less than the view's 600, so by the time Vertical returns the bar has been removed,
    // not merely hidden.
    ScrollView* view = Vertical(500);
    EXPECT_EQ(view->getScrollbar(), nullptr);
    EXPECT_EQ(view->getChildByTag(ScrollView::kScrollbarTag), nullptr);
    view->setContentSize(engine::Size(400, 1800));
    view->setContentOffset(engine::Point(0, -600), false);
    // A touch normally shows the bar, so the tap gives the view a further chance to bring it back
    // after the content has grown to 1800.
    h().Tap(At(200, 300));
    EXPECT_EQ(view->getScrollbar(), nullptr);

    ScrollView* horizontal = View(kScrollViewDirectionHorizontal, engine::Size(300, 600));
    ASSERT_NE(horizontal->getScrollbar(), nullptr);
    // 300 fits into 400, yet the horizontal bar is kept and just reported as not needed, so it can
    // serve once the content grows.
    EXPECT_FALSE(horizontal->isScrollbarNeeded());
    horizontal->setContentSize(engine::Size(1200, 600));
    horizontal->setContentOffset(engine::Point(0, 0), false);
    EXPECT_TRUE(horizontal->isScrollbarNeeded());
    EXPECT_FLOAT_EQ(horizontal->getScrollbar()->GetLength(), 400 * 400 / 1200.0f);
}

TEST_F(GameScrollViewTest, BarShowsOnTouchAndFadesAfterTheContentRests) {
    ScrollView* view = Vertical();
    VeltoScrollbar* bar = view->getScrollbar();
    EXPECT_EQ(bar->bottom_piece()->getOpacity(), 0);
    h().TouchBegan(At(200, 300));
    EXPECT_EQ(bar->bottom_piece()->getOpacity(), 255);
    h().StepSeconds(1);
    EXPECT_EQ(bar->bottom_piece()->getOpacity(), 255);
    h().TouchEnded(At(200, 300));
    // After the release the bar is still full at 0.15 s, part way through fading at 0.35 s and
    // gone at 0.55 s.
    h().StepSeconds(0.15);
    EXPECT_EQ(bar->bottom_piece()->getOpacity(), 255);
    h().StepSeconds(0.2);
    const int fading = bar->bottom_piece()->getOpacity();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 255);
    h().StepSeconds(0.2);
    EXPECT_EQ(bar->bottom_piece()->getOpacity(), 0);
}

TEST_F(GameScrollViewTest, NewContainerTakesTheBarAway) {
    ScrollView* view = Vertical();
    ASSERT_NE(view->getScrollbar(), nullptr);
    engine::Layer* content = engine::Layer::create();
    view->setContainer(content);
    EXPECT_EQ(view->getScrollbar(), nullptr);
    EXPECT_EQ(view->getContainer(), content);
    EXPECT_EQ(content->getParent(), view);
    EXPECT_EQ(content->getTag(), ScrollView::kContainerTag);
    // Children added to the view go into the new container.
    engine::Node* child = engine::Node::create();
    view->addChild(child);
    EXPECT_EQ(child->getParent(), content);
    EXPECT_EQ(child->getAnchorPoint(), engine::Point(0, 0));
}

TEST_F(GameScrollViewTest, PinchTellsTheDelegateButTheScaleStaysOne) {
    ScrollView* view = View(kScrollViewDirectionBoth, engine::Size(800, 1200), false);
    engine::RefPtr<engine::Touch> a = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(1));
    engine::RefPtr<engine::Touch> b = engine::RefPtr<engine::Touch>::adopt(new engine::Touch(2));
    a->startAt(At(100, 300));
    b->startAt(At(300, 300));
    // The harness calls used above take only a point, so two Touch objects with ids 1 and 2 go to
    // the view directly. The second finger turns dragging off.
    ASSERT_TRUE(view->onTouchBegan(a.get()));
    ASSERT_TRUE(view->onTouchBegan(b.get()));
    EXPECT_FALSE(view->isDragging());
    // The gap between the fingers grows from 200 to 250, a ratio of 1.25: the delegate hears of it
    // once, but the scale is still 1.
    b->moveTo(At(350, 300));
    view->onTouchMoved(b.get());
    EXPECT_EQ(delegate_.zooms, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 1);
    view->onTouchEnded(a.get());
    view->onTouchEnded(b.get());
    EXPECT_EQ(view->trackedTouchCount(), 0u);
}

}  // namespace
