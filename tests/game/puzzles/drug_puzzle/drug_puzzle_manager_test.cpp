// The drug regions puzzle of the demo story through the real frame: strokes
// by touch on the board, the solved report, the shown answer and the way
// back to the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/director/Director.h"
#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/drug_puzzle/entity/drug_puzzle_line.h"
#include "puzzles/drug_puzzle/manager/drug_puzzle_manager.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_node.h"
#include "puzzles/drug_puzzle/node/drug_puzzle_touch_node.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "views/base/layer/base_scene.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

using Corner = std::pair<int, int>;

// The borders of the demo puzzle's answer regions, as strokes from corner
// to corner.
const std::pair<Corner, Corner> kAnswerStrokes[] = {
    {{2, 0}, {2, 1}}, {{1, 1}, {1, 2}}, {{2, 1}, {2, 2}}, {{3, 1}, {3, 2}}, {{2, 2}, {2, 3}},
    {{0, 2}, {1, 2}}, {{1, 1}, {2, 1}}, {{2, 1}, {3, 1}}, {{3, 2}, {4, 2}},
};

class DrugPuzzleManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    // Into the puzzle from its story action, past the cover and the panel.
    PuzzleRootLayer* Start(const char* action = "a_pz_st_drug") {
        return DemoPuzzleFrameTest::Start(action);
    }
    DrugPuzzleManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<DrugPuzzleManager>(frame);
    }
    // A corner of the board in world design points.
    engine::Point At(DrugPuzzleManager* manager, Corner corner) const {
        DrugPuzzleModel* model = manager->model();
        return manager->node()->touch_node()->convertToWorldSpace(
            model->GetTouchPointPositionByCoord(DrugPuzzleCoord(corner.first, corner.second)));
    }
    void Stroke(DrugPuzzleManager* manager, const std::vector<Corner>& corners) {
        h().TouchBegan(At(manager, corners.front()));
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const engine::Point from = At(manager, corners[i - 1]);
            const engine::Point to = At(manager, corners[i]);
            for (int step = 1; step <= 4; ++step)
                h().TouchMoved(from + (to - from) * (static_cast<float>(step) / 4));
        }
        h().TouchEnded(At(manager, corners.back()));
        h().StepFrames(1);
    }
    // Every committed line is on show in the batch, and nothing else is.
    void ExpectLinesShown(DrugPuzzleManager* manager) {
        DrugPuzzleNode* node = manager->node();
        EXPECT_EQ(node->line_count(), manager->model()->lines().size());
        for (const auto& [edge, line] : manager->model()->lines()) {
            DrugPuzzleLine* sprite = node->GetLineByLineCoord(edge);
            ASSERT_NE(sprite, nullptr) << edge.Key();
            EXPECT_EQ(sprite->getParent(), node->batch()) << edge.Key();
            EXPECT_TRUE(sprite->isVisible()) << edge.Key();
        }
    }
};

TEST_F(DrugPuzzleManagerTest, DividedByTouchAndSolvedBackToTheStory) {
    PuzzleRootLayer* frame = Start();
    DrugPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->model()->cells().size(), 12u);
    EXPECT_EQ(manager->node()->getParent(), frame->game_board());

    // Strokes from the board's corners are not taken.
    Stroke(manager, {{0, 0}, {1, 0}});
    EXPECT_TRUE(manager->model()->lines().empty());

    // One edge drawn and erased back and forth in a stroke, ending drawn.
    Stroke(manager, {{2, 0}, {2, 1}, {2, 0}, {2, 1}});
    EXPECT_TRUE(manager->model()->HasLine(DrugPuzzleCoord(4, 1)));
    ExpectLinesShown(manager);
    EXPECT_FALSE(frame->is_solved());

    for (const auto& [from, to] : kAnswerStrokes)
        if (!(from == Corner(2, 0)))
            Stroke(manager, {from, to});
    EXPECT_EQ(manager->model()->lines().size(), 9u);
    ExpectLinesShown(manager);
    EXPECT_TRUE(frame->is_solved());
    const std::vector<std::string> effects = env_.ui().Effects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "touch_object"), effects.end());

    // Erasing one line unsolves it; drawing it again solves it.
    Stroke(manager, {{3, 2}, {4, 2}});
    EXPECT_FALSE(frame->is_solved());
    Stroke(manager, {{3, 2}, {4, 2}});
    ASSERT_TRUE(frame->is_solved());

    env_.DecideAndReturnToStory("p_drug_1");
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(DrugPuzzleManagerTest, ShownAnswerReplacesTheLinesAndSolves) {
    PuzzleRootLayer* frame = Start();
    DrugPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    // A line of the player's that no answer border has.
    Stroke(manager, {{1, 0}, {1, 1}});
    ASSERT_EQ(manager->model()->lines().size(), 1u);

    frame->StartPuzzleComplete();
    h().StepFrames(1);
    EXPECT_EQ(manager->model()->lines().size(), 9u);
    EXPECT_FALSE(manager->model()->HasLine(DrugPuzzleCoord(2, 1)));
    ExpectLinesShown(manager);
    EXPECT_TRUE(frame->is_solved());
}

TEST_F(DrugPuzzleManagerTest, EveryDemoBoardIsSolvedByItsAnswer) {
    for (const char* action : {"a_pz_st_drug", "a_pz_st_drug2"}) {
        PuzzleRootLayer* frame = Start(action);
        DrugPuzzleManager* manager = Manager(frame);
        ASSERT_NE(manager, nullptr) << action;
        EXPECT_FALSE(manager->model()->cells().empty()) << action;
        frame->StartPuzzleComplete();
        h().StepFrames(1);
        EXPECT_TRUE(frame->is_solved()) << action;
        env_.Leave();
    }
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

// Showing an answer the puzzle does not hold is no solution.
TEST_F(DrugPuzzleManagerTest, ShownAnswerWithoutAnAnswerDoesNotSolve) {
    env_.Puzzle("p_drug_1")->GetArgs()->removeObjectForKey("answers");
    PuzzleRootLayer* frame = Start();
    DrugPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    frame->StartPuzzleComplete();
    h().StepFrames(1);
    EXPECT_TRUE(manager->model()->lines().empty());
    EXPECT_FALSE(frame->is_solved());
}

}  // namespace
