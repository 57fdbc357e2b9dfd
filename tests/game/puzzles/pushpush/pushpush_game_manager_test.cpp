// Box pushing through the real frame on the demo story's record: steps by
// the pad, the solved report made once when it changes, undo and the
// shown answer waiting for a running push, the confirmed retry, and
// success back to the story.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/component/game_pad/game_pad.h"
#include "puzzles/component/game_pad/game_pad_button.h"
#include "puzzles/pushpush/entity/pushpush_game_entity.h"
#include "puzzles/pushpush/layer/pushpush_play_layer.h"
#include "puzzles/pushpush/manager/pushpush_game_manager.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

using Coord = PushpushStage::Coord;

// Drives the real puzzle frame with touches on its pad and buttons, then checks both the stage's
// data and the sprites that show it. A test changes the record through Args or UseCorridor first
// and calls Play after that, since Play builds the board from the record. Play keeps the frame in
// frame_ and hands back the manager that the other helpers take. Steps and undos are animated, so
// tests advance the clock before they look at sprites or at the solved state.
class PushpushGameManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    engine::Dictionary* Args() { return env_.Puzzle("p_pushpush_1")->GetArgs(); }
    // A corridor: the player, a box, a free cell and a goal.
    void UseCorridor() {
        // Read as rows of six, the middle one is #po0*#: the player at {1,1}, the box at {2,1}, a
        // free cell at {3,1} and the goal at {4,1}. Two pushes to the right solve it. The sizes
        // have to match the text, 6 x 3 = 18 characters.
        Args()->setObject(engine::String::create("#######po0*#######"), "stage");
        Args()->setObject(engine::Integer::create(6), "x_size");
        Args()->setObject(engine::Integer::create(3), "y_size");
    }
    PushpushGameManager* Play() {
        frame_ = env_.Play("p_pushpush_1");
        return testing_support::PuzzleKindOf<PushpushGameManager>(frame_);
    }
    // The pad's button held for a frame: one step starts.
    void Hold(PushpushGameManager* push, game_pad::tagButton button) {
        // The touch ends after a single frame, well before the step's animation does, so the held
        // button cannot start a second step.
        const engine::Point at = h().WorldCentre(push->game_pad()->button(button));
        h().TouchBegan(at);
        h().StepFrames(1);
        h().TouchEnded(at);
    }
    Coord Where(PushpushGameManager* push, int id) { return push->stage().entity(id).coord; }
    // The id is the index into entities(), which also works for entity() and entity_sprite(). With
    // several boxes the first one is returned, with none -1.
    int Box(PushpushGameManager* push) {
        for (std::size_t i = 0; i < push->stage().entities().size(); ++i)
            if (push->stage().entities()[i].type == PushpushStage::kBox) return static_cast<int>(i);
        return -1;
    }
    // Every sprite stands on its entity's cell.
    void ExpectSpritesOnTheirCells(PushpushGameManager* push) {
        for (std::size_t i = 0; i < push->stage().entities().size(); ++i) {
            PushpushGameEntity* sprite = push->entity_sprite(static_cast<int>(i));
            // An entity without a sprite is passed over; only those that have one are compared.
            if (!sprite) continue;
            engine::Point at;
            push->GeneratePositionFromCoord(&at, push->stage().entities()[i].coord);
            EXPECT_EQ(sprite->getPosition(), at) << "entity " << i;
        }
    }

    PuzzleRootLayer* frame_ = nullptr;
};

// Walks the corridor to its end: a blocked step, a push to {3,1}, a push onto the goal at {4,1},
// then the decision and the way back to the story.
TEST_F(PushpushGameManagerTest, PadPushesTheBoxOntoTheGoalAndTheDecisionSucceeds) {
    UseCorridor();
    PushpushGameManager* push = Play();
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(push->is_running());
    ASSERT_EQ(frame_->game_pad(), push->game_pad());
    Hold(push, game_pad::kLeft);
    h().StepSeconds(0.4);
    EXPECT_EQ(push->move_count(), 0) << "a wall";
    Hold(push, game_pad::kRight);
    EXPECT_TRUE(push->is_moved());
    h().StepSeconds(0.4);
    // The box went from {2,1} to {3,1}, one cell short of the goal, so the frame must not count
    // the board as solved yet.
    EXPECT_EQ(Where(push, Box(push)), (Coord{3, 1}));
    EXPECT_FALSE(frame_->is_solved());
    Hold(push, game_pad::kRight);
    // Not solved while the push runs.
    EXPECT_FALSE(frame_->is_solved());
    h().StepSeconds(0.4);
    ASSERT_TRUE(frame_->is_solved());
    ExpectSpritesOnTheirCells(push);

    // Reported once: the frame's effect plays on instead of starting anew
    // every frame.
    std::set<std::pair<float, float>> shown;
    // An effect restarted in each frame would keep showing the same piece of its texture. More
    // than one distinct origin within 60 frames shows that it moves on.
    for (int i = 0; i < 60; ++i) {
        h().StepFrames(1);
        const engine::Rect& rect = frame_->buf_ani_sprite()->getTextureRect();
        shown.insert({rect.origin.x, rect.origin.y});
    }
    EXPECT_GT(shown.size(), 1u);

    env_.Tap(frame_->decision_item());
    ASSERT_NE(frame_->result_popup(), nullptr);
    EXPECT_TRUE(frame_->result_popup()->success());
    env_.Tap(frame_->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.Frame(), nullptr);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

// The stage's data changes as soon as a push starts, while its sprites are still on their way. An
// undo or an answer carried out at that moment would move sprites that are already moving, so both
// are held back until the push ends.
TEST_F(PushpushGameManagerTest, UndoAndTheAnswerWaitForARunningPush) {
    UseCorridor();
    PushpushGameManager* push = Play();
    ASSERT_NE(push, nullptr);
    const int box = Box(push);
    Hold(push, game_pad::kRight);
    ASSERT_TRUE(push->is_moved());
    env_.Tap(frame_->undo_item());
    EXPECT_EQ(Where(push, box), (Coord{3, 1})) << "the undo waits for the push";
    // Long enough for two animations in a row, the rest of the push and then the undo that waited
    // for it.
    h().StepSeconds(0.8);
    EXPECT_EQ(push->move_count(), 0);
    EXPECT_EQ(Where(push, box), (Coord{2, 1}));
    EXPECT_EQ(Where(push, push->stage().player()), (Coord{1, 1}));
    ExpectSpritesOnTheirCells(push);
    // The move count is already 0 here, so this undo must leave the player at {1,1}.
    env_.Tap(frame_->undo_item());
    h().StepSeconds(0.4);
    EXPECT_EQ(Where(push, push->stage().player()), (Coord{1, 1})) << "no undo past the start";

    Hold(push, game_pad::kRight);
    ASSERT_TRUE(push->is_moved());
    // Asked for in the middle of the push to {3,1}. Once that ends, the answer takes the box on to
    // the corridor's one goal at {4,1}.
    push->RunPuzzleComplete();
    h().StepSeconds(0.8);
    EXPECT_EQ(Where(push, box), (Coord{4, 1}));
    EXPECT_TRUE(frame_->is_solved());
    ExpectSpritesOnTheirCells(push);
}

TEST_F(PushpushGameManagerTest, RetryRestoresTheStageForHalfAStar) {
    PushpushGameManager* push = Play();
    ASSERT_NE(push, nullptr);
    // The demo stage: the player walks right from its corner.
    const Coord start = Where(push, push->stage().player());
    Hold(push, game_pad::kRight);
    h().StepSeconds(0.4);
    // The player has to have left its start, or finding it there after the retry would prove
    // nothing.
    ASSERT_NE(Where(push, push->stage().player()), start);
    const int score = frame_->score();
    env_.Tap(frame_->retry_item());
    // The retry only opens a dialog, which is the newest child of the popup layer; the stage is
    // reset after its yes item is tapped.
    auto* dialog = engine::as<CenterPopAType>(frame_->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    h().StepFrames(2);
    EXPECT_EQ(frame_->score(), score - 1);
    EXPECT_EQ(Where(push, push->stage().player()), start);
    EXPECT_EQ(push->stage().undo_count(), 0u);
    // The old play layer must be gone from the game board, not lie beneath the new one.
    EXPECT_EQ(h().FindAllByType<PushpushPlayLayer>(frame_->game_board()).size(), 1u);
    // The frame must hold the pad that the manager uses now. With a pad from before the retry, the
    // steps below would not reach the new board.
    EXPECT_EQ(frame_->game_pad(), push->game_pad());
    Hold(push, game_pad::kRight);
    h().StepSeconds(0.4);
    EXPECT_NE(Where(push, push->stage().player()), start) << "the new pad steps";
}

// This text has no player, so the stage refuses to load, yet the manager is still made. The pad,
// the shown answer and undo must then all cope with a stage that holds nothing, and the board must
// not count as solved.
TEST_F(PushpushGameManagerTest, RefusedStageShowsAnEmptyBoard) {
    Args()->setObject(engine::String::create("#o*#"), "stage");
    PushpushGameManager* push = Play();
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(h().AssertTexts().empty());
    EXPECT_FALSE(push->stage().loaded());
    Hold(push, game_pad::kRight);
    push->RunPuzzleComplete();
    env_.Tap(frame_->undo_item());
    h().StepSeconds(0.4);
    EXPECT_FALSE(frame_->is_solved());
}

}  // namespace
