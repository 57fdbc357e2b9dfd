/*
 * Sends the shared scene switcher into puzzles and back, and checks what the story receives at the
 * end of such a trip. InitData hands over the state, the receiver and the action, ChangeScene acts
 * on them, and frames of the director then carry the switch out, so the three must come in that
 * order. The way in supplies the callback and the way back supplies the outcome, which decides the
 * action the receiver gets. The later tests let the solved puzzle end an episode, where the result
 * scene has to wait for the choice screen instead of covering the place.
 */
#include "controller/scene_controller.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "model/static/article_static.h"
#include "model/user/User.h"
#include "model/user/user_puzzle.h"
#include "story_engine_fixture.h"
#include "utils/pm_audio_engine.h"
#include "views/base/popup/popup_controller.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/episode/choice/manager/episode_choice_manager.h"
#include "views/popup/center_popup/review_popup_layer.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct TripReceiver : engine::Ref {
    void OnReturn(UserAction* next) {
        calls.push_back(next);
        // Taken inside the callback, because a look at the running scene after the test's frames
        // could not tell whether the callback came before or after the switch back.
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
        // The clock is a member and grows by 1/60 s per frame, so time keeps rising across
        // separate calls within one test.
        for (int i = 0; i < count; ++i) engine::Director::shared().mainLoop(clock_ += kFrame);
    }
    SceneController* switcher() const { return SceneController::SharedController(); }
    // Into a puzzle with the story action; its scene is pushed.
    void Start(UserAction* action, UserPuzzle* puzzle = nullptr, bool non_score = false) {
        // Without an action the receiver and handler are null as well, so a replay has nobody to
        // call back.
        switcher()->InitData(kPM_SCENE_STATE_PUZZLE, false, action ? receiver_.get() : nullptr,
                             action ? engine::memberHandler(&TripReceiver::OnReturn) : nullptr, action,
                             puzzle, non_score);
        switcher()->ChangeScene();
        Frames(1);
    }
    // Runs no frame itself, unlike Start, so a test can look at the state between the switch and
    // the first frame after it.
    void Return(bool gave_up) {
        switcher()->InitData(kPM_SCENE_STATE_GAME, gave_up, nullptr, nullptr, nullptr, nullptr, false);
        switcher()->ChangeScene();
    }

    // Held for the whole test, so comparing the running scene with this pointer stays meaningful
    // after a puzzle has been pushed and left.
    engine::RefPtr<engine::Scene> place_scene_;
    engine::RefPtr<TripReceiver> receiver_;
    double clock_ = 0;
};

TEST_F(SceneControllerTest, SolvedPuzzleCallsBackOnceThePlaceRunsAgain) {
    Start(Make("ac_puzzle_a"));
    EXPECT_EQ(switcher()->scene_state(), kPM_SCENE_STATE_PUZZLE);
    EXPECT_EQ(switcher()->trip_puzzle(), data()->GetUserPuzzleBySystemKey("pz_a"));
    Return(false);
    // The clear is already recorded before any frame runs; the callback alone waits. It is absent
    // after one frame and present after three, so it falls in the second or third.
    EXPECT_TRUE(data()->GetUserPuzzleBySystemKey("pz_a")->is_cleared());
    EXPECT_TRUE(receiver_->calls.empty());
    Frames(1);
    EXPECT_TRUE(receiver_->calls.empty());
    Frames(2);
    ASSERT_EQ(receiver_->calls.size(), 1u);
    EXPECT_STREQ(receiver_->calls[0]->system_key(), "ac_tail");
    EXPECT_EQ(receiver_->running_at_call, place_scene_.get());
    // Three more frames would show a callback that stayed armed and fired again.
    Frames(3);
    EXPECT_EQ(receiver_->calls.size(), 1u);
}

TEST_F(SceneControllerTest, ScoredGiveUpGoesOnWithTheFailAction) {
    Start(Make("ac_puzzle_b"));
    Return(true);
    Frames(3);
    // A give-up with a score still marks the puzzle cleared; the outcome shows in the action
    // handed over, ac_fail here.
    EXPECT_TRUE(data()->GetUserPuzzleBySystemKey("pz_b")->is_cleared());
    ASSERT_EQ(receiver_->calls.size(), 1u);
    EXPECT_STREQ(receiver_->calls[0]->system_key(), "ac_fail");
}

TEST_F(SceneControllerTest, GiveUpWithoutFailActionLeavesTheStoryWaiting) {
    Start(Make("ac_puzzle_a"));
    Return(true);
    Frames(3);
    // Coming back to the place is not tied to a callback: the scene returns though no action
    // follows.
    EXPECT_TRUE(receiver_->calls.empty());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get());
}

TEST_F(SceneControllerTest, ReplayWithoutScoreMovesNoStory) {
    UserPuzzle* puzzle = data()->GetUserPuzzleBySystemKey("pz_a");
    // Both outcomes run in one test, so the second trip also proves that the first left the
    // switcher ready for use. The streamed flag names the failing outcome, 0 for solved and 1 for
    // given up.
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
    // The cast makes a value that the switcher has no branch for; the stack size of 1 shows that
    // nothing was pushed or replaced on its account.
    switcher()->InitData(static_cast<kPM_SCENE_STATE>(7), false, nullptr, nullptr, nullptr, nullptr, false);
    switcher()->ChangeScene();
    Frames(1);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get());
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 1u);
}

}  // namespace

namespace {

TEST(SceneControllerStateTest, ReadsAsTheGameBeforeAnyTrip) {
    // Over memory that is not zero, as a heap block may be.
    alignas(SceneController) unsigned char block[sizeof(SceneController)];
    // With this fill, a state the constructor forgot to set would read as 0x5a bytes and not as
    // the game state. Fresh zeroed memory could hide that.
    std::memset(block, 0x5a, sizeof block);
    auto* controller = new (block) SceneController;
    EXPECT_EQ(controller->scene_state(), kPM_SCENE_STATE_GAME);
    // Placement new has no matching delete, so the destructor is called by hand and the block goes
    // with the stack.
    controller->~SceneController();
}

// A puzzle trip whose solved puzzle ends the episode: ep_b's only mission
// needs its entry, played here, and the event whose chain is the puzzle
// action alone.
class EpisodeEndInTripTest : public SceneControllerTest {
protected:
    void SetUp() override {
        // The base set-up begins ep_a, and the restart below then makes ep_b current. The entry
        // chain must be run to its end before the touch, since the touch yields the puzzle action
        // only once the entry has been played.
        SceneControllerTest::SetUp();
        data()->ReStartEpisode(EpisodeId("ep_b").c_str());
        RunChain(data()->MoveToPlace(PlaceId("pl_c").c_str(), false));
        trip_action_ = data()->TouchPlace(PlaceId("pl_c").c_str());
    }
    bool EpiloguePlayed() const {
        // Searches the whole record of music calls, so a track that started and was replaced at
        // once is still found.
        for (const auto& call : environment().audio()->callsOf(engine::RecordingAudioBackend::Op::PlayMusic))
            if (call.file == "epilogue.mp3") return true;
        return false;
    }
    // A null track counts as not being the epilogue. Track names carry no extension here, while
    // the recorded calls above name the file.
    static bool IsEpilogue(const char* track) { return track && std::string(track) == "epilogue"; }
    UserAction* trip_action_ = nullptr;
};

TEST_F(EpisodeEndInTripTest, PlaceScreenReturnsWithoutTheNewspaperOrItsMusicAndTheClearIsKept) {
    ASSERT_NE(trip_action_, nullptr);
    ASSERT_STREQ(trip_action_->system_key(), "ac_b_puzzle");
    Start(trip_action_);
    Return(false);
    Frames(3);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), place_scene_.get());
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 1u);
    EXPECT_FALSE(EpiloguePlayed());
    EXPECT_FALSE(IsEpilogue(PMAudioEngine::SharedObject()->cur_bgm()));
    EXPECT_FALSE(IsEpilogue(PMAudioEngine::SharedObject()->next_bgm()));

    // Everything of the clear is in the save file.
    environment().Restart();
    UserEpisode* cleared = engine::as<UserEpisode>(
        model()->FindUserDataByParentKeyByEntityId(UserEpisode::kKind, EpisodeId("ep_b").c_str()));
    ASSERT_NE(cleared, nullptr);
    EXPECT_TRUE(cleared->is_complete());
    EXPECT_NE(cleared->clear_time(), 0);
    EXPECT_TRUE(data()->GetUserPuzzleBySystemKey("pz_a")->is_cleared());
    // The finished episode is not counted yet; the count goes from 0 to 1 when the newspaper is
    // shown, as the next test checks.
    EXPECT_EQ(model()->user()->played_episode(), 0);
}

TEST_F(EpisodeEndInTripTest, ContinueShowsTheNewspaperWithItsMusicReviewAndCount) {
    Start(trip_action_);
    Return(false);
    Frames(3);
    auto manager = engine::RefPtr<EpisodeChoiceManager>::adopt(new EpisodeChoiceManager);
    manager->Continue(EpisodeId("ep_b").c_str());
    Frames(2);
    auto* newspaper = dynamic_cast<EpisodeResultScene*>(engine::Director::shared().getRunningScene());
    ASSERT_NE(newspaper, nullptr);
    EXPECT_STREQ(newspaper->result_layer()->article()->system_key(), "ar_b");
    EXPECT_TRUE(EpiloguePlayed());
    EXPECT_EQ(model()->user()->played_episode(), 1);
    // The count must be asserted first, as the next check reads the element at index 0.
    ASSERT_EQ(newspaper->popup_controller()->popups()->count(), 1u);
    EXPECT_NE(engine::as<ReviewPopupLayer>(newspaper->popup_controller()->popups()->objectAtIndex(0)),
              nullptr);
    EXPECT_TRUE(episode()->is_complete());
}

TEST_F(SceneControllerTest, NewspaperWithoutItsEpisodeRecordIsAFailedCheckAndTheListComes) {
    auto orphan = engine::RefPtr<ArticleStatic>::adopt(new ArticleStatic);
    orphan->set_system_key("ar_nobody");
    // The null needs the cast: a braced list in a range for must have one element type, and a bare
    // nullptr would not match the article pointer.
    for (ArticleStatic* article : {orphan.get(), static_cast<ArticleStatic*>(nullptr)}) {
        // Cleared on each pass so that exactly one failed check is expected both times, not one
        // and then two.
        capture_.clear();
        switcher()->ChangeToEpisodeResultScene(article);
        Frames(1);
        EXPECT_EQ(Checks(), 1u);
        EXPECT_NE(dynamic_cast<EpisodeChoiceScene*>(engine::Director::shared().getRunningScene()), nullptr);
    }
}

}  // namespace
