// The demo puzzles of these kinds with a parameter that would index outside
// an array or divide by zero: the failed check, an empty board, and taps
// and the shown answer on it do not crash.
#include <gtest/gtest.h>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

using BadParametersTest = puzzle_testing::DemoPuzzleFrameTest;

TEST_F(BadParametersTest, EachKindShowsTheFailedCheckAndAnEmptyBoard) {
    const struct {
        const char* action;
        const char* puzzle;
        const char* key;
        const char* value;  // JSON
    } cases[] = {
        {"a_pz_ce_panel", "p_cross_button_1", "blocks_width", "0"},
        {"a_pz_ce_bottles", "p_beaker_1", "fulls", "[80, 0, 30]"},
        {"a_pz_ce_bottles", "p_beaker_1", "remains", "[80, -5, 0]"},
        {"a_pz_ce_bottles", "p_beaker_1", "answer_index", "[0, 7]"},
        {"a_pz_ce_shelf", "p_start_button_1", "x_size", "0"},
        {"a_pz_ce_shelf", "p_start_button_1", "obj_touch", "[1, 1]"},
        {"a_pz_ce_keys", "p_key_1", "img_num", "0"},
        {"a_pz_ce_keys", "p_key_1", "pos_x", "\"{50}\""},
        {"a_pz_ce_bells", "p_dup_memory_1", "x_num", "0"},
    };
    for (const auto& c : cases) {
        engine::Dictionary* args = env_.Puzzle(c.puzzle)->GetArgs();
        ASSERT_NE(args, nullptr) << c.puzzle;
        engine::RefPtr<engine::Ref> kept(args->objectForKey(c.key));
        engine::Dictionary* bad = JsonParser::parseToDictionary((std::string("{\"v\": ") + c.value + "}").c_str());
        ASSERT_NE(bad, nullptr) << c.value;
        args->setObject(bad->objectForKey("v"), c.key);
        h().capture().clear();

        PuzzleRootLayer* frame = Start(c.action);
        ASSERT_NE(frame, nullptr) << c.puzzle << " " << c.key;
        EXPECT_FALSE(h().AssertTexts().empty()) << c.puzzle << " " << c.key;
        // Taps over the board and the shown answer find nothing to break.
        h().Tap(testing_support::Harness::WorldCentre(frame->game_board()));
        h().StepSeconds(6);
        h().Tap(testing_support::Harness::WorldCentre(frame->game_board()));
        frame->type_view()->puzzle_manager()->RunPuzzleComplete();
        h().StepFrames(2);
        env_.Leave();
        args->setObject(kept.get(), c.key);
    }
}

}  // namespace
