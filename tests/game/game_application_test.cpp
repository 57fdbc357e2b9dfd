/*
 * Drives the application's life cycle calls against a real director and a story environment, and
 * watches the results through captured logs, recorded analytics and recorded audio calls. Time
 * moves only when a test asks for frames, so a test decides whether the splash has had time to
 * load the game data before the application goes to the background.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game_application.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryEnvironment.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_notificator.h"
#include "views/title/splash_scene.h"

namespace {

class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Built here rather than with the members, so the capture and the application already
        // exist when the environment starts.
        environment_ = std::make_unique<testing_support::StoryEnvironment>(CONTENT_SOURCE_DIR);
    }
    void TearDown() override { environment_.reset(); }
    void Frames(int count) {
        // The loop receives the running total, not the step. The clock is a member, so time keeps
        // rising over several calls within a test.
        for (int i = 0; i < count; ++i) engine::Director::shared().mainLoop(clock_ += 1.0 / 60);
    }

    testing_support::PlatformCapture capture_;
    std::unique_ptr<testing_support::StoryEnvironment> environment_;
    GameApplication application_;
    double clock_ = 0;
};

TEST_F(GameApplicationTest, LaunchFitsTheDesignWidthAndRunsTheSplash) {
    const struct {
        // The design height is the screen height scaled by 640 / width: 1280 * 640 / 720 = 1137.78
        // and 800 * 640 / 480 = 1066.67.
        float width, height, design_height;
    } screens[] = {{720, 1280, 1137.78f}, {480, 800, 1066.67f}};
    for (const auto& screen : screens) {
        engine::Director& director = engine::Director::shared();
        // The second screen must not inherit the scene or size left by the first launch.
        director.reset();
        director.setFrameSize(engine::Size(screen.width, screen.height));
        ASSERT_TRUE(application_.applicationDidFinishLaunching());
        EXPECT_FLOAT_EQ(director.getWinSize().width, 640);
        EXPECT_NEAR(director.getWinSize().height, screen.design_height, 0.01);
        EXPECT_FALSE(director.isDisplayStats());
        EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
        EXPECT_EQ(director.getNotificationNode(), VeltoNotificator::SharedNotificator());
        Frames(1);
        ASSERT_NE(director.getRunningScene(), nullptr);
    }
}

TEST_F(GameApplicationTest, SplashLoadsTheGameDataAfterItsDelay) {
    engine::Director::shared().setFrameSize(engine::Size(720, 1280));
    application_.applicationDidFinishLaunching();
    // Sixty frames are one second, still before the load; 45 more reach 1.75 seconds, so the delay
    // must end between the two.
    Frames(60);
    EXPECT_FALSE(capture_.logged("full path = "));
    Frames(45);
    EXPECT_TRUE(capture_.logged("full path = "));
}

TEST_F(GameApplicationTest, BackgroundBeforeTheLoadLoadsAndSaves) {
    engine::Director::shared().setFrameSize(engine::Size(720, 1280));
    application_.applicationDidFinishLaunching();
    // With the old file gone, whatever is read below must have been written by the move to the
    // background. No frame has run, so the splash has not loaded anything yet.
    std::remove(environment_->SavePath().c_str());
    application_.applicationDidEnterBackground();
    EXPECT_TRUE(capture_.logged("full path = "));
    EXPECT_NE(environment_->ReadSaveFile().find("\"user_entity_id\""), std::string::npos);
    EXPECT_TRUE(engine::Director::shared().isPaused());
    EXPECT_FALSE(engine::Director::shared().isAnimating());
}

TEST_F(GameApplicationTest, ForegroundAlwaysEndsDrawingAndStartsASession) {
    engine::Director& director = engine::Director::shared();
    // The second round comes to the foreground without having left it, and must behave the same.
    for (bool stopped : {true, false}) {
        if (stopped) application_.applicationDidEnterBackground();
        application_.applicationWillEnterForeground();
        EXPECT_TRUE(director.isAnimating()) << stopped;
        EXPECT_FALSE(director.isPaused()) << stopped;
    }
    EXPECT_TRUE(capture_.logged("Start Flurry Session"));
    std::size_t sessions = 0;
    // Each matching call adds one; two rounds through the foreground give two sessions.
    for (const auto& call : environment_->analytics())
        sessions += call.kind == "start_session" && call.name == AnalyticsBridge::ApiKey();
    EXPECT_EQ(sessions, 2u);
}

TEST_F(GameApplicationTest, BackgroundPausesTheMusicAtOnce) {
    PMAudioEngine::SharedObject()->PlayBackgroundMusic("rain", true);
    // Drops the calls made by starting the music, so only those made by going to the background
    // are counted.
    environment_->audio()->clearCalls();
    application_.applicationDidEnterBackground();
    // No fade: the director stops at once.
    EXPECT_EQ(environment_->audio()->callsOf(engine::RecordingAudioBackend::Op::PauseMusic).size(), 1u);
}

}  // namespace
