/*
 * Feeds banners to the shared notificator and follows them from the queue to the screen. The first
 * group calls it directly, without stepping time, and checks which banner is current and which
 * ones wait. The second hangs it into the director as the notification node and steps frames to
 * check the slides, the time on screen and the taps. A banner goes from showing to shown to
 * hiding, after which the next one starts or the state returns to idle. The current banner stays
 * at the head of the queue while it is up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/tutorial_static.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"
#include "utils/velto_notificator.h"
#include "utils/velto_notificator_default_design.h"
#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_controller.h"
#include "views/popup/achievement_popup/layer/achievement_popup_layer.h"

namespace {

// The notificator is shared by the whole process, so it is purged after each test; otherwise the
// next one would start with banners still queued.
class VeltoNotificatorTest : public ::testing::Test {
protected:
    void TearDown() override { VeltoNotificator::PurgeNotificator(); }

    // Copies the titles in queue order, the current banner included.
    static std::vector<std::string> Queue() {
        std::vector<std::string> titles;
        for (engine::Ref* element : *VeltoNotificator::SharedNotificator()->cached_notifications())
            titles.push_back(engine::as<VeltoNotificatorData>(element)->title());
        return titles;
    }
    // Gives an empty string when no banner is up, so the tests use titles that are never empty.
    static std::string Current() {
        VeltoNotificatorData* data = VeltoNotificator::SharedNotificator()->current_notification();
        return data ? data->title() : "";
    }
};

TEST_F(VeltoNotificatorTest, AppendedBannersWaitTheirTurn) {
    VeltoNotificator* banner = VeltoNotificator::SharedNotificator();
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateIdle);
    EXPECT_FLOAT_EQ(banner->showing_time(), 4.0f);
    // The last argument asks for the banner to be appended. The null picture is stored as the text
    // NONE, checked below.
    for (const char* title : {"a", "b", "c"}) banner->AddNotification(title, "m", nullptr, -1, true, true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateShowing);
    EXPECT_EQ(banner->current_notification()->image(), "NONE");
    // Each call ends the current banner and moves on within the same call, so three calls go from
    // a through b and c to idle.
    banner->HideNotification();
    EXPECT_EQ(Current(), "b");
    banner->HideNotification();
    banner->HideNotification();
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateIdle);
}

TEST_F(VeltoNotificatorTest, BannerNotAppendedTakesTheScreenAtOnce) {
    VeltoNotificator* banner = VeltoNotificator::SharedNotificator();
    banner->AddNotification("a", "m", "a.png", -1, true, true);
    banner->AddNotification("b", "m", "b.png", -1, true, true);
    // With the last argument false the banner replaces the current one instead of waiting: the
    // queue a, b becomes urgent, b, and a is lost.
    banner->AddNotification("urgent", "m", "u.png", -1, true, false);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"urgent", "b"}));
    EXPECT_EQ(Current(), "urgent");
}

}  // namespace

// ---- the banner on screen

namespace {

using testing_support::TouchProbe;
using Names = std::vector<std::string>;

// Runs the notificator on screen above a BaseScene. The probe at priority 0 logs the touches that
// the banner leaves to the scene, and the environment, declared first, outlives the probe and its
// log.
class BannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        banner_ = VeltoNotificator::SharedNotificator();
        // As the director's notification node the banner is no child of any scene, which is why it
        // can outlast a scene change.
        h().director().setNotificationNode(banner_);
        scene_ = BaseScene::create();
        h().Run(scene_);
        behind_ = engine::RefPtr<TouchProbe>::adopt(new TouchProbe(&log_, "scene", 0));
    }
    void TearDown() override { behind_->Unregister(); }
    testing_support::Harness& h() { return env_.harness(); }

    // The cast is unchecked and holds only as long as the tests install no other kind of design.
    VeltoNotificatorDefaultDesign* Design() const {
        return static_cast<VeltoNotificatorDefaultDesign*>(banner_->notification_design());
    }
    // The banner's lower edge in the window.
    float Bottom() const { return Design()->getPositionY(); }
    // The y axis points up: a banner whose lower edge is at Top is just off the screen, and one at
    // Top minus its height is fully in view.
    float Top() const { return h_const().WinSize().height; }
    // The const helpers need the harness, whose accessor is not const; they only read the window
    // size through it.
    const testing_support::Harness& h_const() const { return const_cast<BannerTest*>(this)->env_.harness(); }
    std::string Title() const { return Design()->title_label()->getString(); }
    // Computed from the current position, so it follows the banner while it slides. The position
    // is taken as the lower left corner.
    engine::Point BannerCentre() const {
        return Design()->getPosition() +
               engine::Point(Design()->getContentSize().width / 2, Design()->getContentSize().height / 2);
    }
    // Looks only at the topmost popup. The count is tested first because an empty stack has no
    // last object to cast.
    bool BoardOpen() const {
        engine::Array* popups = scene_->popup_controller()->popups();
        return popups->count() && dynamic_cast<AchievementPopupLayer*>(popups->lastObject());
    }
    void Add(const char* title, const char* image = nullptr) {
        banner_->AddNotification(title, "message", image, -1, true, true);
    }

    testing_support::UiEnvironment env_;
    VeltoNotificator* banner_ = nullptr;
    BaseScene* scene_ = nullptr;
    Names log_;
    engine::RefPtr<TouchProbe> behind_;
};

TEST_F(BannerTest, ThreeBannersSlideInStayFourSecondsAndSlideOutOneAfterAnother) {
    Add("one", "acvm_noti_01_01.png");
    Add("two", "acvm_noti_02_01.png");
    Add("three", "acvm_noti_03_01.png");
    const float height = Design()->getContentSize().height;
    // With a height of 0 there would be no room between the two edges, and the checks half way
    // through a slide could not hold.
    ASSERT_GT(height, 0);
    for (const char* title : {"one", "two", "three"}) {
        SCOPED_TRACE(title);
        // Each starts as the one before has slid out.
        for (int guard = 0; guard < 20 && Title() != title; ++guard) h().StepFrames(1);
        // The wait above gives up after 20 frames, so a banner that never comes fails here instead
        // of hanging the test.
        ASSERT_EQ(Title(), title);
        EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShowing);
        EXPECT_FLOAT_EQ(Design()->getPositionX(),
                        (h().WinSize().width - Design()->getContentSize().width) / 2);
        // The slides take about 0.5 s and the stay 4 s. Counted from the start of the banner, the
        // checks fall at 0.25 s (sliding in), 0.55 s (in place), 4.45 s (still in place), 4.6 s
        // (leaving) and 4.85 s (half way out).
        h().StepSeconds(0.25);
        EXPECT_LT(Bottom(), Top());
        EXPECT_GT(Bottom(), Top() - height);
        h().StepSeconds(0.3);
        EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShown);
        EXPECT_FLOAT_EQ(Bottom(), Top() - height);
        h().StepSeconds(3.9);
        EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShown);
        h().StepSeconds(0.15);
        EXPECT_EQ(banner_->state(), VeltoNotificator::kStateHiding);
        h().StepSeconds(0.25);
        EXPECT_GT(Bottom(), Top() - height);
        EXPECT_LT(Bottom(), Top());
    }
    // The last slide out ends at about 5 s and this step reaches 5.15 s. With nothing left to
    // show, the design is hidden too.
    h().StepSeconds(0.3);
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateIdle);
    EXPECT_EQ(banner_->cached_notifications()->count(), 0u);
    EXPECT_FALSE(Design()->isVisible());
}

TEST_F(BannerTest, TapOnTheShownBannerSlidesItOutAndOpensTheBoard) {
    Add("one");
    Add("two");
    h().StepSeconds(0.6);
    ASSERT_EQ(banner_->state(), VeltoNotificator::kStateShown);
    h().Tap(BannerCentre());
    // Taken before anything else: the scene saw nothing.
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateHiding);
    // The handler is off as soon as the tap is taken, so a second tap on the departing banner
    // cannot open another board.
    EXPECT_FALSE(banner_->IsTouchRegistered());
    EXPECT_TRUE(BoardOpen());
    EXPECT_TRUE(h().AssertTexts().empty());
    // Enough for the slide out alone: the next banner follows the tap directly and does not wait
    // for the rest of the four seconds.
    h().StepSeconds(0.55);
    EXPECT_EQ(Title(), "two");
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShowing);
}

TEST_F(BannerTest, TutorialThatWaitsForAnotherInputKeepsTheBoardClosed) {
    auto* step = dynamic_cast<TutorialStatic*>(
        DataController::SharedController()->model()->FindStaticDataBySystemKey("tutorials", "tu_1_search"));
    ASSERT_NE(step, nullptr);
    // The active step waits for a different input, so the tap may still dismiss the banner but
    // must neither open the board nor advance the tutorial.
    TutorialController::SharedController()->set_tutorial_static(step);
    Add("one");
    h().StepSeconds(0.6);
    h().Tap(BannerCentre());
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateHiding);
    EXPECT_FALSE(BoardOpen());
    EXPECT_EQ(TutorialController::SharedController()->tutorial_static(), step);
}

TEST_F(BannerTest, TapsWhileSlidingOrBesideTheBannerReachTheScene) {
    Add("one");
    h().StepSeconds(0.2);
    // The banner takes touches only in the shown state; at 0.2 s it is still sliding in, so a tap
    // right on it goes to the scene.
    h().Tap(BannerCentre());
    EXPECT_EQ(log_, (Names{"scene began", "scene ended"}));
    h().StepSeconds(0.5);
    ASSERT_EQ(banner_->state(), VeltoNotificator::kStateShown);
    log_.clear();
    h().Tap(engine::Point(320, 200));
    EXPECT_EQ(log_, (Names{"scene began", "scene ended"}));
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShown);
    // About 4.7 s in: past the end of the stay at 4.5 s and before the slide out is over at 5 s.
    h().StepSeconds(4.0);
    log_.clear();
    h().Tap(BannerCentre());  // sliding out
    EXPECT_EQ(log_, (Names{"scene began", "scene ended"}));
    EXPECT_FALSE(BoardOpen());
}

TEST_F(BannerTest, SceneChangeDoesNotInterruptTheBanner) {
    Add("one");
    h().StepSeconds(1);
    // From here on scene_ points at the replaced scene, so helpers that read it, such as
    // BoardOpen, must not be used.
    h().Run(BaseScene::create());
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShown);
    // 1 s and 3.6 s make 4.6 s, just over the 4.5 s of slide and stay, so the clock was not
    // restarted by the new scene.
    h().StepSeconds(3.6);
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateHiding);
}

TEST_F(BannerTest, BannerWithoutAPictureKeepsTheIconBeforeIt) {
    Add("one", "acvm_noti_01_01.png");
    engine::Texture2D* icon = Design()->icon()->getTexture();
    ASSERT_NE(icon, nullptr);
    // The icon is scaled to a width of 90 whatever the size of its texture.
    EXPECT_FLOAT_EQ(Design()->icon()->getScaleX() * icon->contentSize().width, 90);
    // Covers the whole run of the first banner, 0.5 + 4 + 0.5 s, so the second is shown at once.
    h().StepSeconds(5.1);
    Add("two");
    EXPECT_EQ(Title(), "two");
    EXPECT_EQ(Design()->icon()->getTexture(), icon);
}

TEST_F(BannerTest, DesignLetGoInsideItsOwnTapLivesUntilTheTapIsHandled) {
    // A tap whose callbacks take the banner's touch handler off the
    // dispatcher and drop the design that is handling the touch.
    struct Chain : VeltoNotificatorDelegate {
        VeltoNotificator* banner = nullptr;
        void Touched() override {
            // Forwarded first, while the old design is still installed, so that the notificator
            // dismisses the banner and opens the board before the design is exchanged.
            banner->Touched();
            auto* design = new VeltoNotificatorDefaultDesign;
            design->Init();
            banner->set_notification_design(design);
            // The notificator holds its own reference by now; this gives up the one from new.
            design->release();
        }
    } chain;
    chain.banner = banner_;
    Add("one");
    h().StepSeconds(0.6);
    ASSERT_TRUE(banner_->IsTouchRegistered());
    IVeltoNotificatorDesign* old = Design();
    bool old_registered_after = true;
    // Taps on the old design now go to chain instead of the notificator. Chain is a local object
    // and has to outlive the touch below.
    old->set_delegate(&chain);
    h().TouchBegan(BannerCentre());
    h().TouchEnded(BannerCentre());
    // From this point old serves only as an address to compare and look up; the design behind it
    // may be gone.
    EXPECT_NE(Design(), old);
    old_registered_after = h().director().getTouchDispatcher()->isRegistered(old);
    EXPECT_FALSE(old_registered_after);
    EXPECT_TRUE(BoardOpen());
    // The dismissed banner left the queue with its design.
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateIdle);
    EXPECT_EQ(banner_->cached_notifications()->count(), 0u);
    EXPECT_TRUE(h().AssertTexts().empty());
    // The next banner shows on the new design.
    Add("two");
    h().StepSeconds(0.6);
    EXPECT_EQ(Title(), "two");
    EXPECT_EQ(banner_->state(), VeltoNotificator::kStateShown);
}

}  // namespace
