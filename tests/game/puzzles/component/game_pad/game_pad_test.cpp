// The direction pad: held and pressed-once queries, the touch margin, the
// switch and its colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "support/ui/UiEnvironment.h"
#include "support/ui/UiProbes.h"

namespace {

// Touches are sent through the harness at window points, and the pad is then polled with IsOn and
// IsTriggered. A probe behind the pad logs the touches that get past it, so an empty log means the
// pad claimed them. A new pad is switched off, so a test that wants a press calls SetEnable(true)
// first.
class GamePadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene* scene = engine::Scene::create();
        pad_ = engine::makeRef<GamePad>();
        pad_->InitBoxType(engine::Size(500, 300));
        pad_->setPosition(engine::Point(70, 100));
        scene->addChild(pad_.get());
        h().Run(scene);
        // Behind the pad, so a touch the pad does not claim shows here.
        behind_ = engine::RefPtr<testing_support::TouchProbe>::adopt(
            new testing_support::TouchProbe(&log_, "behind", 0, true));
    }
    // Runs before the members are destroyed, so the probe is unregistered while the environment
    // and the log still exist.
    void TearDown() override { behind_->Unregister(); }
    testing_support::Harness& h() { return env_.harness(); }
    // The button's centre in the window.
    engine::Point Centre(game_pad::tagButton which) const {
        // Goes through the button's own space, so the point stays right wherever the pad or the
        // button is placed.
        GamePadButton* b = pad_->button(which);
        return b->convertToWorldSpace(
            engine::Point(b->getContentSize().width / 2, b->getContentSize().height / 2));
    }
    float HalfWidth(game_pad::tagButton which) const {
        return pad_->button(which)->getContentSize().width / 2;
    }

    // Declared first and so destroyed last, after the pad and the probe have dropped their
    // references.
    testing_support::UiEnvironment env_;
    engine::RefPtr<GamePad> pad_;
    // The probe holds a pointer to this log, so it is declared before the probe and outlives the
    // fixture's reference to it.
    std::vector<std::string> log_;
    engine::RefPtr<testing_support::TouchProbe> behind_;
};

TEST_F(GamePadTest, ButtonsSitInTheirBoxAndAreTagged) {
    const float w = pad_->button(game_pad::kLeft)->getContentSize().width;
    const float bh = pad_->button(game_pad::kUp)->getContentSize().height;
    // Positions are relative to the pad, so its own (70, 100) does not show. In the 500 x 300 box
    // the middles are 250 and 150, and 6 points stay free at the edge.
    EXPECT_EQ(pad_->button(game_pad::kLeft)->getPosition(), engine::Point(w / 2 + 6, 150));
    EXPECT_EQ(pad_->button(game_pad::kRight)->getPosition(), engine::Point(500 - w / 2 - 6, 150));
    EXPECT_EQ(pad_->button(game_pad::kUp)->getPosition(), engine::Point(250, 300 - bh / 2 - 6));
    EXPECT_EQ(pad_->button(game_pad::kDown)->getPosition(), engine::Point(250, bh / 2 + 6));
    for (int tag = 0; tag < 4; ++tag) {
        auto which = static_cast<game_pad::tagButton>(tag);
        EXPECT_EQ(pad_->button(which)->button_tag(), which);
        // The children stand in tag order, 0 to 3, so a tag is also an index into them.
        EXPECT_EQ(pad_->getChildren()[static_cast<std::size_t>(tag)], pad_->button(which));
    }
}

TEST_F(GamePadTest, NewPadIsInertAndLetsTouchesThrough) {
    // The same point holds the button in the next test; only SetEnable makes the difference.
    const engine::Point left = Centre(game_pad::kLeft) - engine::Point(HalfWidth(game_pad::kLeft) + 30, 0);
    h().TouchBegan(left);
    EXPECT_FALSE(pad_->IsOn(game_pad::kLeft));
    h().TouchEnded(left);
    EXPECT_EQ(log_, (std::vector<std::string>{"behind began", "behind ended"}));
}

TEST_F(GamePadTest, TouchNearTheButtonHoldsItUntilTheFingerLifts) {
    pad_->SetEnable(true);
    // 30 points left of the picture, within the 40-point margin.
    const engine::Point left = Centre(game_pad::kLeft) - engine::Point(HalfWidth(game_pad::kLeft) + 30, 0);
    h().TouchBegan(left);
    EXPECT_TRUE(log_.empty());
    // Asking IsOn first does not use up the press: IsTriggered still answers true after it.
    EXPECT_TRUE(pad_->IsOn(game_pad::kLeft));
    EXPECT_TRUE(pad_->IsTriggered(game_pad::kLeft));
    // Reported once per press, held all along.
    EXPECT_FALSE(pad_->IsTriggered(game_pad::kLeft));
    // No touch event arrives in these frames, so the hold must last without moves.
    h().StepFrames(3);
    EXPECT_TRUE(pad_->IsOn(game_pad::kLeft));
    EXPECT_EQ(pad_->button(game_pad::kLeft)->getColor(), engine::Color3B(166, 166, 166));
    EXPECT_FALSE(pad_->IsOn(game_pad::kRight));
    h().TouchEnded(left);
    EXPECT_FALSE(pad_->IsOn(game_pad::kLeft));
    EXPECT_EQ(pad_->button(game_pad::kLeft)->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_TRUE(log_.empty());
}

TEST_F(GamePadTest, SlidingOffTheButtonReleasesItForGood) {
    pad_->SetEnable(true);
    const engine::Point up = Centre(game_pad::kUp);
    // The margin helps only where a press begins: one point off the picture is enough to let go
    // during a move.
    const float half_height = pad_->button(game_pad::kUp)->getContentSize().height / 2;
    h().TouchBegan(up);
    EXPECT_TRUE(pad_->IsOn(game_pad::kUp));
    // One point above the picture.
    h().TouchMoved(up + engine::Point(0, half_height + 1));
    EXPECT_FALSE(pad_->IsOn(game_pad::kUp));
    // Coming back does not press it again.
    h().TouchMoved(up);
    EXPECT_FALSE(pad_->IsOn(game_pad::kUp));
    h().TouchEnded(up);
    // The touch stayed the pad's.
    EXPECT_TRUE(log_.empty());
}

TEST_F(GamePadTest, PressBetweenTwoPollsIsNotReported) {
    pad_->SetEnable(true);
    // The finger is down and up again before any query. Lifting it drops the unreported press, so
    // a caller that polls too rarely misses a quick tap.
    h().Tap(Centre(game_pad::kDown));
    EXPECT_FALSE(pad_->IsTriggered(game_pad::kDown));
    EXPECT_FALSE(pad_->IsOn(game_pad::kDown));
}

TEST_F(GamePadTest, ValuesOutsideTheFourButtonsAnswerFalse) {
    pad_->SetEnable(true);
    // A real button is held, so the false answers below cannot come from an idle pad.
    h().TouchBegan(Centre(game_pad::kRight));
    // -1 and 4 lie just outside the tags 0 to 3.
    for (int value : {-1, 4, 99}) {
        EXPECT_FALSE(pad_->IsOn(static_cast<game_pad::tagButton>(value))) << value;
        EXPECT_FALSE(pad_->IsTriggered(static_cast<game_pad::tagButton>(value))) << value;
    }
    // The queries with bad values leave the held press as it was.
    EXPECT_TRUE(pad_->IsOn(game_pad::kRight));
    h().TouchEnded(Centre(game_pad::kRight));
}

TEST_F(GamePadTest, SwitchedOffItTakesNoNewPressAndSetsTheOpacityOfAll) {
    pad_->SetEnable(true);
    // Switched on before off, so this checks the switch itself and not just the state of a new
    // pad.
    pad_->SetEnable(false);
    h().Tap(Centre(game_pad::kRight));
    EXPECT_EQ(log_, (std::vector<std::string>{"behind began", "behind ended"}));
    // Set while the pad is off, and it still reaches all four buttons.
    pad_->SetOpacity(100);
    for (int tag = 0; tag < 4; ++tag)
        EXPECT_EQ(pad_->button(static_cast<game_pad::tagButton>(tag))->getOpacity(), 100);
}

}  // namespace
