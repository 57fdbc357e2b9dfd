#include "controller/scene_controller.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "model/user/user_puzzle.h"
#include "story_engine_fixture.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct TripReceiver : engine::Ref {
    void OnReturn(UserAction* next) {
        calls.push_back(next);
        running_at_call = engine::Director::shared().getRunningScene();
    }
    std::vector<UserAction*> calls;
    engine::Scene* running_at_call = nullptr;
};

class SceneControllerTest : public StoryEngineTest {
protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        StartEpisodeA();
        place_scene_ = engine::Scene::create();
        engine::Director::shared().runWithScene(place_scene_.get());
        Frames(1);
        receiver_ = engine::RefPtr<TripReceiver>::adopt(new TripReceiver);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::shared().mainLoop(clock_ += kFrame);
    }
    SceneController* switcher() const { return SceneController::SharedController(); }
    // Into a puzzle with the story action; its scene is pushed.
    void Start(UserAction* action, UserPuzzle* puzzle = nullptr, bool non_score = false) {
        switcher()->InitData(kPM_SCENE_STATE_PUZZLE, false, action ? receiver_.get() : nullptr,
                             action ? engine::memberHandler(&TripReceiver::OnReturn) : nullptr, action,
                             puzzle, non_score);
        switcher()->ChangeScene();
        Frames(1);
    }
    void Return(bool gave_up) {
        switcher()->InitData(kPM_SCENE_STATE_GAME, gave_up, nullptr, nullptr, nullptr, nullptr, false);
        switcher()->ChangeScene();
    }

    engine::RefPtr<engine::Scene> place_scene_;
    engine::RefPtr<TripReceiver> receiver_;
    double clock_ = 0;
};

TEST_F(SceneControllerTest, SolvedPuzzleCallsBackOnceThePlaceRunsAgain) {
    Start(Make("ac_puzzle_a"));
    EXPECT_EQ(switcher()->scene_state(), kPM_SCENE_STATE_PUZZLE);
    EXPECT_EQ(switcher()->trip_puzzle(), data()->GetUserPuzzleBySystemKey("pz_a"));
    Return(false);
    EXPECT_TRUE(data()->GetUserPuzzleBySystemKey("pz_a")->is_cleared());
    EXPECT_TRUE(receiver_->calls.empty());
    Frames(1);
    EXPECT_TRUE(receiver_->calls.empty());
    Frames(2);
    ASSERT_EQ(receiver_->calls.size(), 1u);
    EXPECT_STREQ(receiver_->calls[0]->system_key(), "ac_tail");
    EXPECT_EQ(receiver_->running_at_call, place_scene_.get());
    Frames(3);
    EXPECT_EQ(receiver_->calls.size(), 1u);
}

TEST_F(SceneControllerTest, ScoredGiveUpGoesOnWithTheFailAction) {
    Start(Make("ac_puzzle_b"));
    Return(true);
    Frames(3);
    EXPECT_TRUE(data()->GetUserPuzzleBySystemKey("pz_b")->is_cleared());
    ASSERT_EQ(receiver_->calls.size(), 1u);
    EXPECT_STREQ(receiver_->calls[0]->system_key(), "ac_fail");
}

TEST_F(SceneControllerTest, GiveUpWithoutFailActionLeavesTheStoryWaiting) {
    Start(Make("ac_puzzle_a"));
    Return(true);
    Frames(3);
    EXPECT_TRUE(receiver_->calls.empty());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get());
}

TEST_F(SceneControllerTest, ReplayWithoutScoreMovesNoStory) {
    UserPuzzle* puzzle = data()->GetUserPuzzleBySystemKey("pz_a");
    for (bool gave_up : {false, true}) {
        Start(nullptr, puzzle, true);
        Return(gave_up);
        Frames(3);
        EXPECT_FALSE(puzzle->is_cleared()) << gave_up;
        EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get()) << gave_up;
    }
    EXPECT_TRUE(receiver_->calls.empty());
}

TEST_F(SceneControllerTest, UnknownStateChangesNothing) {
    switcher()->InitData(static_cast<kPM_SCENE_STATE>(7), false, nullptr, nullptr, nullptr, nullptr, false);
    switcher()->ChangeScene();
    Frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get());
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 1u);
}

}  // namespace
