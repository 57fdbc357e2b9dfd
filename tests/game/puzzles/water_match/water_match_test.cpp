// Pour water: pouring, the hand's lift and put-back, the solved test, the
// shown answer, refused parameters, the beakers' pictures and hit test, and
// the demo beakers through the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "puzzles/water_match/entity/water_drawing_sprite.h"
#include "puzzles/water_match/layer/water_match_layer.h"
#include "puzzles/water_match/manager/water_match_manager.h"
#include "puzzles/water_match/model/water_match_model.h"
#include "support/PlatformCapture.h"

namespace {

// Handed to both Parse and ShowAnswer as their path argument. The frame tests further down load
// their board through the frame and do not use it.
constexpr char kPath[] = "puzzles/water_match/model/water_match_model";

using Tap = WaterMatchModel::TapResult;

// Builds a board from JSON text. The check is an EXPECT because gtest's ASSERT macros return
// without a value and cannot be used in a function that returns one, so after a failed parse the
// test still goes on with the model it gets.
WaterMatchModel Beakers(const std::string& json) {
    WaterMatchModel model;
    EXPECT_TRUE(model.Parse(JsonParser::parseToDictionary(json.c_str()), kPath)) << json;
    return model;
}

// Copies the water amounts out in beaker order, so one comparison covers the whole board and also
// catches a beaker that should not have changed.
std::vector<int> Remains(const WaterMatchModel& model) {
    std::vector<int> remains;
    for (const auto& beaker : model.beakers()) remains.push_back(beaker.remain);
    return remains;
}

// 80, 50 and 30; the halves of 40 in the first two.
const char kThree[] = R"({"names": ["big", "middle", "small"], "fulls": [80, 50, 30], "remains": [80, 0, 0],
                          "answer_index": [0, 1], "answer_remain": [40, 40]})";

// The amount moved is the smaller of the source's water and the target's free room. With 7 in the
// source and 3 of 5 in the target, the room is 2, so 2 flow and both end at 5. A pour that would
// move nothing returns false and leaves both amounts as they were.
TEST(WaterMatchModelTest, WaterFlowsUntilTheSourceIsEmptyOrTheTargetFull) {
    const struct {
        std::vector<int> remains;  // source, target
        std::vector<int> fulls;
        bool pours;
        std::vector<int> after;
    } cases[] = {
        {{7, 3}, {9, 5}, true, {5, 5}},    // what does not fit stays in the source
        {{4, 1}, {9, 5}, true, {0, 5}},    // exactly fills
        {{2, 1}, {9, 5}, true, {0, 3}},    // all of it flows
        {{0, 1}, {9, 5}, false, {0, 1}},   // an empty source
        {{7, 5}, {9, 5}, false, {7, 5}},   // a full target
    };
    for (const auto& c : cases) {
        // Both answer lists are present but empty, which Parse accepts; a missing list is refused,
        // as the bad data test below shows.
        WaterMatchModel model = Beakers(R"({"names": [1, 2], "fulls": [)" + std::to_string(c.fulls[0]) + "," +
                                        std::to_string(c.fulls[1]) + R"(], "remains": [)" +
                                        std::to_string(c.remains[0]) + "," + std::to_string(c.remains[1]) +
                                        R"(], "answer_index": [], "answer_remain": []})");
        EXPECT_EQ(model.Pour(0, 1), c.pours) << c.remains[0] << " into " << c.remains[1];
        EXPECT_EQ(Remains(model), c.after) << c.remains[0] << " into " << c.remains[1];
    }
    WaterMatchModel model = Beakers(kThree);
    // A beaker into itself, a target past the end, a source below zero and a source past the end.
    // The same model serves all four, so a single refused pour that moved water would also fail
    // the rounds after it.
    for (const auto& pour : {std::pair<int, int>{0, 0}, {0, 3}, {-1, 1}, {3, 0}}) {
        EXPECT_FALSE(model.Pour(pour.first, pour.second)) << pour.first << " " << pour.second;
        EXPECT_EQ(Remains(model), (std::vector<int>{80, 0, 0}));
    }
}

TEST(WaterMatchModelTest, TheHandLiftsPutsBackPoursAndKeepsARefusedSource) {
    WaterMatchModel model = Beakers(kThree);
    EXPECT_EQ(model.Tap(5), Tap::kNone);
    EXPECT_FALSE(model.selected());
    EXPECT_EQ(model.Tap(1), Tap::kLifted);
    // The empty beaker cannot pour: it stays lifted.
    EXPECT_EQ(model.Tap(2), Tap::kRefused);
    EXPECT_TRUE(model.selected());
    EXPECT_EQ(model.selected_index(), 1);
    // The second tap on the lifted beaker empties the hand. The pours below rely on that: with
    // beaker 1 still lifted, their first tap would be taken as a pour target and not as a lift.
    EXPECT_EQ(model.Tap(1), Tap::kPutBack);
    EXPECT_FALSE(model.selected());

    // 80/50/30 into halves of 40 in seven pours; solved only at the end.
    const int pours[][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}, {2, 0}};
    // The amounts run 80,0,0 then 30,50,0 then 30,20,30 then 60,20,0 then 60,0,20 then 10,50,20
    // then 10,40,30 and at last 40,40,0. The order matters, since each pour depends on what the
    // one before left over. Before the last pour the second beaker already holds its 40, which
    // must not count as solved while the first holds 10.
    for (const auto& pour : pours) {
        EXPECT_FALSE(model.IsCorrect());
        EXPECT_EQ(model.Tap(pour[0]), Tap::kLifted);
        EXPECT_EQ(model.Tap(pour[1]), Tap::kPoured);
        EXPECT_FALSE(model.selected());
    }
    EXPECT_EQ(Remains(model), (std::vector<int>{40, 40, 0}));
    EXPECT_TRUE(model.IsCorrect());
    // Pouring only moves water, so the total is still the 80 the board started with.
    EXPECT_EQ(model.total_water(), 80);
}

// The answered beakers get their amounts first, and the rest of the total goes into the others by
// index, each up to its capacity. In the first board 40 and 40 use up all 80, so the third beaker
// ends empty.
TEST(WaterMatchModelTest, TheShownAnswerFillsTheOtherBeakersInOrderWithWhatIsLeft) {
    const struct {
        const char* json;
        std::vector<int> after;
    } cases[] = {
        {kThree, {40, 40, 0}},
        // 100 in all: 30 answered, the 70 left fills 50 then 20 of 40.
        {R"({"names": [1, 2, 3, 4], "fulls": [50, 50, 40, 30], "remains": [50, 50, 0, 0],
             "answer_index": [3], "answer_remain": [30]})",
         {50, 20, 0, 30}},
    };
    for (const auto& c : cases) {
        WaterMatchModel model = Beakers(c.json);
        ASSERT_TRUE(model.ShowAnswer(kPath));
        EXPECT_EQ(Remains(model), c.after) << c.json;
        EXPECT_TRUE(model.IsCorrect()) << c.json;
    }
    // Answers asking for more water than there is: refused, nothing changes.
    testing_support::PlatformCapture capture;
    // Each answer fits its own beaker, so Parse takes this board. Only ShowAnswer finds that 20
    // and 20 need 40 while there are 10, and it has to find out before it writes any amount, or
    // the first beaker would be left changed.
    WaterMatchModel model = Beakers(R"({"names": [1, 2], "fulls": [50, 50], "remains": [10, 0],
                                        "answer_index": [0, 1], "answer_remain": [20, 20]})");
    EXPECT_FALSE(model.ShowAnswer(kPath));
    EXPECT_EQ(capture.assertTexts().size(), 1u);
    EXPECT_EQ(Remains(model), (std::vector<int>{10, 0}));
}

TEST(WaterMatchModelTest, DataThatCannotMakeAFairBoardIsTheFailedCheckAndNoBeakers) {
    const char* cases[] = {
        // A zero capacity (the water's height divides by it).
        R"({"names": [1, 2], "fulls": [50, 0], "remains": [10, 0], "answer_index": [0], "answer_remain": [5]})",
        // A negative leftover and more water than the beaker holds.
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [-10, 0], "answer_index": [0], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [60, 0], "answer_index": [0], "answer_remain": [5]})",
        // Answers naming a missing beaker (no sprite has that tag), negative
        // or too large for it.
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_index": [2], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_index": [-1], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_index": [1], "answer_remain": [31]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_index": [1], "answer_remain": [-1]})",
        // Lists shorter than the names, or missing.
        R"({"names": [1, 2], "fulls": [50], "remains": [50, 0], "answer_index": [0], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50], "answer_index": [0], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_index": [0, 1], "answer_remain": [5]})",
        R"({"fulls": [50, 30], "remains": [50, 0], "answer_index": [0], "answer_remain": [5]})",
        R"({"names": [1, 2], "fulls": [50, 30], "remains": [50, 0], "answer_remain": [5]})",
    };
    for (const char* json : cases) {
        // A new capture for each case keeps the count below to that case's own report.
        testing_support::PlatformCapture capture;
        WaterMatchModel model;
        EXPECT_FALSE(model.Parse(JsonParser::parseToDictionary(json), kPath)) << json;
        EXPECT_EQ(capture.assertTexts().size(), 1u) << json;
        // A refused board must still answer calls: it has no beakers, does not count as solved
        // although nothing is left to compare, and ignores taps.
        EXPECT_EQ(model.beaker_count(), 0u) << json;
        EXPECT_FALSE(model.IsCorrect()) << json;
        EXPECT_EQ(model.Tap(0), Tap::kNone) << json;
    }
}

// The widths 150, 120 and 100 and two gaps of 40 take 450 of the 609, which leaves 79.5 on each
// side. Each next left edge adds the previous width and a gap, giving 79.5, 269.5 and 429.5. An
// empty row gives an empty list.
TEST(WaterMatchModelTest, TheRowIsCentredWithFortyBetweenBeakers) {
    EXPECT_EQ(WaterMatchModel::RowLefts({150, 120, 100}, 609),
              (std::vector<float>{(609 - 450) / 2.0f, (609 - 450) / 2.0f + 190, (609 - 450) / 2.0f + 350}));
    EXPECT_TRUE(WaterMatchModel::RowLefts({}, 609).empty());
}

using WaterMatchFrameTest = puzzle_testing::DemoPuzzleFrameTest;

// The key decides whether there is a picture at all and the capacity decides which one. Capacity
// 60 has none even with a good key, and 80 has none under a third key; both leave the name empty.
TEST_F(WaterMatchFrameTest, PicturesGoByCapacityAndOnlyForTheTwoBeakerKeys) {
    const struct {
        int full;
        const char* key;
        const char* image;
    } cases[] = {
        {80, "p_beaker_1", "beaker_beaker01.png"}, {70, "p_beaker_2", "beaker_beaker01.png"},
        {50, "p_beaker_1", "beaker_beaker02.png"}, {40, "p_beaker_1", "beaker_beaker02.png"},
        {30, "p_beaker_2", "beaker_beaker03.png"}, {60, "p_beaker_1", ""},
        {80, "p_beaker_3", ""},
    };
    for (const auto& c : cases) {
        WaterDrawingSprite* beaker = WaterDrawingSprite::create();
        beaker->InitWith(0, c.full, c.key);
        EXPECT_EQ(beaker->beaker_image(), c.image) << c.full << " " << c.key;
    }
}

TEST_F(WaterMatchFrameTest, BeakersAreHitWhereTheyAreDrawnAndTheSplitSucceeds) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bottles");
    ASSERT_NE(frame, nullptr);
    auto* manager = Kind<WaterMatchManager>();
    ASSERT_NE(manager, nullptr);
    WaterMatchLayer* layer = manager->layer();
    // The loops and taps below ask for beakers 0 to 2, so the test stops here if the board has any
    // other number.
    ASSERT_EQ(layer->model().beaker_count(), 3u);

    // However far the board sits from the screen's origin (the frame lays
    // it out by the screen's height), a beaker is hit where it is drawn.
    engine::Node* board = frame->game_board();
    const engine::Point home = board->getPosition();
    for (float shift : {0.0f, -120.0f, 200.0f}) {
        // Each shift is taken from the saved home position, so the shifts do not add up.
        board->setPosition(home + engine::Point(0, shift));
        for (int i = 0; i < 3; ++i) {
            const engine::Size size = layer->Beaker(i)->getContentSize();
            // The centre is converted through the sprite's parents and so moves with the board. A
            // hit test that left out the board's position would miss at the shifted places.
            const engine::Point centre =
                layer->Beaker(i)->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
            EXPECT_EQ(layer->BeakerAt(centre), i) << "shift " << shift << " beaker " << i;
        }
        // A point near the board's corner lies on no beaker and must give -1, not the nearest one.
        EXPECT_EQ(layer->BeakerAt(board->convertToWorldSpace(engine::Point(5, 5))), -1) << shift;
    }
    // The board stays 120 below its home for the rest of the test, so the taps are also tried away
    // from the usual layout.
    board->setPosition(home + engine::Point(0, -120));

    // A lift, a put-back, then the seven pours by taps.
    const float y = layer->Beaker(1)->getPositionY();
    env_.Tap(layer->Beaker(1));
    EXPECT_TRUE(layer->model().selected());
    // The lifted sprite rises by half its own height, measured from the position saved before the
    // tap, and the put-back must return it exactly there.
    EXPECT_FLOAT_EQ(layer->Beaker(1)->getPositionY(), y + layer->Beaker(1)->getContentSize().height / 2);
    env_.Tap(layer->Beaker(1));
    EXPECT_FALSE(layer->model().selected());
    EXPECT_FLOAT_EQ(layer->Beaker(1)->getPositionY(), y);

    const int pours[][2] = {{0, 1}, {1, 2}, {2, 0}, {1, 2}, {0, 1}, {1, 2}, {2, 0}};
    // The same seven pours as in the model test, now as taps on the sprites. One frame is stepped
    // after each pour before the next round reads whether the frame counts as solved.
    for (const auto& pour : pours) {
        EXPECT_FALSE(frame->is_solved());
        env_.Tap(layer->Beaker(pour[0]));
        env_.Tap(layer->Beaker(pour[1]));
        h().StepFrames(1);
    }
    EXPECT_EQ(layer->Beaker(0)->remain_water(), 40);
    EXPECT_EQ(layer->Beaker(1)->remain_water(), 40);
    EXPECT_EQ(layer->Beaker(2)->remain_water(), 0);
    // An empty beaker hides its bottom water sprite as well as reporting zero.
    EXPECT_FALSE(layer->Beaker(2)->water_bottom()->isVisible());
    EXPECT_TRUE(frame->is_solved());
    ExpectDecisionSucceeds("p_beaker_1");
}

TEST_F(WaterMatchFrameTest, ShowAnswerSplitsTheWaterAndReportsSolved) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bottles");
    auto* manager = Kind<WaterMatchManager>();
    ASSERT_NE(manager, nullptr);
    manager->RunPuzzleComplete();
    // The amounts are read from the sprites, so the answer has to reach the drawn beakers and not
    // just the model.
    EXPECT_EQ(manager->layer()->Beaker(0)->remain_water(), 40);
    EXPECT_EQ(manager->layer()->Beaker(1)->remain_water(), 40);
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(WaterMatchFrameTest, RetryAndUndoOnlyClick) {
    PuzzleRootLayer* frame = Start("a_pz_ce_bottles");
    auto* manager = Kind<WaterMatchManager>();
    ASSERT_NE(manager, nullptr);
    WaterMatchLayer* layer = manager->layer();
    env_.Tap(layer->Beaker(0));
    env_.Tap(layer->Beaker(1));
    h().StepFrames(1);
    // Taken after the pour, so that any difference at the end can only come from the retry and
    // undo calls or the frame stepped after them.
    const std::size_t popups = frame->popup_layer()->getChildren().size();
    const int score = frame->score();
    manager->RunRetry();
    manager->RunUndo();
    h().StepFrames(1);
    // The one pour filled the middle beaker with 50 of the 80 and left 30. Retry does not bring
    // the 80 back and undo does not reverse the pour.
    EXPECT_EQ(Remains(layer->model()), (std::vector<int>{30, 50, 0}));
    EXPECT_EQ(layer->Beaker(0)->remain_water(), 30);
    EXPECT_EQ(frame->popup_layer()->getChildren().size(), popups);
    EXPECT_EQ(frame->score(), score);
}

}  // namespace
