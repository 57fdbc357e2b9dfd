// The clue picture quiz through the real frame on the demo story: the board
// is up from the start but answers react only once the play runs; a choice
// is reported without the correct effect and judged by the decision.
#include "puzzles/clock_puzzle/manager/clock_puzzle_manager.h"

#include <gtest/gtest.h>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/clock_puzzle/layer/clock_puzzle_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class ClockPuzzleManagerTest : public ::testing::Test {
protected:
    ClockPuzzleManager* Manager() const {
        return play_.Kind<ClockPuzzleManager>();
    }
    ClockPuzzleLayer* Layer() const { return Manager()->layer(); }
    bool MarkedOn(int tag) const {
        engine::Sprite* mark = Layer()->highlight_mark();
        engine::MenuItem* answer = Layer()->GetAnswerNode(tag);
        return mark->isVisible() && answer && mark->getPositionX() == answer->getPositionX();
    }

    testing_support::DemoPuzzlePlay play_;
};

TEST_F(ClockPuzzleManagerTest, ChoiceIsMarkedReportedQuietlyAndJudgedByTheDecision) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_clock");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_NE(Layer(), nullptr);
    EXPECT_EQ(Layer()->clue_container()->getChildrenCount(), 3u);
    for (int tag = 1; tag <= 4; ++tag) {
        EXPECT_NE(Layer()->GetAnswerNode(tag), nullptr) << tag;
        EXPECT_NE(Layer()->GetBalloonNode(tag), nullptr) << tag;
    }
    EXPECT_FALSE(Layer()->highlight_mark()->isVisible());
    // Before the play: no sound, no mark, no report; the shown answer too.
    Layer()->OnAnswerTouched(Layer()->GetAnswerNode(2));
    frame->StartPuzzleComplete();
    EXPECT_EQ(play_.Played("touch_object"), 0);
    EXPECT_FALSE(Layer()->highlight_mark()->isVisible());
    EXPECT_FALSE(frame->is_solved());

    play_.Start();
    // A balloon chooses the answer under it.
    play_.Tap(Layer()->GetBalloonNode(3));
    EXPECT_TRUE(MarkedOn(3));
    EXPECT_EQ(play_.Played("touch_object"), 1);
    EXPECT_FALSE(frame->is_solved());
    play_.Tap(Layer()->GetAnswerNode(2));
    EXPECT_TRUE(MarkedOn(2));
    EXPECT_TRUE(frame->is_solved());
    // No correct effect: the controls stay on and the effect is hidden.
    EXPECT_TRUE(frame->hint_item()->isEnabled());
    EXPECT_FALSE(frame->buf_ani_sprite()->isVisible());
    // The last choice is the one judged.
    play_.Tap(Layer()->GetAnswerNode(4));
    EXPECT_FALSE(frame->is_solved());
    const int score = frame->score();
    play_.DecideAndConfirm();
    EXPECT_TRUE(play_.InPuzzle());
    EXPECT_EQ(frame->score(), score - 1);

    play_.Tap(Layer()->GetBalloonNode(2));
    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    EXPECT_TRUE(play_.puzzle("p_clock_1")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(ClockPuzzleManagerTest, ShownAnswerMarksTheRightAnswerAsATapWould) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_clock");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    frame->StartPuzzleComplete();
    EXPECT_TRUE(MarkedOn(2));
    EXPECT_EQ(play_.Played("touch_object"), 1);
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(ClockPuzzleManagerTest, RightTagOutsideTheAnswersIsReported) {
    play_.puzzle("p_clock_1")->GetArgs()->setObject(engine::Integer::create(7), "solutions");
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_clock");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(play_.AssertTexts().size(), 1u);
    play_.Start();
    frame->StartPuzzleComplete();
    EXPECT_FALSE(Layer()->highlight_mark()->isVisible());
    EXPECT_FALSE(frame->is_solved());
}

}  // namespace
