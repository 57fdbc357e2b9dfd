// Sequence memory: the show's timing on a virtual clock, the judgement of
// the taps, random sequences, parameters, the lamps' layout, and the demo
// bells through the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/seq_dup_memory/entity/seq_dup_memory_block.h"
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"
#include "puzzles/seq_dup_memory/model/seq_dup_memory_model.h"
#include "support/PlatformCapture.h"
#include "views/popup/center_popup/center_pop_a_type.h"

namespace {

constexpr char kPath[] = "puzzles/seq_dup_memory/model/seq_dup_memory_model";

// Parsing already draws a random sequence, so a test that needs a known one sets it afterwards.
SeqDupMemoryModel Lamps(const std::string& json) {
    SeqDupMemoryModel model;
    EXPECT_TRUE(model.Parse(JsonParser::parseToDictionary(json.c_str()), kPath)) << json;
    return model;
}

// Four columns by two rows make eight lamps, numbered 0 to 7, and a sequence of four.
const char kFourByTwo[] = R"({"solution_index_num": 4, "x_num": 4, "y_num": 2, "x_margin": 5,
                              "y_floor_margin": 50, "asset_name": "p_dup_memory_1"})";

// Lamp 6 comes twice in the sequence, so a repeat must blink again in its own step. The clock
// moves only through Advance, which makes the timing independent of real time.
TEST(SeqDupMemoryModelTest, LampsBlinkEveryStepAndTapsOpenAfterTheShow) {
    SeqDupMemoryModel model = Lamps(kFourByTwo);
    model.set_solution_list({6, 2, 6, 0});
    model.StartQuestion();
    EXPECT_FALSE(model.Tap(6));
    std::vector<std::pair<double, int>> blinks;
    double opened = -1;
    // One frame at 60 per second.
    const double frame = 1.0 / 60;
    // Seven seconds in all, two more than the show needs, so that an extra blink or a second
    // opening would be seen.
    for (int i = 1; i <= 7 * 60; ++i) {
        // Each call reports just what happened within that frame: the lamps that blinked and
        // whether taps opened.
        const SeqDupMemoryModel::Tick tick = model.Advance(frame);
        for (int lamp : tick.blinks) blinks.push_back({i * frame, lamp});
        if (tick.opened) {
            EXPECT_LT(opened, 0) << "opened twice";
            opened = i * frame;
        }
        // Until the frame that reports the opening, taps must stay closed, also in the pause after
        // the last blink.
        if (opened < 0) {
            EXPECT_FALSE(model.touch_enable()) << i;
        }
    }
    // Stops here on a wrong count, since the loop below indexes four entries.
    ASSERT_EQ(blinks.size(), 4u);
    // Blink k comes at (k + 1) x 0.85 seconds, so the first lamp waits one full step. A step is 51
    // frames; adding up fractions of a second can fall just short and slip into the next frame,
    // hence the tolerance of one frame.
    const double expected[] = {0.85, 1.7, 2.55, 3.4};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(blinks[k].first, expected[k], frame) << k;
        EXPECT_EQ(blinks[k].second, model.solution_list()[k]) << k;
    }
    // 6 x 0.85 = 5.1, cut to 5.
    EXPECT_NEAR(opened, 5.0, frame);
    EXPECT_TRUE(model.touch_enable());
    // Two steps more than the sequence is long, cut to whole seconds: for one lamp 3 x 0.85 = 2.55
    // gives 2.
    EXPECT_EQ(SeqDupMemoryModel::OpenSeconds(4), 5);
    EXPECT_EQ(SeqDupMemoryModel::OpenSeconds(1), 2);
}

// The tapped list is compared with the whole sequence, so order and length both count. Lamp 8 does
// not exist on this board and is not recorded, which leaves 1, 3: one short.
TEST(SeqDupMemoryModelTest, TapsSolveOnlyWhenTheyAreExactlyTheSequence) {
    const struct {
        std::vector<int> taps;
        bool solved;
    } cases[] = {
        {{1, 3, 1}, true},      // a repeated lamp tapped in both places
        {{1, 3}, false},        // too few
        {{1, 3, 1, 1}, false},  // too many: a wrong tap cannot be taken back
        {{3, 1, 1}, false},     // wrong order
        {{1, 1, 3}, false},
        {{1, 3, 8}, false},     // no such lamp: not taken, still one short
    };
    for (const auto& c : cases) {
        SeqDupMemoryModel model = Lamps(kFourByTwo);
        // Three entries although the data asks for four: the judgement follows the list that is
        // set, not the length in the data.
        model.set_solution_list({1, 3, 1});
        // Opens the taps by hand, so that no show has to run first.
        model.set_touch_enable(true);
        for (int tap : c.taps) model.Tap(tap);
        EXPECT_EQ(model.solved(), c.solved) << c.taps.size();
        EXPECT_EQ(model.block_state(c.taps[0]), SeqDupMemoryModel::kTapped);
        // A clearing starts the attempt again.
        model.ClearAllBlockState();
        EXPECT_TRUE(model.tapped_list().empty());
        EXPECT_EQ(model.block_state(c.taps[0]), SeqDupMemoryModel::kIdle);
        // The sequence is still there after the clearing, so an empty list of taps must not pass
        // for a solution.
        EXPECT_FALSE(model.solved());
    }
    SeqDupMemoryModel model = Lamps(kFourByTwo);
    // Solves without a single tap, and while taps are closed.
    model.ShowAnswer();
    EXPECT_TRUE(model.solved());
    EXPECT_FALSE(model.touch_enable());
}

TEST(SeqDupMemoryModelTest, EverySequenceHasItsLengthAndOnlyLampsOfTheBoard) {
    SeqDupMemoryModel model = Lamps(kFourByTwo);
    // If all lamps are equally likely, a sequence has no repeat in 8 x 7 x 6 x 5 = 1680 of 4096
    // cases, about 0.41. For 500 sequences in a row to have none is practically impossible, so
    // this random test does not fail by chance.
    bool repeated = false;
    for (int draw = 0; draw < 500; ++draw) {
        model.MakeSolutionList();
        const std::vector<int>& list = model.solution_list();
        ASSERT_EQ(list.size(), 4u);
        for (int lamp : list) ASSERT_TRUE(lamp >= 0 && lamp < 8) << lamp;
        // Compares each entry with the later ones; once a repeat is found, the flag stays set for
        // all further draws.
        for (std::size_t i = 0; i < list.size(); ++i)
            for (std::size_t j = i + 1; j < list.size(); ++j) repeated = repeated || list[i] == list[j];
    }
    // Repeats are allowed (and over 500 draws of 4 from 8 they come).
    EXPECT_TRUE(repeated);
    // A one-lamp board: every entry is that lamp.
    SeqDupMemoryModel one = Lamps(R"({"solution_index_num": 3, "x_num": 1, "y_num": 1, "asset_name": "a"})");
    // This list was drawn by the parse itself, as MakeSolutionList was not called.
    EXPECT_EQ(one.solution_list(), (std::vector<int>{0, 0, 0}));
}

// No columns, negative rows, a negative length and missing counts each raise exactly one failed
// check and leave the model empty but still callable.
TEST(SeqDupMemoryModelTest, DataThatCannotMakeABoardIsTheFailedCheckAndNoLamps) {
    const char* cases[] = {
        R"({"solution_index_num": 4, "x_num": 0, "y_num": 2, "asset_name": "a"})",
        R"({"solution_index_num": 4, "x_num": 3, "y_num": -2, "asset_name": "a"})",
        R"({"solution_index_num": -1, "x_num": 3, "y_num": 2, "asset_name": "a"})",
        R"({"solution_index_num": 4, "asset_name": "a"})",
    };
    for (const char* json : cases) {
        testing_support::PlatformCapture capture;
        SeqDupMemoryModel model;
        EXPECT_FALSE(model.Parse(JsonParser::parseToDictionary(json), kPath)) << json;
        EXPECT_EQ(capture.assertTexts().size(), 1u) << json;
        EXPECT_EQ(model.block_num(), 0) << json;
        EXPECT_TRUE(model.solution_list().empty()) << json;
        // A draw with no lamps to choose from has to leave the list empty, whatever length was
        // asked for.
        model.MakeSolutionList();
        EXPECT_TRUE(model.solution_list().empty()) << json;
        // With taps opened, the refusal below can come only from the missing lamp and not from
        // closed taps.
        model.set_touch_enable(true);
        EXPECT_FALSE(model.Tap(0)) << json;
    }
}

TEST(SeqDupMemoryModelTest, LampsStandInRowsFromTheBottomWithDoubledMargins) {
    // Column is index % 4 and row is index / 4, counted from the bottom: index 5 is column 1, row
    // 1. Its x is 2 x 110 - 20 = 200 and its y is 100 + 200 = 300.
    SeqDupMemoryModel model = Lamps(kFourByTwo);
    EXPECT_EQ(model.x_margin(), 10);
    EXPECT_EQ(model.y_floor_margin(), 100);
    EXPECT_EQ(model.block_num(), 8);
    const engine::Size background(500, 600);
    // Column pitch 500 / 5 + 10 = 110, row pitch 600 / 3 = 200; shifted
    // left by (4 - 2) x 10.
    EXPECT_EQ(model.LampPosition(0, background), engine::Point(110 - 20, 100));
    // Index 5: the upper row, the second column from the left.
    EXPECT_EQ(model.LampPosition(5, background), engine::Point(220 - 20, 300));
    EXPECT_EQ(model.LampPosition(3, background), engine::Point(440 - 20, 100));
}

using SeqDupMemoryFrameTest = puzzle_testing::DemoPuzzleFrameTest;

// The index is the lamp number used in the model's sequence, so entries of solution_list can be
// passed straight in.
SeqDupMemoryBlock* Bell(SeqDupMemoryManager* bells, int index) {
    return engine::as<SeqDupMemoryBlock>(bells->block_arr()->objectAtIndex(static_cast<std::size_t>(index)));
}

TEST_F(SeqDupMemoryFrameTest, TheShownSequenceTappedBackSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bells");
    ASSERT_NE(frame, nullptr);
    auto* bells = Kind<SeqDupMemoryManager>();
    ASSERT_NE(bells, nullptr);
    // The sequence is random, so the test reads it from the model instead of expecting fixed
    // bells.
    const std::vector<int> sequence = bells->model().solution_list();
    ASSERT_EQ(sequence.size(), 4u);
    // During the show taps do nothing and the frame's controls are off.
    h().StepSeconds(1);
    env_.Tap(Bell(bells, sequence[0]));
    EXPECT_TRUE(bells->model().tapped_list().empty());
    EXPECT_FALSE(frame->hint_item()->isEnabled());
    // Makes 5.5 seconds together with the first one, past the 5 at which taps open for four bells.
    h().StepSeconds(4.5);
    EXPECT_TRUE(bells->touch_enable());
    EXPECT_TRUE(frame->hint_item()->isEnabled());

    // The check before each tap shows that the puzzle is not solved early, not even with three of
    // four right.
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        EXPECT_FALSE(frame->is_solved()) << k;
        env_.Tap(Bell(bells, sequence[k]));
    }
    EXPECT_EQ(bells->model().tapped_list(), sequence);
    EXPECT_TRUE(frame->is_solved());
    // Self-judged: the effect shows at once.
    EXPECT_TRUE(frame->buf_ani_sprite()->isVisible());
    ExpectDecisionSucceeds("p_dup_memory_1");
}

TEST_F(SeqDupMemoryFrameTest, AFailedDecisionShowsANewSequenceAndShowAnswerSolves) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bells");
    auto* bells = Kind<SeqDupMemoryManager>();
    ASSERT_NE(bells, nullptr);
    // Lets the show finish first, as a tap during it would not be recorded.
    h().StepSeconds(5.5);
    const std::vector<int> sequence = bells->model().solution_list();
    // The next bell is a wrong first tap whatever was drawn, and the modulo keeps it on the board:
    // with eight bells, 7 would give 0.
    env_.Tap(Bell(bells, (sequence[0] + 1) % bells->block_num()));
    EXPECT_FALSE(frame->is_solved());
    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_FALSE(frame->result_popup()->success());
    // On a failed result this button starts the puzzle again, as the checks below show.
    env_.Tap(frame->result_popup()->share_btn_sprite());
    // The restart: taps cleared and closed while the new sequence shows.
    EXPECT_TRUE(bells->model().tapped_list().empty());
    EXPECT_FALSE(bells->touch_enable());
    EXPECT_TRUE(bells->model().showing());
    // Only the length is compared, since a new random sequence may happen to equal the old one.
    EXPECT_EQ(bells->model().solution_list().size(), 4u);

    // Called while the new sequence is still showing, so the answer must work in the middle of a
    // show and leave taps closed.
    bells->RunPuzzleComplete();
    EXPECT_FALSE(bells->touch_enable());
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(SeqDupMemoryFrameTest, AConfirmedRetryShowsANewSequenceAtNoCost) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bells");
    auto* bells = Kind<SeqDupMemoryManager>();
    ASSERT_NE(bells, nullptr);
    h().StepSeconds(5.5);
    // Gives the retry something to clear: one recorded tap and one bell that is no longer idle.
    env_.Tap(Bell(bells, bells->model().solution_list()[0]));
    EXPECT_EQ(bells->model().tapped_list().size(), 1u);
    // Kept to show that a confirmed retry costs nothing.
    const int score = frame->score();
    env_.Tap(frame->retry_item());
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(frame->score(), score);
    EXPECT_TRUE(bells->model().tapped_list().empty());
    EXPECT_TRUE(bells->model().showing());
    EXPECT_FALSE(bells->touch_enable());
    for (int i = 0; i < bells->block_num(); ++i)
        EXPECT_EQ(bells->model().block_state(i), SeqDupMemoryModel::kIdle) << i;
    // Taps open again only if the retry restarted the show's clock and let it run to its end.
    h().StepSeconds(5.5);
    EXPECT_TRUE(bells->touch_enable());
}

}  // namespace
