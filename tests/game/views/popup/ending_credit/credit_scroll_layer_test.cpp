/*
 * Checks that the ending credits roll by themselves inside a centred band, stop at the picture's
 * end or at the first touch, and close together with their popup. Most tests make a picture a
 * chosen amount taller than the band, build the credits from it and step the frames by hand.
 * Progress is read from the scroll view's vertical offset, which starts at its negative minimum
 * and rises towards zero as the picture's end comes into view. The picture has to be added before
 * the credits are created, since they are laid out from its size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/sprite_button.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/ending_credit/credit_scroll_layer.h"
#include "views/popup/ending_credit/ending_credit_popup.h"

namespace {

constexpr int kCreditWidth = 560;

// The credits on a plain game scene; the picture is made per test at the
// height the test needs, in the harness's own pictures folder (searched
// before the generated art).
class CreditScrollLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
    }
    testing_support::Harness& h() { return env_.harness(); }
    float Band() { return h().WinSize().height * CreditScrollLayer::kBandRatio; }
    // Whole pixels tall; the band itself need not be.
    int PictureHeight(int extra) { return static_cast<int>(std::ceil(Band())) + extra; }
    // Credits whose picture is `extra` pixels taller than the band.
    CreditScrollLayer* Credits(int extra) {
        // The band is rounded up first, so the picture is taller by `extra` plus less than one
        // pixel. With a band of 640.5 and an extra of 1000 it is 1641 tall, and the roll starts at
        // an offset of -1000.5.
        h().AddPicture(CreditScrollLayer::kPictureFile, kCreditWidth, PictureHeight(extra));
        CreditScrollLayer* credits = CreditScrollLayer::create();
        scene_->addChild(credits);
        return credits;
    }
    static float OffsetY(CreditScrollLayer* credits) { return credits->scroll_view()->getContentOffset().y; }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
};

TEST_F(CreditScrollLayerTest, TheBandIsCentredAndShowsThePictureFromItsTop) {
    CreditScrollLayer* credits = Credits(1000);
    engine::ScrollView* view = credits->scroll_view();
    const engine::Size win = h().WinSize();
    EXPECT_EQ(view->getViewSize(), engine::Size(kCreditWidth, Band()));
    EXPECT_FLOAT_EQ(view->getPositionX(), win.width / 2 - kCreditWidth / 2.0f);
    EXPECT_FLOAT_EQ(view->getPositionY(), win.height / 2 - Band() / 2);
    EXPECT_EQ(view->getDirection(), engine::ScrollViewDirection::Vertical);
    // At the minimum offset the picture's top edge meets the band's top edge, and the rest hangs
    // below, out of view.
    EXPECT_FLOAT_EQ(OffsetY(credits), view->minContainerOffset().y);
    EXPECT_TRUE(credits->is_rolling());
}

TEST_F(CreditScrollLayerTest, RollsOnePixelAFrameUntilTheEndComesIntoViewThenStaysThere) {
    CreditScrollLayer* credits = Credits(1000);
    const float start = OffsetY(credits);
    // The range of one pixel comes from rounding the band up to whole pixels.
    ASSERT_GT(start, -1001);
    ASSERT_LE(start, -1000);
    // The roll's first step comes on the frame after it was scheduled.
    h().StepFrames(1);
    // The fatal check ends the test at the first frame that is off, where a plain one could report
    // a thousand failures.
    for (int frame = 1; frame <= 1000; ++frame) {
        h().StepFrames(1);
        ASSERT_FLOAT_EQ(OffsetY(credits), start + static_cast<float>(frame)) << "frame " << frame;
    }
    // The picture's bottom edge is on the band's, within the pixel the band
    // is not whole by.
    h().StepFrames(60);
    // The roll takes whole pixels only: from -1000.5 it rests at -0.5 and does not take a last
    // step past zero.
    EXPECT_FLOAT_EQ(OffsetY(credits), start + 1000);
    EXPECT_GT(OffsetY(credits), -1);
    EXPECT_FALSE(credits->is_rolling());
}

TEST_F(CreditScrollLayerTest, APictureAsTallAsTheBandDoesNotMove) {
    // The cast cuts the fraction off, where PictureHeight rounds up, so this picture is never
    // taller than the band: 640 for a band of 640.5.
    h().AddPicture(CreditScrollLayer::kPictureFile, kCreditWidth, static_cast<int>(Band()));
    CreditScrollLayer* credits = CreditScrollLayer::create();
    scene_->addChild(credits);
    const float start = OffsetY(credits);
    EXPECT_GT(start, -1);
    h().StepFrames(10);
    EXPECT_FLOAT_EQ(OffsetY(credits), start);
    EXPECT_FALSE(credits->is_rolling());
}

TEST_F(CreditScrollLayerTest, TheFirstTouchAnywhereStopsTheRollForGoodAndLeavesItToTheFinger) {
    CreditScrollLayer* credits = Credits(1000);
    h().StepFrames(50);
    // Outside the band, below it.
    h().Tap(engine::Point(h().WinSize().width / 2, 20));
    // Read after the tap, so any movement during the tap itself is not held against the roll.
    const float stopped = OffsetY(credits);
    EXPECT_FALSE(credits->is_rolling());
    h().StepFrames(120);
    EXPECT_FLOAT_EQ(OffsetY(credits), stopped);
    // Dragged up by hand, the picture follows.
    const engine::Point middle(h().WinSize().width / 2, h().WinSize().height / 2);
    // The finger moves 200 up and the offset has to gain more than 100. The roll must also stay
    // off once the finger has lifted.
    h().Drag(middle, middle + engine::Point(0, 200));
    h().StepSeconds(2);
    EXPECT_GT(OffsetY(credits), stopped + 100);
    EXPECT_FALSE(credits->is_rolling());
}

TEST_F(CreditScrollLayerTest, TheCreditsTakeNoTouchAwayFromWhatLiesUnder) {
    Credits(1000);
    std::vector<std::string> log;
    auto* under = new testing_support::TouchProbe(&log, "under", 0, true);
    h().Tap(engine::Point(h().WinSize().width / 2, h().WinSize().height / 2));
    EXPECT_EQ(log, (std::vector<std::string>{"under began", "under ended"}));
    // The probe writes into the local log, so it must stop receiving touches before the log goes
    // out of scope.
    under->Unregister();
    under->release();
}

class EndingCreditPopupTest : public CreditScrollLayerTest {
protected:
    EndingCreditPopup* Open() {
        h().AddPicture(CreditScrollLayer::kPictureFile, kCreditWidth, PictureHeight(1000));
        auto* popup = new EndingCreditPopup;
        EXPECT_TRUE(popup->InitWithDelegate(nullptr));
        // Blocking, but not shown alone, unlike the collection popups.
        popup->OpenPopup(true, false);
        popup->release();
        return popup;
    }
    engine::Array* Stack() const { return scene_->popup_controller()->popups(); }
};

TEST_F(EndingCreditPopupTest, BuildsItsBackgroundCloseButtonAndCreditsInThatOrder) {
    EndingCreditPopup* popup = Open();
    EXPECT_TRUE(popup->controlled_by_back());
    const auto& children = popup->getChildren();
    // The children are checked by index, so a child added to the popup or a changed order breaks
    // the lines below.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(children[0]), nullptr);
    auto* close = dynamic_cast<SpriteButton*>(children[1]);
    ASSERT_NE(close, nullptr);
    EXPECT_NE(dynamic_cast<CreditScrollLayer*>(children[2]), nullptr);
    const engine::Size win = h().WinSize();
    // The button's box ends 16 pixels from the window's right and top edges.
    EXPECT_FLOAT_EQ(close->boundingBox().getMaxX(), win.width - 16);
    EXPECT_FLOAT_EQ(close->boundingBox().getMaxY(), win.height - 16);
}

TEST_F(EndingCreditPopupTest, ATapOnCloseWhileRollingStopsTheRollAndCloses) {
    EndingCreditPopup* popup = Open();
    auto* credits = testing_support::Harness::FindByType<CreditScrollLayer>(popup);
    auto* close = testing_support::Harness::FindByType<SpriteButton>(popup);
    h().StepFrames(30);
    ASSERT_TRUE(credits->is_rolling());
    // Closing the popup drops its credits. This extra reference keeps them alive so their state
    // can still be read after the tap.
    engine::RefPtr<CreditScrollLayer> keep(credits);
    h().TapNode(close);
    EXPECT_FALSE(keep->is_rolling());
    EXPECT_EQ(Stack()->count(), 0u);
    // Stopping the roll makes no sound of its own; only the opening and the button are heard.
    EXPECT_EQ(env_.Effects(), (std::vector<std::string>{"popup_open", "button_click1"}));
}

TEST_F(EndingCreditPopupTest, TheBackKeyClosesIt) {
    Open();
    h().PressBack();
    EXPECT_EQ(Stack()->count(), 0u);
}

}  // namespace
