// Cross buttons: the grid's presses and solved test, its parameters, retry,
// the shown answer, and a play of the demo panel through the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/touch_block/entity/touch_block_block.h"
#include "puzzles/touch_block/manager/touch_block_manager.h"
#include "puzzles/touch_block/model/touch_block_model.h"
#include "support/PlatformCapture.h"
#include "views/popup/center_popup/center_pop_a_type.h"

namespace {

constexpr char kPath[] = "puzzles/touch_block/model/touch_block_model";

// The result of Parse is dropped here, so this suits only data known to make a grid; refused data
// would come back as an empty one.
TouchBlockModel Grid(const std::string& json) {
    TouchBlockModel model;
    model.Parse(JsonParser::parseToDictionary(json.c_str()), kPath);
    return model;
}

// 4 x 4, all unlit.
const char kDark4x4[] =
    R"({"blocks": "{0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}", "blocks_width": 4, "blocks_height": 4,
        "asset_name": "p_cross_button_1"})";

// Indexes are collected in ascending order, so the expected lists must be sorted too.
std::vector<int> Lit(const TouchBlockModel& model) {
    std::vector<int> lit;
    for (int i = 0; i < model.block_count(); ++i)
        if (model.state(i)) lit.push_back(i);
    return lit;
}

// A press switches the button itself and its neighbours above, below, left and right, where they
// exist. Button 7 of a 4-wide grid is row 1, column 3: it reaches 3, 6 and 11, while 8 follows it
// by index but starts the next row.
TEST(TouchBlockModelTest, APressSwitchesItsCrossAndNothingWrapsAroundAnEdge) {
    const struct {
        int press;
        std::vector<int> lit;  // sorted
    } cases[] = {
        {0, {0, 1, 4}},             // top-left corner: three
        {3, {2, 3, 7}},             // top-right corner: no wrap to 4
        {15, {11, 14, 15}},         // bottom-right corner
        {1, {0, 1, 2, 5}},          // top edge: four
        {7, {3, 6, 7, 11}},         // right edge: no wrap to 8
        {8, {4, 8, 9, 12}},         // left edge: no wrap to 7
        {5, {1, 4, 5, 6, 9}},       // inner: five
        {-1, {}},                   // off the grid: nothing
        {16, {}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh dark grid, so what is lit afterwards is exactly what the press
        // switched.
        TouchBlockModel model = Grid(kDark4x4);
        model.Press(c.press);
        EXPECT_EQ(Lit(model), c.lit) << "press " << c.press;
    }
}

TEST(TouchBlockModelTest, PressingTwiceRestoresAndTheGridIsSolvedWhenAllAreUnlit) {
    TouchBlockModel model =
        Grid(R"({"blocks": "{1,0,0,0,0,1,0,0,0,0,1,1,0,0,1,0}", "blocks_width": 4, "blocks_height": 4,
                 "asset_name": "a"})");
    // This is a copy, so later presses cannot change what the grid is compared with.
    const std::vector<bool> start = model.states();
    EXPECT_FALSE(model.IsSolved());
    model.Press(6);
    EXPECT_NE(model.states(), start);
    model.Press(6);
    EXPECT_EQ(model.states(), start);
    // Lit at the start are 0, 5, 10, 11 and 14. Pressing 0 leaves 1, 4, 5, 10, 11, 14; pressing 5
    // leaves 6, 9, 10, 11, 14; those five are the cross of 10, so the last press clears the grid.
    for (int press : {0, 5, 10}) model.Press(press);
    EXPECT_TRUE(model.IsSolved());
    // Reset goes back to the parsed grid, which is unsolved, so ShowAnswer has real work to do
    // below.
    model.Reset();
    EXPECT_EQ(model.states(), start);
    model.ShowAnswer();
    EXPECT_TRUE(model.IsSolved());
    // A grid of one row: a 3-wide row, the middle press lights all three.
    TouchBlockModel row = Grid(R"({"blocks": "{0,0,0}", "blocks_width": 3, "blocks_height": 1, "asset_name": "a"})");
    row.Press(1);
    EXPECT_EQ(Lit(row), (std::vector<int>{0, 1, 2}));
}

TEST(TouchBlockModelTest, DataThatCannotMakeAGridIsTheFailedCheckAndAnEmptyGrid) {
    const struct {
        const char* json;
        bool parses;
        int count;
    } cases[] = {
        {R"({"blocks": "{1,0}", "blocks_width": 0, "blocks_height": 1, "asset_name": "a"})", false, 0},
        {R"({"blocks": "{1,0}", "blocks_width": -2, "blocks_height": 1, "asset_name": "a"})", false, 0},
        {R"({"blocks_width": 2, "blocks_height": 1, "asset_name": "a"})", false, 0},
        {R"({"blocks": 7, "blocks_width": 2, "blocks_height": 1, "asset_name": "a"})", false, 0},
        // Without pictures the grid still plays.
        {R"({"blocks": "{1,0}", "blocks_width": 2, "blocks_height": 1})", true, 2},
        // A list as well as a braced text.
        {R"({"blocks": [1, 0, 1], "blocks_width": 3, "blocks_height": 1, "asset_name": "a"})", true, 3},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the failed checks of one from counting for the next.
        testing_support::PlatformCapture capture;
        TouchBlockModel model;
        EXPECT_EQ(model.Parse(JsonParser::parseToDictionary(c.json), kPath), c.parses) << c.json;
        EXPECT_EQ(model.block_count(), c.count) << c.json;
        const bool named = std::string(c.json).find("asset_name") != std::string::npos;
        // Two things fail a check: data that makes no grid, and a missing asset_name, which still
        // lets Parse succeed.
        EXPECT_EQ(capture.assertTexts().empty(), c.parses && named) << c.json;
        // Presses on a refused grid do nothing.
        if (c.count == 0) {
            EXPECT_TRUE(model.Press(0).empty()) << c.json;
        }
    }
    testing_support::PlatformCapture capture;
    TouchBlockModel model;
    EXPECT_FALSE(model.Parse(nullptr, kPath));
    EXPECT_EQ(capture.assertTexts().size(), 1u);
    // An empty grid has no lit button and so counts as solved. Callers have to rely on the result
    // of Parse to tell a refused grid from a finished one.
    EXPECT_TRUE(model.IsSolved());
}

// x is column * button width + 90 and y is (height - row) * button height. Button 6 is row 1,
// column 2, so it stands at 2 * 126 + 90 = 342 and (4 - 1) * 126 = 378; the lowest row is at 126,
// not at 0.
TEST(TouchBlockModelTest, ButtonsStandInRowsCountedDownFromTheHeight) {
    TouchBlockModel model = Grid(kDark4x4);
    const engine::Size button(126, 126);
    EXPECT_EQ(model.ButtonPosition(0, button), engine::Point(90, 4 * 126));
    EXPECT_EQ(model.ButtonPosition(6, button), engine::Point(2 * 126 + 90, 3 * 126));
    EXPECT_EQ(model.ButtonPosition(15, button), engine::Point(3 * 126 + 90, 126));
}

using TouchBlockFrameTest = puzzle_testing::DemoPuzzleFrameTest;

TEST_F(TouchBlockFrameTest, PressesLightTheCrossRetryRestoresAndTheSolvedPanelSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_panel");
    ASSERT_NE(frame, nullptr);
    auto* panel = Kind<TouchBlockManager>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->block_count(), 16);
    const std::vector<bool> start = panel->model().states();
    EXPECT_FALSE(frame->is_solved());

    // A press on the corner: the three buttons of its cross switch, and
    // each shows its state.
    env_.Tap(panel->Block(3));
    // The panel starts with 0, 5, 10, 11 and 14 lit, and the press on 3 adds 2, 3 and 7.
    EXPECT_EQ(Lit(panel->model()), (std::vector<int>{0, 2, 3, 5, 7, 10, 11, 14}));
    // The state is held both in the model and in the drawn buttons, so a press has to update the
    // two together.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(panel->Block(i)->GetState(), panel->model().state(i)) << i;

    // A confirmed retry: the starting grid, a half star less.
    const int score = frame->score();
    env_.Tap(frame->retry_item());
    // The dialog just opened is the last child of the popup layer.
    auto* dialog = engine::as<CenterPopAType>(frame->popup_layer()->getChildren().back());
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(panel->model().states(), start);
    // Half a star is one point of the score.
    EXPECT_EQ(frame->score(), score - 1);

    // The same three presses as in the model test solve this panel. The frame must stay unsolved
    // until the last of them, and then report it with no further step.
    for (int button : {0, 5, 10}) {
        EXPECT_FALSE(frame->is_solved());
        env_.Tap(panel->Block(button));
    }
    EXPECT_TRUE(frame->is_solved());
    ExpectDecisionSucceeds("p_cross_button_1");
}

TEST_F(TouchBlockFrameTest, ShowAnswerTurnsEveryButtonOff) {
    Start("a_pz_ce_panel");
    auto* panel = Kind<TouchBlockManager>();
    ASSERT_NE(panel, nullptr);
    // The answer goes through the manager rather than straight to the model, so the drawn buttons
    // and the frame have to follow as well.
    panel->RunPuzzleComplete();
    EXPECT_TRUE(panel->model().IsSolved());
    for (int i = 0; i < panel->block_count(); ++i) EXPECT_FALSE(panel->Block(i)->GetState()) << i;
    EXPECT_TRUE(Frame()->is_solved());
}

}  // namespace
