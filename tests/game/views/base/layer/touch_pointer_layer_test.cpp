/*
 * Checks a layer that plays a short cursor animation where a tap lands, by sending touches through
 * the harness and counting the layer's children and the "searching" effects. The fixture runs a
 * scene with the layer switched on; the tests then step time to see cursors appear and remove
 * themselves. A cursor needs a touch that ends near its start, a layer in use and no popup open.
 * With the layer off, the touch still reaches a handler behind it.
 */
#include "views/base/layer/touch_pointer_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "views/base/layer/base_scene.h"

using testing_support::ProbePopup;
using testing_support::TouchProbe;
using Names = std::vector<std::string>;

namespace {

class TouchPointerLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        layer_ = new TouchPointerLayer;
        ASSERT_TRUE(layer_->Init());
        layer_->SetUsing(true);
        scene_->addChild(layer_);
        // The scene holds its own reference after addChild, so giving up the one from new leaves
        // it as owner. layer_ is a plain pointer, good only while the scene lives.
        layer_->release();
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }
    std::size_t Cursors() const { return layer_->getChildrenCount(); }
    std::size_t Searching() const {
        std::size_t n = 0;
        for (const auto& e : env_.Effects()) n += e == "searching";
        return n;
    }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    TouchPointerLayer* layer_ = nullptr;
};

TEST_F(TouchPointerLayerTest, TapPlaysTheCursorWhereTheFingerWentDown) {
    EXPECT_EQ(layer_->frames()->count(), 9u);
    h().TouchBegan(engine::Point(200, 300));
    h().TouchMoved(engine::Point(203, 302));
    h().TouchEnded(engine::Point(203, 302));
    ASSERT_EQ(Cursors(), 1u);
    EXPECT_EQ(layer_->getChildren().front()->getPosition(), engine::Point(200, 300));
    EXPECT_EQ(Searching(), 1u);
    // Nine frames of 0.03 s, then the cursor removes itself.
    h().StepSeconds(0.25);
    EXPECT_EQ(Cursors(), 1u);
    // The total is now 0.30 s, past the 0.27 s that nine frames last; at 0.25 s the ninth was
    // still showing.
    h().StepSeconds(0.05);
    EXPECT_EQ(Cursors(), 0u);
}

TEST_F(TouchPointerLayerTest, DriftPastFivePointsShowsNothing) {
    struct Case {
        engine::Point to;
        std::size_t cursors;
    };
    // The limit is inclusive on both axes: a drift of 5 still gives a cursor, 6 gives none.
    const Case cases[] = {{{205, 300}, 1}, {{200, 305}, 1}, {{206, 300}, 0}, {{200, 294}, 0}};
    for (const Case& c : cases) {
        // Outlasts the 0.27 s of the previous case's cursor, so Cursors() counts this case alone.
        h().StepSeconds(0.5);
        const std::size_t before = Searching();
        h().TouchBegan(engine::Point(200, 300));
        h().TouchMoved(c.to);
        h().TouchEnded(c.to);
        EXPECT_EQ(Cursors(), c.cursors) << c.to.x << "," << c.to.y;
        EXPECT_EQ(Searching() - before, c.cursors);
    }
}

TEST_F(TouchPointerLayerTest, NothingWhileOffOrUnderAPopupButTheTouchGoesOn) {
    Names log;
    engine::RefPtr<TouchProbe> behind = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log, "behind", 0));
    layer_->SetUsing(false);
    h().Tap(engine::Point(200, 300));
    EXPECT_EQ(Cursors(), 0u);
    EXPECT_EQ(log, (Names{"behind began", "behind ended"}));

    layer_->SetUsing(true);
    Names taps;
    auto* popup = new ProbePopup(&taps, "p", {0, 0, 10, 10});
    popup->OpenPopup(false, true);
    popup->release();
    // The tap lies outside the popup's 10 x 10 area, so an open popup is enough to stop the
    // cursor, without being hit.
    h().Tap(engine::Point(200, 300));
    EXPECT_EQ(Cursors(), 0u);
    EXPECT_EQ(Searching(), 0u);
    behind->Unregister();
}

TEST_F(TouchPointerLayerTest, TwoQuickTapsPlayTwoCursorsEachRemovingItsOwn) {
    h().Tap(engine::Point(100, 100));
    h().StepSeconds(0.1);
    h().Tap(engine::Point(300, 300));
    ASSERT_EQ(Cursors(), 2u);
    // At 0.3 s the first cursor's 0.27 s are over; the second started at 0.1 s and runs until 0.37
    // s.
    h().StepSeconds(0.2);
    ASSERT_EQ(Cursors(), 1u);
    EXPECT_EQ(layer_->getChildren().front()->getPosition(), engine::Point(300, 300));
    h().StepSeconds(0.2);
    EXPECT_EQ(Cursors(), 0u);
}

}  // namespace
