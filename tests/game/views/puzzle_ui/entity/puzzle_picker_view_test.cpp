// The picture quiz: its pickers, the characters of its value range, the
// shown answer and the frame's verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/tutorial_static.h"
#include "model/user/user_puzzle.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/entity/puzzle_picker_view.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_a_type.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

// Matches whole strings, so an event text has to be given in full. The cast to int lets callers
// compare the result with plain signed literals.
int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

// Searches depth first and does not compare the root itself. A child's whole subtree is searched
// before its next sibling, so with duplicate tags the first in that order wins. A null root gives
// null.
engine::Node* FindTag(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* found = FindTag(child, tag)) return found;
    }
    return nullptr;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test has to come first: with a text shorter than the ending, the unsigned
    // subtraction would wrap and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class PictureQuizTest : public ::testing::Test {
protected:
    testing_support::Harness& h() { return env_.harness(); }
    // Besides opening the puzzle, this sets quiz_, which the picker helpers below read. A test has
    // to open its puzzle through here before it uses them.
    PuzzleRootLayer* Play(const char* key) {
        PuzzleRootLayer* frame = env_.Play(key);
        quiz_ = frame ? engine::as<PuzzleAType>(frame->type_view()) : nullptr;
        return frame;
    }
    PuzzlePickerView* pickers() const { return quiz_ ? quiz_->picker_view() : nullptr; }
    // Pickers count from 0 and each owns a block of kTagsPerPicker tags, so picker 2 starts at
    // kTagBase + 2 * kTagsPerPicker and part selects the arrow inside that block. Without a picker
    // view the search gets a null root and returns null.
    engine::Node* Arrow(int picker, int part) const {
        return FindTag(pickers(),
                       PuzzlePickerView::kTagBase + PuzzlePickerView::kTagsPerPicker * picker + part);
    }
    void TapUpper(int picker) { env_.Tap(Arrow(picker, PuzzlePickerView::kUpperPart)); }
    void TapLower(int picker) { env_.Tap(Arrow(picker, PuzzlePickerView::kLowerPart)); }
    // Reads the label straight from the view without a null check, so the picker view must exist.
    std::string Shown(int picker) const {
        return pickers()->labels()[static_cast<std::size_t>(picker)]->getString();
    }

    testing_support::PuzzleEnvironment env_;
    // Borrowed from the frame that Play opened last, not owned; it is null when there is no frame.
    PuzzleAType* quiz_ = nullptr;
};

TEST_F(PictureQuizTest, ArrowsSpinThroughTheCharactersAndWrap) {
    PuzzleRootLayer* frame = Play("p_quiz_d");
    ASSERT_NE(pickers(), nullptr);
    EXPECT_EQ(pickers()->picker_count(), 4);
    EXPECT_EQ(pickers()->characters().size(), 10u);
    EXPECT_EQ(Shown(0), "0");
    // Up from the first character wraps to the last; down from the last to
    // the first.
    TapUpper(0);
    EXPECT_EQ(Shown(0), "9");
    TapLower(0);
    EXPECT_EQ(Shown(0), "0");
    TapLower(1);
    TapLower(1);
    EXPECT_EQ(Shown(1), "2");
    // Picker 0 went to 9 and back to 0, picker 1 went down twice to 2, and the other two were not
    // touched. Those four taps are also the four clicks counted next.
    EXPECT_EQ(frame->user_answer(), "0200");
    EXPECT_EQ(Count(env_.ui().Effects(), "button_click2"), 4);
    EXPECT_FALSE(frame->is_solved());
    // The spelled answer is judged when the decision is pressed.
    for (int i = 0; i < 7; ++i) TapUpper(1);
    TapLower(2);
    TapLower(2);
    TapUpper(3);
    TapUpper(3);
    TapUpper(3);
    TapLower(0);
    // Picker 0 goes down from 0 to 1. Picker 1 goes up seven times from 2, through 1, 0, 9, 8, 7
    // and 6 to 5. Picker 2 goes down to 2, and picker 3 goes up through 9 and 8 to 7.
    EXPECT_EQ(frame->user_answer(), "1527");
    EXPECT_FALSE(frame->is_solved());
}

TEST_F(PictureQuizTest, RightAnswerWinsAtTheDecision) {
    PuzzleRootLayer* frame = Play("p_quiz_a");
    // This quiz runs through A to Z and then 0 to 9. One step down turns A into B; three steps up
    // from A wrap to 9, then 8, then 7.
    TapLower(0);
    TapUpper(1);
    TapUpper(1);
    TapUpper(1);
    EXPECT_EQ(frame->user_answer(), "B7");
    EXPECT_TRUE(frame->is_solved());
    // Outside a tutorial the quiz shows no effect before the decision.
    EXPECT_TRUE(frame->buf_ani_sprite()->isVisible());
    // The sprite is visible either way, so the count of running actions is what tells whether the
    // effect plays.
    EXPECT_EQ(frame->buf_ani_sprite()->numberOfRunningActions(), 0u);
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
}

TEST_F(PictureQuizTest, ShownAnswerSetsThePickersAndCountsAsSolved) {
    env_.Puzzle("p_quiz_a")->set_is_buy_solution(true, true);
    PuzzleRootLayer* frame = Play("p_quiz_a");
    EXPECT_EQ(pickers()->characters().size(), 36u);
    env_.Tap(frame->solution_item());
    // The values are indexes into the 36 characters: B is 1, and 7 is 26 letters plus 7, which is
    // 33.
    EXPECT_EQ(pickers()->values(), (std::vector<int>{1, 33}));
    EXPECT_EQ(Shown(0), "B");
    EXPECT_EQ(Shown(1), "7");
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(pickers()->completed());
    EXPECT_GT(frame->buf_ani_sprite()->numberOfRunningActions(), 0u);
    // After the answer the arrows only click.
    const int clicks = Count(env_.ui().Effects(), "button_click2");
    TapUpper(0);
    EXPECT_EQ(Shown(0), "B");
    // The tap still sounds here, unlike on pickers held by the tutorial, where the click is
    // missing too. The count is relative because earlier taps may have clicked already.
    EXPECT_EQ(Count(env_.ui().Effects(), "button_click2"), clicks + 1);
    env_.Tap(frame->decision_item());
    EXPECT_TRUE(frame->result_popup()->success());
}

TEST_F(PictureQuizTest, SolutionPictureReplacesTheQuizWhenThereIsOne) {
    h().AddPicture("quiz_thumb_p_quiz_a_solution.png", 100, 80);
    env_.Puzzle("p_quiz_a")->set_is_buy_solution(true, true);
    PuzzleRootLayer* frame = Play("p_quiz_a");
    env_.Tap(frame->solution_item());
    // Only the end of the path is compared, so the test does not depend on the folder the picture
    // is loaded from.
    EXPECT_TRUE(EndsWith(puzzle_ui::SpriteImage(quiz_->quiz_picture()), "quiz_thumb_p_quiz_a_solution.png"));
    EXPECT_EQ(quiz_->quiz_picture()->getAnchorPoint(), engine::Point(0, 0));
}

// The first characters spell the solution, but nothing has been spelled.
TEST_F(PictureQuizTest, DecisionBeforeAnyTapFails) {
    PuzzleRootLayer* frame = Play("p_quiz_z");
    EXPECT_EQ(Shown(0) + Shown(1), "00");
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_FALSE(frame->result_popup()->success());
}

TEST_F(PictureQuizTest, MalformedValueRangeIsRefused) {
    // The view gets a plain pointer to this frame, which is not put on stage. Declared first, the
    // frame is destroyed after the view.
    auto frame = engine::makeRef<PuzzleRootLayer>();
    PuzzlePickerView view(frame.get());
    // There are three outcomes: a usable range, a refused one with no characters and one failed
    // check, and the reversed "9-0", which is well formed and so gives no characters but no failed
    // check either.
    const struct {
        const char* range;
        std::size_t characters;
        bool refused;
    } cases[] = {{"0-9", 10, false}, {"A-Z0-9", 36, false}, {"a-c", 3, false}, {"9-0", 0, false},
                 {"-9", 0, true},    {"0-", 0, true},       {"09", 0, true},   {"-", 0, true},
                 {"", 0, true},      {nullptr, 0, true}};
    for (const auto& c : cases) {
        h().capture().clear();
        // One view takes all the ranges in turn, so this also shows that each call replaces the
        // earlier characters: "a-c" gives 3 right after a range of 36.
        view.MakeInputArray(c.range);
        EXPECT_EQ(view.characters().size(), c.characters) << (c.range ? c.range : "(none)");
        EXPECT_EQ(h().AssertTexts().size(), c.refused ? 1u : 0u) << (c.range ? c.range : "(none)");
    }
    view.MakeInputArray("A-C");
    EXPECT_EQ(view.characters(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(view.AsciiToPickerIndex('C'), 2);
    // A character outside the range gives -1, so a caller has to test the result before using it
    // as an index.
    EXPECT_EQ(view.AsciiToPickerIndex('D'), -1);
}

TEST_F(PictureQuizTest, QuizWithAMalformedRangeTakesTapsWithoutHarm) {
    // The failed check is raised while the puzzle opens, so the capture has to be emptied before
    // Play for the count of one to hold.
    h().capture().clear();
    PuzzleRootLayer* frame = Play("p_quiz_bad");
    ASSERT_NE(pickers(), nullptr);
    EXPECT_EQ(h().AssertTexts().size(), 1u);
    EXPECT_TRUE(pickers()->characters().empty());
    TapUpper(0);
    TapLower(1);
    // With no characters there is no index to wrap to, so a spin has to leave the label and the
    // answer empty.
    EXPECT_EQ(Shown(0), "");
    EXPECT_EQ(frame->user_answer(), "");
    env_.Puzzle("p_quiz_bad")->set_is_buy_solution(true, true);
    env_.Tap(frame->solution_item());
    EXPECT_FALSE(frame->is_solved());
}

// In the tutorial the quiz shows its effect as soon as it is right, and the
// pickers then wait for the decision.
TEST_F(PictureQuizTest, TutorialShowsTheRightAnswerAndHoldsThePickers) {
    PuzzleRootLayer* frame = Play("p_quiz_a");
    auto* step = engine::as<TutorialStatic>(
        env_.data()->model()->FindStaticDataBySystemKey("tutorials", "tu_p_confirm"));
    TutorialController::SharedController()->StartTutorial(step);
    TapLower(0);
    // The first picker is right but the second still shows A, so the hold must not start before
    // the whole answer is spelled.
    EXPECT_FALSE(frame->block_picker_touch());
    TapUpper(1);
    TapUpper(1);
    TapUpper(1);
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(frame->block_picker_touch());
    EXPECT_GT(frame->buf_ani_sprite()->numberOfRunningActions(), 0u);
    const int clicks = Count(env_.ui().Effects(), "button_click2");
    // Unheld, this step up would turn the 7 into a 6.
    TapUpper(1);
    EXPECT_EQ(Shown(1), "7");
    EXPECT_EQ(Count(env_.ui().Effects(), "button_click2"), clicks);
    env_.Tap(frame->decision_item());
    EXPECT_TRUE(env_.data()->IsCompletedTutorial("tu_p_confirm"));
}

}  // namespace
