// The puzzle frame driven with the fake mini-puzzle: the information panel
// and the one RunPuzzle, the stars, the decision and its result, retry and
// undo, the give-up, plays without score, puzzles it cannot show and the
// tutorial's gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/FakePuzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_info_popup.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

using testing_support::FakePuzzleManager;

namespace {

// Sprite images are compared by their ending because the path in front of the file name is not
// part of what is tested.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

class PuzzleFrameTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    DataController* data() const { return env_.data(); }
    UserPuzzle* Puzzle(const char* key) const { return env_.Puzzle(key); }
    // Gives the manager of the puzzle opened last, so it is asked for anew at each use and not
    // kept across frames.
    FakePuzzleManager* fake() const { return FakePuzzleManager::Last(); }
    // The log belongs to the class and not to one manager. It outlives the managers, which lets a
    // test read "destroyed" from it, and it runs on over several plays until it is cleared.
    const std::vector<std::string>& calls() const { return FakePuzzleManager::Calls(); }
    void Tap(const engine::Node* node) { env_.Tap(node); }
    bool InPuzzle() const { return env_.PuzzleScene() != nullptr; }
    // The yes/no dialog in the frame's popup layer, or null.
    CenterPopAType* Dialog(PuzzleRootLayer* frame) const {
        const auto& children = frame->popup_layer()->getChildren();
        // The last child is the one added last. The empty test has to come first because back() on
        // an empty list is undefined.
        return children.empty() ? nullptr : engine::as<CenterPopAType>(children.back());
    }
    // A missing item counts as disabled. EXPECT_FALSE(Enabled(...)) therefore also passes for a
    // control that was not built, while EXPECT_TRUE fails on it without a crash.
    static bool Enabled(const engine::MenuItem* item) { return item && item->isEnabled(); }
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on without
    // the tutorial step.
    void StartTutorial(const char* key) {
        auto* step = engine::as<TutorialStatic>(data()->model()->FindStaticDataBySystemKey("tutorials", key));
        ASSERT_NE(step, nullptr) << key;
        TutorialController::SharedController()->StartTutorial(step);
    }

    testing_support::PuzzleEnvironment env_;
};

TEST_F(PuzzleFrameTest, StarsShowTheScoreInHalfSteps) {
    for (int score = 0; score <= 10; ++score) {
        // The score is set before the frame opens, since the check below expects the frame to
        // start from the stored value.
        Puzzle("p_fake_2")->set_score(static_cast<unsigned int>(score), true);
        PuzzleRootLayer* frame = env_.Open("p_fake_2");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->score(), score);
        for (int i = 0; i < PuzzleRootLayer::kStarCount; ++i) {
            // Each star covers two points. With score 7, star 2 has 5 < 7 and is full, star 3 has
            // 6 < 7 but 7 >= 7 and is half, and star 4 has 8 >= 7 and is empty.
            const char* expected = 2 * i >= score       ? "game_ui_icon_01.png"
                                   : 2 * i + 1 >= score ? "game_ui_icon_02.png"
                                                        : "game_ui_icon_03.png";
            const std::string shown = puzzle_ui::SpriteImage(frame->star(i));
            EXPECT_TRUE(EndsWith(shown, expected)) << "score " << score << " star " << i << ": " << shown;
        }
        // Each score needs a fresh frame, so the old one has to go before the next Open.
        env_.Leave();
    }
}

TEST_F(PuzzleFrameTest, ScoreSevenShowsThreeFullAHalfAndAnEmptyStar) {
    Puzzle("p_fake_2")->set_score(7, true);
    PuzzleRootLayer* frame = env_.Open("p_fake_2");
    std::vector<std::string> stars;
    for (int i = 0; i < PuzzleRootLayer::kStarCount; ++i) {
        const std::string image = puzzle_ui::SpriteImage(frame->star(i));
        // Keeps only the file name. The N stands for any one digit, since just the length of the
        // pattern counts; an image name shorter than that would make the subtraction wrap and
        // substr throw.
        stars.push_back(image.substr(image.size() - std::string("game_ui_icon_0N.png").size()));
    }
    EXPECT_EQ(stars,
              (std::vector<std::string>{"game_ui_icon_03.png", "game_ui_icon_03.png", "game_ui_icon_03.png",
                                        "game_ui_icon_02.png", "game_ui_icon_01.png"}));
}

TEST_F(PuzzleFrameTest, PlayTimeGoesOutInThirtySecondBuckets) {
    // Times are rounded down to a multiple of 30 and capped at 270: 59.99 gives 30, 269 gives 240,
    // and 400 gives 270 rather than 390.
    const struct {
        double seconds;
        const char* bucket;
    } cases[] = {{0, ">0"},   {29.9, ">0"},  {30, ">30"},  {59.99, ">30"},
                 {90, ">90"}, {269, ">240"}, {400, ">270"}};
    for (const auto& c : cases) EXPECT_EQ(PuzzleRootLayer::PlayTimeBucket(c.seconds), c.bucket) << c.seconds;

    // The frame's clock runs while it is on stage; a give-up reports it.
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    // Only 27 seconds are stepped although 30 are expected. The rest is time that env_.Play
    // already spent opening the frame, so the clock counts that too.
    h().StepSeconds(27);
    EXPECT_GE(frame->play_time(), 30.0);
    Tap(frame->back_item());
    Tap(Dialog(frame)->yes_item());
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_playtime >30=p_fake_1"), 1);
}

TEST_F(PuzzleFrameTest, PanelOpensWithTheFrameAndItsFirstCloseRunsThePuzzleOnce) {
    PuzzleRootLayer* frame = env_.Open("p_fake_1");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->is_info_shown());
    // Opening the frame only initialises the kind; RunPuzzle has to wait for the panel's first
    // close.
    EXPECT_EQ(calls(), (std::vector<std::string>{"Init"}));
    // Everything but the title button waits for the panel.
    for (engine::MenuItem* item : {frame->hint_item(), frame->solution_item(), frame->decision_item(),
                                   frame->back_item(), frame->retry_item(), frame->undo_item()})
        EXPECT_FALSE(Enabled(item));
    EXPECT_TRUE(Enabled(frame->info_item()));

    // A test that uses Open waits for the cover and closes the panel itself. Play returns with
    // both done and the puzzle started.
    env_.WaitCover();
    env_.CloseInfo();
    EXPECT_FALSE(frame->is_info_shown());
    EXPECT_TRUE(frame->is_started());
    for (engine::MenuItem* item : {frame->hint_item(), frame->solution_item(), frame->decision_item(),
                                   frame->back_item(), frame->retry_item(), frame->undo_item()})
        EXPECT_TRUE(Enabled(item));

    // Opened again, the controls wait again; closed again, nothing reruns.
    Tap(frame->info_item());
    EXPECT_TRUE(frame->is_info_shown());
    EXPECT_FALSE(Enabled(frame->decision_item()));
    // Gives the reopened panel time to finish its roll before it is closed again.
    h().StepSeconds(0.7);
    env_.CloseInfo();
    // The log was not cleared in between, so the count of one covers both closes.
    EXPECT_EQ(Count(calls(), "RunPuzzle"), 1);
    EXPECT_TRUE(Enabled(frame->decision_item()));
}

TEST_F(PuzzleFrameTest, ATapBelowThePanelClosesIt) {
    PuzzleRootLayer* frame = env_.Open("p_fake_1");
    env_.WaitCover();
    PuzzleInfoPopup* panel = frame->info_popup();
    ASSERT_NE(panel, nullptr);
    // The taps below are measured from the panel's resting place, so they stay right if the panel
    // moves.
    const engine::Point bottom = panel->default_position();
    // High on the panel: only the text would scroll.
    h().Tap(engine::Point(320, bottom.y + 200));
    // Waits out a full roll. A close started by mistake would be finished by now, so the panel
    // still being shown means that the tap did not start one.
    h().StepSeconds(0.7);
    EXPECT_TRUE(frame->is_info_shown());
    // On its lowest 50 points, or anywhere below it, it closes.
    h().Tap(engine::Point(320, bottom.y + 40));
    h().StepSeconds(0.7);
    EXPECT_FALSE(frame->is_info_shown());
    EXPECT_EQ(Count(calls(), "RunPuzzle"), 1);
}

// A second tap while the panel rolls up does nothing: no second sound, no
// second roll, the panel gone when the first roll ends.
TEST_F(PuzzleFrameTest, SecondTapWhileThePanelRollsUpDoesNothing) {
    PuzzleRootLayer* frame = env_.Open("p_fake_1");
    env_.WaitCover();
    Tap(frame->info_item());
    h().StepSeconds(0.3);
    Tap(frame->info_item());
    EXPECT_EQ(Count(env_.ui().Effects(), "puzzle_description"), 1);
    // About 0.65 seconds have passed since the first tap. A roll restarted by the second tap would
    // have had only 0.35 of them and the panel would still be there.
    h().StepSeconds(0.35);
    EXPECT_FALSE(frame->is_info_shown());
    // The panel must be removed from the frame and not just hidden, and the popup state must be
    // released with it, or the controls would stay locked.
    EXPECT_EQ(frame->getChildByTag(PuzzleRootLayer::kInfoPopupTag), nullptr);
    EXPECT_FALSE(frame->IsPoped());
    EXPECT_EQ(Count(calls(), "RunPuzzle"), 1);
}

TEST_F(PuzzleFrameTest, SolvedBoardShowsTheCorrectEffectAndOnlyTheDecision) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    // The fake stands in for the board: setting its state reports to the frame, which then plays
    // the effect and changes the controls.
    fake()->SetSolved(true);
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(frame->buf_ani_sprite()->isVisible());
    EXPECT_GT(frame->buf_ani_sprite()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(Enabled(frame->decision_item()));
    for (engine::MenuItem* item : {frame->hint_item(), frame->solution_item(), frame->back_item(),
                                   frame->retry_item(), frame->undo_item()})
        EXPECT_FALSE(Enabled(item));
    // A choice kind reports without showing: no effect, controls stay.
    fake()->set_show(false);
    // The same state is reported a second time, now without showing. The frame has to take back
    // the effect and the lock that the first report brought, not merely skip them.
    fake()->SetSolved(true);
    EXPECT_TRUE(frame->is_solved());
    EXPECT_FALSE(frame->buf_ani_sprite()->isVisible());
    EXPECT_TRUE(Enabled(frame->hint_item()));
}

TEST_F(PuzzleFrameTest, SolvedDecisionEndsThePlayWithTheScoreStored) {
    // A stored score below the full 10 shows that the result takes the puzzle's own score and that
    // a right decision costs nothing.
    Puzzle("p_fake_1")->set_score(8, true);
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    fake()->SetSolved(true);
    Tap(frame->decision_item());
    PuzzleResultPopup* result = frame->result_popup();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->success());
    EXPECT_EQ(result->score(), 8);
    EXPECT_EQ(Count(env_.ui().Effects(), "correct_answer"), 1);
    Tap(result->close_btn());
    // Two frames are enough for the scene to change here; the 0.7 second delay belongs to the
    // give-up.
    h().StepFrames(2);
    EXPECT_FALSE(InPuzzle());
    EXPECT_EQ(engine::Director::shared().getRunningScene(), env_.place());
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 8u);
    EXPECT_EQ(Count(env_.ui().Events(), "puzzle_playtime >0=p_fake_1"), 1);
}

TEST_F(PuzzleFrameTest, WrongDecisionCostsAHalfStarAndThePlayGoesOn) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    Tap(frame->decision_item());
    PuzzleResultPopup* result = frame->result_popup();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->success());
    EXPECT_EQ(frame->score(), 9);
    // The score fell from 10 to 9. Star 4 covers the points 8 and 9, so it drops from full to half
    // while the others stay full.
    EXPECT_TRUE(EndsWith(puzzle_ui::SpriteImage(frame->star(4)), "game_ui_icon_02.png"));
    EXPECT_EQ(Count(env_.ui().Effects(), "wrong_answer"), 1);
    // A second tap while the result is up does nothing.
    Tap(frame->decision_item());
    EXPECT_EQ(frame->score(), 9);
    // The same pointer shows that the second tap neither replaced the popup nor judged the board
    // again.
    EXPECT_EQ(frame->result_popup(), result);

    Tap(result->share_btn_sprite());
    EXPECT_TRUE(InPuzzle());
    // The popup is still read here after it was closed, so closing has to detach it without
    // destroying it at once.
    EXPECT_EQ(result->getParent(), nullptr);
    EXPECT_FALSE(frame->IsPoped());
    // The lost half star has reached the user's puzzle by the time the failed result is closed,
    // although the play goes on.
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 9u);
    // The plain binding has no auto restart.
    EXPECT_EQ(Count(calls(), "RunAutoRestart"), 0);
    // The next decision may be taken.
    fake()->SetSolved(true);
    Tap(frame->decision_item());
    EXPECT_TRUE(frame->result_popup()->success());
}

TEST_F(PuzzleFrameTest, KindBoundWithAutoRestartRestartsAfterAFailedResult) {
    PuzzleRootLayer* frame = env_.Play("p_fake_restart_1");
    Tap(frame->decision_item());
    Tap(frame->result_popup()->share_btn_sprite());
    // The restart comes with the closing of the failed result and depends on how the kind was
    // bound; a kind bound without it logs no such call.
    EXPECT_EQ(Count(calls(), "RunAutoRestart"), 1);
}

TEST_F(PuzzleFrameTest, RetryConfirmsAndUndoOnlyClicks) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    fake()->SetSolved(false);
    Tap(frame->retry_item());
    CenterPopAType* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    // Neither the back key nor the board's retry stacks another dialog.
    h().PressBack();
    // The back key is given a frame to be handled before the dialogs are counted.
    h().StepFrames(1);
    // Calls the alert directly with a target and a handler, so the guard against a second dialog
    // is tested in the alert itself and not in the button.
    frame->RetryEventAlert(fake(), engine::voidHandler(&FakePuzzleManager::RetryLogic));
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 1u);
    EXPECT_TRUE(InPuzzle());
    // No: nothing lost.
    Tap(dialog->no_item());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_EQ(frame->score(), 10);
    // Yes: the kind's retry logic, a half star.
    Tap(frame->retry_item());
    // The dialog is looked up again because the earlier one was removed by its no button and its
    // pointer must not be used any more.
    Tap(Dialog(frame)->yes_item());
    EXPECT_EQ(Count(calls(), "RetryLogic"), 1);
    EXPECT_EQ(frame->score(), 9);

    // Counted only now, because the taps on the retry button and the dialogs may have clicked as
    // well.
    const int clicks = Count(env_.ui().Effects(), "button_click1");
    Tap(frame->undo_item());
    EXPECT_EQ(Count(calls(), "RunUndo"), 1);
    EXPECT_EQ(Count(env_.ui().Effects(), "button_click1"), clicks + 1);
    // Undo is free, whereas a confirmed retry costs a half star.
    EXPECT_EQ(frame->score(), 9);
}

TEST_F(PuzzleFrameTest, ScoredGiveUpLosesOneHalfStarAndLeavesOnce) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    Tap(frame->back_item());
    CenterPopAType* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    Tap(dialog->yes_item());
    EXPECT_EQ(frame->score(), 9);
    // The loss is stored as soon as the give-up is confirmed, before the scene goes.
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 9u);
    // The 0.7 s before the scene goes: every way out and every control is
    // dead.
    EXPECT_TRUE(InPuzzle());
    h().PressBack();
    h().StepFrames(1);
    Tap(frame->decision_item());
    // The handlers are called directly because a disabled item would swallow a tap. They have to
    // refuse by themselves while the frame is leaving.
    frame->onBackBtnTouched(nullptr);
    frame->onDecisionBtnTouched(nullptr);
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    EXPECT_EQ(frame->result_popup(), nullptr);
    EXPECT_EQ(frame->score(), 9);
    h().StepSeconds(0.7);
    EXPECT_FALSE(InPuzzle());
    // Just the place is left on the stack, so the extra attempts to leave did not pop a second
    // scene.
    EXPECT_EQ(engine::Director::shared().sceneStackSize(), 1u);
    EXPECT_EQ(engine::Director::shared().getRunningScene(), env_.place());
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 9u);
}

TEST_F(PuzzleFrameTest, BackKeyUnderTheResultIsIgnored) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    h().PressBack();
    // One second is longer than the 0.7 seconds a give-up takes, so a departure started by the
    // back key would show in the next check.
    h().StepSeconds(1);
    EXPECT_TRUE(InPuzzle());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    // The 9 comes from the wrong decision alone; the back key must not cost another half star.
    EXPECT_EQ(frame->score(), 9);
    EXPECT_NE(frame->result_popup()->getParent(), nullptr);
}

TEST_F(PuzzleFrameTest, PlayWithoutScoreStoresNothingAndLeavesAtOnce) {
    Puzzle("p_fake_1")->set_score(6, true);
    PuzzleRootLayer* frame = env_.Replay("p_fake_1");
    ASSERT_NE(frame, nullptr);
    // A play without score builds no stars, so star() gives null and code that updates them has to
    // allow for that.
    EXPECT_EQ(frame->star(0), nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    // The frame still counts down from the stored 6 to 5, but only in its own copy: the user's
    // puzzle keeps its 6 after the result closes.
    EXPECT_EQ(frame->score(), 5);
    Tap(frame->result_popup()->share_btn_sprite());
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 6u);
    // Back leaves without asking.
    Tap(frame->back_item());
    // Two frames suffice because this way out has neither a dialog nor the 0.7 second delay of a
    // scored give-up.
    h().StepFrames(2);
    EXPECT_FALSE(InPuzzle());
    EXPECT_EQ(Puzzle("p_fake_1")->score(), 6u);
    EXPECT_TRUE(env_.returned().empty());
}

// A puzzle type outside 1 to 4, or a puzzle without its key: the failed
// check, an empty frame with only the back button, and the way out works.
TEST_F(PuzzleFrameTest, PuzzleTheFrameCannotShowOffersOnlyTheWayOut) {
    Puzzle("p_fake_2")->static_data()->set_system_key("");
    for (const char* key : {"p_bad_type", "p_no_type", "p_fake_2"}) {
        testing_support::PlatformCapture& capture = h().capture();
        // Emptied for each key, so that a report found below belongs to this puzzle and not to the
        // one before.
        capture.clear();
        PuzzleRootLayer* frame = env_.Open(key);
        ASSERT_NE(frame, nullptr) << key;
        // All the captured texts are searched for the one from MakePuzzleView, so other reports
        // raised while opening do not disturb the check.
        bool reported = false;
        for (const std::string& text : capture.assertTexts())
            reported =
                reported || text.find("views/puzzle_ui/layer/puzzle_root_layer function:MakePuzzleView") !=
                                std::string::npos;
        EXPECT_TRUE(reported) << key;
        EXPECT_EQ(frame->type_view(), nullptr) << key;
        EXPECT_EQ(frame->info_popup(), nullptr) << key;
        // With no panel to close, nothing would release the controls later, so the back button has
        // to be enabled from the start.
        EXPECT_TRUE(Enabled(frame->back_item())) << key;
        for (engine::MenuItem* item :
             {frame->hint_item(), frame->solution_item(), frame->decision_item(), frame->info_item()})
            EXPECT_FALSE(Enabled(item)) << key;
        env_.WaitCover();
        Tap(frame->decision_item());
        Tap(frame->info_item());
        // Nor does the tutorial's bubble reach them.
        frame->onDecisionBtnTouched(nullptr);
        // Direct calls go past the disabled items, so the handlers themselves must cope with a
        // frame that has no type view.
        frame->onHintBtnTouched(nullptr);
        EXPECT_EQ(frame->result_popup(), nullptr) << key;
        EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u) << key;
        h().PressBack();
        h().StepFrames(1);
        ASSERT_NE(Dialog(frame), nullptr) << key;
        Tap(Dialog(frame)->yes_item());
        // Slightly longer than the 0.7 seconds that the confirmed give-up takes.
        h().StepSeconds(0.8);
        EXPECT_FALSE(InPuzzle()) << key;
    }
}

TEST_F(PuzzleFrameTest, KindBoundWithStopIsStoppedWhenTheSceneGoesUnlessItAsks) {
    env_.Play("p_fake_stop_1");
    env_.Leave();
    // One more frame lets the departing scene be torn down before the log is read.
    h().StepFrames(1);
    EXPECT_EQ(Count(calls(), "StopPuzzle"), 1);
    // The stop has to run while the manager can still reach its puzzle, so it must come before the
    // frame is taken apart.
    EXPECT_EQ(Count(calls(), "StopPuzzle saw its puzzle"), 1);
    EXPECT_EQ(Count(calls(), "destroyed"), 1);

    // The log is shared by all managers; left uncleared, the first play's StopPuzzle and
    // "destroyed" would be counted again.
    FakePuzzleManager::Calls().clear();
    PuzzleRootLayer* frame = env_.Play("p_fake_stop_1");
    // Withdraws only the stop call. The manager is still destroyed once, as the last check shows.
    frame->RemoveTypeManagerExitSelector();
    env_.Leave();
    h().StepFrames(1);
    EXPECT_EQ(Count(calls(), "StopPuzzle"), 0);
    EXPECT_EQ(Count(calls(), "destroyed"), 1);
}

TEST_F(PuzzleFrameTest, HintStepOfTheTutorialPassesWithoutAPopup) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    StartTutorial("tu_p_hint");
    // This tap is used up by the tutorial: it completes the step and opens no popup. The next tap
    // is an ordinary one.
    Tap(frame->hint_item());
    EXPECT_FALSE(TutorialController::SharedController()->IsOnTutorial());
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_p_hint"));
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    // The step is over: the hint opens.
    Tap(frame->hint_item());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 1u);
}

TEST_F(PuzzleFrameTest, TutorialStepsOfTheFrameCloseEveryOtherControl) {
    PuzzleRootLayer* frame = env_.Play("p_fake_1");
    StartTutorial("tu_p_hint");
    // The way out and the decision wait for the hint.
    Tap(frame->back_item());
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 0u);
    // Without the effect a solved board leaves the other controls enabled, so what holds the
    // decision back here is the step and not the lock of a solved board.
    fake()->set_show(false);
    fake()->SetSolved(true);
    Tap(frame->decision_item());
    EXPECT_EQ(frame->result_popup(), nullptr);
    EXPECT_TRUE(TutorialController::SharedController()->IsOnTutorial());
}

// Steps chained over the frame: the roll, then the decision, then the
// result's share.
TEST_F(PuzzleFrameTest, TutorialStepsFollowThePlay) {
    // Open is used and not Play, because the panel has to be still up for its first close to
    // complete the scroll step.
    PuzzleRootLayer* frame = env_.Open("p_fake_1");
    StartTutorial("tu_p_scroll");
    env_.WaitCover();
    env_.CloseInfo();
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_p_scroll"));
    // The decision passes its step only once the board is solved.
    Tap(frame->decision_item());
    // A wrong decision still opens its result but leaves the step waiting, so the player can try
    // again.
    EXPECT_FALSE(data()->IsCompletedTutorial("tu_p_confirm"));
    Tap(frame->result_popup()->share_btn_sprite());
    fake()->SetSolved(true);
    Tap(frame->decision_item());
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_p_confirm"));
    Tap(frame->result_popup()->close_btn());
    // Closing the result with its close button also completes the share step, so sharing itself is
    // not needed to get past it.
    EXPECT_TRUE(data()->IsCompletedTutorial("tu_p_share"));
    h().StepFrames(2);
    EXPECT_FALSE(InPuzzle());
}

// A step that waits for nothing the frame can give (a place item, or the
// hint while the panel hides it) does not hold the panel, the decision or
// the way out.
TEST_F(PuzzleFrameTest, TutorialStepForAnotherScreenLeavesTheFrameUsable) {
    for (const char* step : {"tu_p_item", "tu_p_hint"}) {
        // The step starts before the frame exists, so this covers a puzzle that is opened with a
        // tutorial already running.
        StartTutorial(step);
        PuzzleRootLayer* frame = env_.Play("p_fake_2");
        ASSERT_NE(frame, nullptr) << step;
        EXPECT_FALSE(frame->is_info_shown()) << step;
        EXPECT_TRUE(frame->is_started()) << step;
        // The comparison goes through std::string because two char pointers would compare
        // addresses and not text. Only the item step is tried on the controls, since the hint step
        // does hold them once the panel is closed.
        if (step == std::string("tu_p_item")) {
            Tap(frame->back_item());
            ASSERT_NE(Dialog(frame), nullptr) << step;
            Tap(Dialog(frame)->no_item());
            Tap(frame->decision_item());
            EXPECT_NE(frame->result_popup(), nullptr) << step;
            EXPECT_TRUE(TutorialController::SharedController()->IsOnTutorial()) << step;
        }
        // Ends the step by hand, because nothing in the frame completes it and it would still be
        // active in the next round.
        TutorialController::SharedController()->set_tutorial_static(nullptr);
        env_.Leave();
    }
}

TEST_F(PuzzleFrameTest, ControlsPressedByTheTutorialBubbleReachTheirHandlers) {
    // Holds a reference so that the frame survives Leave and its address can still be asked about
    // in the last check.
    engine::RefPtr<PuzzleRootLayer> frame(env_.Play("p_fake_1"));
    engine::NotificationCenter::shared().postNotification("input_touch_puzzle_hint");
    EXPECT_EQ(frame->popup_layer()->getChildrenCount(), 1u);
    frame->popup_layer()->removeAllChildrenWithCleanup(true);
    // The popup was removed without its own closing steps, so the frame has to be told to work out
    // its popup state again before it takes the decision.
    frame->UpdatePopCloseState();
    engine::NotificationCenter::shared().postNotification("input_touch_puzzle_confirm");
    EXPECT_NE(frame->result_popup(), nullptr);
    env_.Leave();
    // Off the stage the frame hears nothing.
    EXPECT_FALSE(engine::NotificationCenter::shared().hasObserver(frame.get(), "input_touch_puzzle_close"));
}

// Any order of taps, drags and back presses: no failed check, and the play
// always ends on the place.
TEST_F(PuzzleFrameTest, RandomInputNeverBreaksTheFrame) {
    // The fixed seed makes a failure repeatable. It is not reset between puzzles, so each one gets
    // another stretch of the sequence, and adding a key changes the input of those after it.
    unsigned int seed = 12345;
    auto next = [&seed](unsigned int range) {
        // Unsigned arithmetic wraps by definition, so the overflow is intended. The upper bits are
        // used because the low bits of such a generator repeat quickly. The range must not be
        // zero.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    const engine::Size win = h().WinSize();
    for (const char* key : {"p_fake_1", "p_quiz_a", "p_pages_1", "p_fake_restart_1"}) {
        h().capture().clear();
        ASSERT_NE(env_.Open(key), nullptr) << key;
        // The random input may press back and then confirm the give-up, so the loop ends early
        // once the puzzle has been left.
        for (int step = 0; step < 400 && InPuzzle(); ++step) {
            const engine::Point at(static_cast<float>(next(static_cast<unsigned int>(win.width))),
                                   static_cast<float>(next(static_cast<unsigned int>(win.height))));
            // Half of the steps are taps, the values 3, 4 and 5; back, drag and waiting get one
            // value each.
            switch (next(6)) {
                case 0:
                    h().PressBack();
                    break;
                case 1:
                    // Moves sideways only, by -150 to 149 points, so the drag may end outside the
                    // window.
                    h().Drag(at, at + engine::Point(static_cast<float>(next(300)) - 150, 0), 4);
                    break;
                case 2:
                    h().StepSeconds(0.3);
                    break;
                default:
                    h().Tap(at);
                    break;
            }
        }
        // front() would be undefined on an empty list, but the message is built only when the
        // expectation fails, and then there is at least one text.
        EXPECT_TRUE(h().AssertTexts().empty()) << key << ": " << h().AssertTexts().front();
        env_.Leave();
        // Outlasts a give-up that was confirmed in the last steps and is still waiting for its 0.7
        // seconds.
        h().StepSeconds(1);
        EXPECT_EQ(engine::Director::shared().getRunningScene(), env_.place()) << key;
    }
}

}  // namespace
