/*
 * Checks a falling intro paper: how one step changes its speeds, place and opacity, when it lands
 * and fades, and when it stops for good. A test sets the parameters, calls Run, and then advances
 * the fall either by calling UpdatePaper itself or by stepping the director's frames. Both ways
 * change the same state, so tests that count hand-made steps do not let frames run in between.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrameCache.h"
#include "support/ui/UiEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/popup/intro/entity/intro_paper.h"

namespace {

constexpr float kStep = 1.0f / 60;

// A paper from shot 4's frame on a plain game scene; the fall is stepped by
// hand on a fixed time step unless the test runs the director.
class IntroPaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frames must be in the cache before the paper looks one up by name. The cache is
        // shared, so TearDown takes them out again.
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("intro_popup_01.plist");
        scene_ = BaseScene::create();
        h().Run(scene_);
        // Adopting takes over the creator's reference without adding one. The fixture therefore
        // still holds the paper after a test removes it from the scene.
        paper_ = engine::RefPtr<IntroPaper>::adopt(new IntroPaper);
        paper_->InitWithFrameName("sc04_paper01.png");
        scene_->addChild(paper_.get());
    }
    void TearDown() override {
        engine::SpriteFrameCache::shared().removeSpriteFramesFromFile("intro_popup_01.plist");
    }
    testing_support::Harness& h() { return env_.harness(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) paper_->UpdatePaper(kStep);
    }
    // The fall itself runs no action, so a running action means the fade has begun.
    bool Fading() const { return paper_->numberOfRunningActions() > 0; }

    testing_support::UiEnvironment env_;
    BaseScene* scene_ = nullptr;
    engine::RefPtr<IntroPaper> paper_;
};

TEST_F(IntroPaperTest, SetUpPlacesItAndKeepsTheMotion) {
    EXPECT_TRUE(h().AssertTexts().empty());
    ASSERT_NE(paper_->fade_action(), nullptr);
    // In order: the start, the height to land at, the x and y speeds, the x push, the y
    // acceleration and the opacity change.
    paper_->SetParameter(engine::Point(100, 500), 200, 70, -3, 2, -0.2f, -1);
    EXPECT_EQ(paper_->getPosition(), engine::Point(100, 500));
    EXPECT_EQ(paper_->init_pos(), engine::Point(100, 500));
    EXPECT_FLOAT_EQ(paper_->end_y(), 200);
    EXPECT_FLOAT_EQ(paper_->init_velocity_x(), 70);
    EXPECT_FLOAT_EQ(paper_->velocity_x(), 70);
    EXPECT_FLOAT_EQ(paper_->init_velocity_y(), -3);
    EXPECT_FLOAT_EQ(paper_->velocity_y(), -3);
    EXPECT_FLOAT_EQ(paper_->acc_x(), 2);
    EXPECT_FLOAT_EQ(paper_->acc_y(), -0.2f);
    EXPECT_FLOAT_EQ(paper_->acc_opacity(), -1);
}

TEST_F(IntroPaperTest, AMissingFrameIsReportedAndTheFadeIsStillMade) {
    auto paper = engine::RefPtr<IntroPaper>::adopt(new IntroPaper);
    EXPECT_TRUE(paper->InitWithFrameName("no_such_paper.png"));
    ASSERT_EQ(h().AssertTexts().size(), 1u);
    EXPECT_NE(h().AssertTexts()[0].find("views/popup/intro/entity/intro_paper"), std::string::npos);
    EXPECT_NE(paper->fade_action(), nullptr);
}

TEST_F(IntroPaperTest, OneStepPushesTowardsTheStartThenMovesByTheNewSpeeds) {
    paper_->SetParameter(engine::Point(100, 500), 0, 6, 0, 2, -0.5f, 0);
    paper_->Run();
    // At the start x the push is to the right.
    Steps(1);
    // The x speed becomes 6 + 2 = 8 and the y speed 0 - 0.5. The move then uses these new speeds
    // multiplied by the step's time.
    EXPECT_FLOAT_EQ(paper_->velocity_x(), 8);
    EXPECT_FLOAT_EQ(paper_->velocity_y(), -0.5f);
    EXPECT_FLOAT_EQ(paper_->getPositionX(), 100 + 8 * kStep);
    EXPECT_FLOAT_EQ(paper_->getPositionY(), 500 - 0.5f * kStep);
    // Right of the start the push turns back, whatever the step's time.
    paper_->UpdatePaper(1);
    // A step of a whole second still changes the speeds by one push only: 8 - 2 = 6 and -0.5 - 0.5
    // = -1.
    EXPECT_FLOAT_EQ(paper_->velocity_x(), 6);
    EXPECT_FLOAT_EQ(paper_->velocity_y(), -1);
    // Left of it, to the right again: it swings around the start x.
    paper_->setPosition(engine::Point(90, paper_->getPositionY()));
    Steps(1);
    EXPECT_FLOAT_EQ(paper_->velocity_x(), 8);
}

TEST_F(IntroPaperTest, OpacityLosesAWholeUnitPerStepForAnyFractionalFade) {
    paper_->SetParameter(engine::Point(100, 900), 0, 0, 0, 0, 0, -0.2f);
    paper_->Run();
    Steps(60);
    // Sixty steps take 60 units, 255 - 60 = 195, although 60 times 0.2 would be only 12.
    EXPECT_EQ(paper_->getOpacity(), 195);
}

TEST_F(IntroPaperTest, AnInvisiblePaperFallsOnUntilItLandsThenFades) {
    // Each step falls 600 / 60 = 10 and takes 100 of opacity. After three steps the paper is near
    // 270 and its opacity has stopped at 0, not below.
    paper_->SetParameter(engine::Point(100, 300), 250, 0, -600, 0, 0, -100);
    paper_->Run();
    Steps(3);
    EXPECT_EQ(paper_->getOpacity(), 0);
    EXPECT_FALSE(Fading());
    EXPECT_LT(paper_->getPositionY(), 300);
    Steps(3);
    // Six steps would reach 240, but landing holds the paper exactly at its end height.
    EXPECT_FLOAT_EQ(paper_->getPositionY(), 250);
    EXPECT_TRUE(Fading());
}

TEST_F(IntroPaperTest, StartedBelowItsEndItLandsOnItsFirstStep) {
    // The start at 100 is already under the end at 250, so landing lifts the paper up to 250.
    paper_->SetParameter(engine::Point(100, 100), 250, 30, 0, 0, -0.2f, 0);
    paper_->Run();
    h().StepFrames(3);
    EXPECT_FLOAT_EQ(paper_->getPositionY(), 250);
    EXPECT_TRUE(Fading());
    // Landed: it no longer moves, and fades out over 45 frames.
    const engine::Point landed = paper_->getPosition();
    // The two extra frames leave room for the zero step with which an action begins.
    h().StepFrames(IntroPaper::kFadeFrames + 2);
    EXPECT_EQ(paper_->getPosition(), landed);
    EXPECT_EQ(paper_->getOpacity(), 0);
}

TEST_F(IntroPaperTest, RunTwiceStepsOncePerFrame) {
    paper_->SetParameter(engine::Point(100, 900), 0, 0, 0, 0, -0.2f, 0);
    paper_->Run();
    paper_->Run();
    // The per-frame step first fires on the frame after the one that
    // scheduled it.
    h().StepFrames(11);
    // Eleven frames give ten steps, hence -2. A second schedule from the repeated Run would have
    // doubled that.
    EXPECT_NEAR(paper_->velocity_y(), -0.2f * 10, 1e-4);
    EXPECT_EQ(paper_->getOpacity(), 255);
}

TEST_F(IntroPaperTest, TakenOffTheStageItStopsAndDoesNotMoveAgain) {
    paper_->SetParameter(engine::Point(100, 900), 0, 10, 0, 1, -0.2f, 0);
    paper_->Run();
    h().StepFrames(5);
    // Without cleanup the node's schedules are not cleared for it, so the paper has to end its own
    // stepping on leaving, or it would fall on once added back.
    paper_->removeFromParentAndCleanup(false);
    const engine::Point off = paper_->getPosition();
    h().StepFrames(5);
    scene_->addChild(paper_.get());
    h().StepFrames(5);
    EXPECT_EQ(paper_->getPosition(), off);
}

}  // namespace
