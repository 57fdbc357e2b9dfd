/*
 * Drives one on/off switch with simulated touches and checks its value, knob place, word colours,
 * delegate calls and click sound. The fixture puts the switch on a running scene with a recording
 * listener as its delegate, and the tests aim at places on the track through At. A change made by
 * a touch or by ChangeOption is reported and clicks, while SetOption and SetOptionLooks do
 * neither, so tests use SetOption to prepare a state without disturbing the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/LabelTTF.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/popup/setting_popup/entity/on_off_control.h"
#include "views/popup/setting_popup/entity/on_off_control_delegate.h"

using Names = std::vector<std::string>;

namespace {

class Listener : public OnOffControlDelegate {
public:
    // Both lists grow together, so entry n of one belongs to entry n of the other, and their
    // length is the number of reports.
    void OnOffControlChangedOption(OnOffControl* control, bool option) override {
        controls.push_back(control);
        options.push_back(option);
    }
    std::vector<OnOffControl*> controls;
    std::vector<bool> options;
};

const engine::Point kOrigin(100, 300);

// A switch on a plain game scene with its lower-left corner at kOrigin.
class OnOffControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = BaseScene::create();
        h().Run(scene_);
        // The fixture holds its own reference, so the control can still be asked for its value
        // after it is taken off the scene.
        control_ = engine::RefPtr<OnOffControl>::adopt(new OnOffControl);
        ASSERT_TRUE(control_->InitOnOffControl());
        // At adds track offsets straight to kOrigin, which is right only while the anchor is the
        // lower-left corner.
        control_->setAnchorPoint(engine::Point(0, 0));
        control_->setPosition(kOrigin);
        control_->set_delegate(&listener_);
        scene_->addChild(control_.get());
        h().StepFrames(1);
    }
    testing_support::Harness& h() { return env_.harness(); }
    float Width() const { return control_->getContentSize().width; }
    float Height() const { return control_->getContentSize().height; }
    // A point of the track, in window coordinates.
    engine::Point At(float x, float y = -1) const {
        // A negative y means half the height, so a point below the track cannot be asked for.
        // At(-1) is one point left of the track, at x 99.
        return engine::Point(kOrigin.x + x, kOrigin.y + (y < 0 ? Height() / 2 : y));
    }
    float KnobX() const { return control_->knob()->getPositionX(); }
    Names Clicks() const {
        Names clicks;
        // Other sounds are left out, so the count rises only with the switch's clicks.
        for (const std::string& e : env_.Effects())
            if (e == "button_click1") clicks.push_back(e);
        return clicks;
    }

    // Declared first, so it is built before the members that need the engine and destroyed after
    // them.
    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    engine::RefPtr<OnOffControl> control_;
    Listener listener_;
};

TEST_F(OnOffControlTest, StartsOnWithTheKnobUnderTheOnWord) {
    EXPECT_TRUE(control_->option());
    // On a track 200 wide the knob rests at 50 or 150, and the middle is 100.
    EXPECT_FLOAT_EQ(control_->on_position(), Width() * 0.25f);
    EXPECT_FLOAT_EQ(control_->off_position(), Width() * 0.75f);
    EXPECT_FLOAT_EQ(control_->middle(), Width() * 0.5f);
    EXPECT_FLOAT_EQ(KnobX(), control_->on_position());
    EXPECT_FLOAT_EQ(control_->knob()->getPositionY(), Height() / 2);
    EXPECT_EQ(control_->on_label()->getString(), "켜기");
    EXPECT_EQ(control_->off_label()->getString(), "끄기");
    EXPECT_EQ(control_->on_label()->getDimensions(), control_->knob()->getContentSize());
    EXPECT_EQ(control_->on_label()->getPosition(), engine::Point(Width() * 0.25f, Height() / 2));
    EXPECT_EQ(control_->off_label()->getPosition(), engine::Point(Width() * 0.75f, Height() / 2));
    EXPECT_EQ(control_->on_label()->getColor(), OnOffControl::kChosenColour);
    EXPECT_EQ(control_->off_label()->getColor(), OnOffControl::kOtherColour);
    // The words are drawn over the knob.
    EXPECT_EQ(control_->getChildByTag(OnOffControl::kKnobTag), control_->knob());
    EXPECT_LT(control_->knob()->getZOrder(), control_->on_label()->getZOrder());
    EXPECT_LT(control_->on_label()->getZOrder(), control_->off_label()->getZOrder());
}

TEST_F(OnOffControlTest, ATapOnTheOtherHalfChangesTheValueOnceAndTellsTheDelegate) {
    h().Tap(At(Width() * 0.9f));
    EXPECT_FALSE(control_->option());
    // The knob snaps to its resting place at 0.75 of the width and does not stay under the finger
    // at 0.9.
    EXPECT_FLOAT_EQ(KnobX(), control_->off_position());
    EXPECT_EQ(control_->on_label()->getColor(), OnOffControl::kOtherColour);
    EXPECT_EQ(control_->off_label()->getColor(), OnOffControl::kChosenColour);

    h().Tap(At(Width() * 0.1f));
    EXPECT_TRUE(control_->option());
    EXPECT_FLOAT_EQ(KnobX(), control_->on_position());
    EXPECT_EQ(control_->on_label()->getColor(), OnOffControl::kChosenColour);
    EXPECT_EQ(listener_.options, (std::vector<bool>{false, true}));
    EXPECT_EQ(listener_.controls, (std::vector<OnOffControl*>{control_.get(), control_.get()}));
    EXPECT_EQ(Clicks().size(), 2u);

    // The half already chosen: nothing.
    h().Tap(At(Width() * 0.2f));
    EXPECT_EQ(listener_.options.size(), 2u);
    EXPECT_EQ(Clicks().size(), 2u);
}

TEST_F(OnOffControlTest, TheKnobFollowsADragWithinItsTwoPlacesAndNothingChangesBeforeTheLift) {
    h().TouchBegan(At(Width() * 0.2f));
    h().TouchMoved(At(Width() * 0.4f));
    // 0.4 lies between the resting places 0.25 and 0.75, so the knob is exactly under the finger;
    // 0.1 and a point past the right edge are held to the nearer place.
    EXPECT_FLOAT_EQ(KnobX(), Width() * 0.4f);
    h().TouchMoved(At(Width() * 0.1f));
    EXPECT_FLOAT_EQ(KnobX(), control_->on_position());
    h().TouchMoved(At(Width() + 80));
    EXPECT_FLOAT_EQ(KnobX(), control_->off_position());
    EXPECT_TRUE(control_->option());
    EXPECT_TRUE(listener_.options.empty());
    EXPECT_TRUE(Clicks().empty());
    // A drag that began on the track is still followed when it leaves it, and the lift gives a
    // single report for the whole movement.
    h().TouchEnded(At(Width() + 80));
    EXPECT_FALSE(control_->option());
    EXPECT_FLOAT_EQ(KnobX(), control_->off_position());
    EXPECT_EQ(listener_.options, (std::vector<bool>{false}));
}

TEST_F(OnOffControlTest, WhereTheTouchEndsPicksTheValue) {
    struct Case {
        float end_x;  // in the track's own space
        bool on;
    };
    const float middle = Width() * 0.5f;
    // The middle itself counts as off: on a track 200 wide, a lift at 99 gives on, and 100 or 101
    // gives off.
    for (const Case& c : {Case{middle - 1, true}, Case{middle, false}, Case{middle + 1, false},
                          Case{Width() + 40, false}, Case{-40, true}}) {
        // Starting from the opposite value makes each case need a real change.
        control_->SetOption(c.on ? false : true);
        h().TouchBegan(At(Width() * 0.5f));
        h().TouchMoved(At(c.end_x));
        h().TouchEnded(At(c.end_x));
        EXPECT_EQ(control_->option(), c.on) << c.end_x;
        EXPECT_FLOAT_EQ(KnobX(), c.on ? control_->on_position() : control_->off_position()) << c.end_x;
    }
}

TEST_F(OnOffControlTest, ACancelledTouchSettlesWhereItLastWas) {
    h().TouchBegan(At(Width() * 0.3f));
    h().TouchMoved(At(Width() * 0.8f));
    // A cancel settles like a lift: 0.8 is in the right half, so the value goes off and is
    // reported once.
    h().TouchCancelled(At(Width() * 0.8f));
    EXPECT_FALSE(control_->option());
    EXPECT_FLOAT_EQ(KnobX(), control_->off_position());
    EXPECT_EQ(listener_.options, (std::vector<bool>{false}));
}

TEST_F(OnOffControlTest, OnlyTouchesOnTheTrackAreTaken) {
    // Edges belong to the track.
    h().Tap(At(Width(), Height()));
    EXPECT_FALSE(control_->option());
    for (const engine::Point& outside : {At(Width() + 1), At(Width() * 0.9f, Height() + 1), At(-1)}) {
        control_->SetOption(true);
        h().Tap(outside);
        EXPECT_TRUE(control_->option());
    }
    EXPECT_EQ(listener_.options.size(), 1u);
}

TEST_F(OnOffControlTest, SettingTheValueOrTheLooksTellsNobodyAndPlaysNothing) {
    // The value is on already, so this is no change and gives neither report nor click.
    control_->ChangeOption(true);
    // Only the knob moves here; the value stays on.
    control_->SetOptionLooks(false);
    EXPECT_TRUE(control_->option());
    EXPECT_FLOAT_EQ(KnobX(), control_->off_position());
    control_->SetOption(false);
    EXPECT_FALSE(control_->option());
    EXPECT_TRUE(listener_.options.empty());
    EXPECT_TRUE(Clicks().empty());
    // From off this is a real change, so it reports and clicks once.
    control_->ChangeOption(true);
    EXPECT_EQ(listener_.options, (std::vector<bool>{true}));
    EXPECT_EQ(Clicks().size(), 1u);
}

TEST_F(OnOffControlTest, OffTheStageItTakesNoTouches) {
    control_->removeFromParentAndCleanup(true);
    h().Tap(At(Width() * 0.9f));
    EXPECT_TRUE(control_->option());
    EXPECT_TRUE(listener_.options.empty());
}

// Runs on a bare harness without the fixture's UiEnvironment. Setting up then returns false before
// a knob exists, so knob() stays null.
TEST(OnOffControlSetUpTest, WithoutItsTrackPictureItIsNotMade) {
    testing_support::Harness h;
    auto control = engine::RefPtr<OnOffControl>::adopt(new OnOffControl);
    EXPECT_FALSE(control->InitOnOffControl());
    EXPECT_EQ(control->knob(), nullptr);
}

}  // namespace
