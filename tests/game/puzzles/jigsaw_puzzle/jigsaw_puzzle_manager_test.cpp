// The jigsaw through the real puzzle frame on the demo story's puzzle:
// pieces taken only on their opaque pixels once the masks are built,
// dragged onto their places where they snap and stay, the solved report
// after the last one, the retry's fresh board, the shown answer, a give-up
// before the masks arrive, and the success going back to the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/jigsaw_puzzle/entity/jigsaw_puzzle_cell.h"
#include "puzzles/jigsaw_puzzle/layer/jigsaw_puzzle_layer.h"
#include "puzzles/jigsaw_puzzle/manager/jigsaw_puzzle_manager.h"
#include "support/puzzle/GatedMaskBuilder.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "utils/textures/pm_alpha_map_cache.h"
#include "views/popup/center_popup/center_pop_a_type.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class JigsawPuzzleManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    JigsawPuzzleManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<JigsawPuzzleManager>(frame);
    }
    // The piece's place centre in world space.
    static engine::Point PlaceInWorld(const JigsawPuzzleCell* cell) {
        const engine::Size size = cell->getContentSize();
        const engine::Point goal = cell->goal_position();
        return cell->getParent()->convertToWorldSpace(
            engine::Point(goal.x + size.width / 2, goal.y - size.height / 2));
    }
    void DragBy(const JigsawPuzzleCell* cell, const engine::Point& offset) {
        const engine::Point from = testing_support::Harness::WorldCentre(cell);
        Drag(from, from + offset, 8);
    }
    void DragToPlace(const JigsawPuzzleCell* cell, const engine::Point& miss = engine::Point()) {
        DragBy(cell, PlaceInWorld(cell) + miss - testing_support::Harness::WorldCentre(cell));
    }
    // The loose pieces from the one served first where they overlap: by
    // priority, and of equal priority the later registered (the higher
    // index) first.
    static std::vector<JigsawPuzzleCell*> TopFirst(JigsawPuzzleManager* manager) {
        std::vector<JigsawPuzzleCell*> cells;
        for (const auto& cell : manager->cells())
            if (!cell->on_goal()) cells.push_back(cell.get());
        std::stable_sort(cells.begin(), cells.end(), [](const JigsawPuzzleCell* a, const JigsawPuzzleCell* b) {
            if (a->touch_priority() != b->touch_priority()) return a->touch_priority() < b->touch_priority();
            return a->index() > b->index();
        });
        return cells;
    }
    // Every piece dragged onto its place, the one on top first.
    void Solve(JigsawPuzzleManager* manager) {
        for (JigsawPuzzleCell* cell : TopFirst(manager)) DragToPlace(cell);
    }
    CenterPopAType* Dialog(PuzzleRootLayer* frame) const {
        const auto& children = frame->popup_layer()->getChildren();
        return children.empty() ? nullptr : engine::as<CenterPopAType>(children.back());
    }
};

TEST_F(JigsawPuzzleManagerTest, PiecesDraggedOntoTheirPlacesSnapAndTheStoryGoesOn) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_pz_ws_jigsaw"));
    ASSERT_NE(frame, nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    WaitForMasks();
    JigsawPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->cells().size(), 6u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
    for (const auto& cell : manager->cells()) {
        ASSERT_NE(cell->alpha_map(), nullptr) << cell->frame_name();
        EXPECT_EQ(cell->getParent(), manager->node()->batch());
    }

    // The pieces are ellipses: a touch in a corner of the rectangle is not
    // the piece's.
    const std::vector<JigsawPuzzleCell*> order = TopFirst(manager);
    JigsawPuzzleCell* first = order.front();
    const engine::Point corner =
        first->convertToWorldSpace(engine::Point(2, first->getContentSize().height - 2));
    const engine::Point before = first->getPosition();
    h().Drag(corner, corner + engine::Point(0, 80), 8);
    h().StepFrames(1);
    EXPECT_EQ(first->getPosition(), before);

    // A drop just outside the tolerance stays loose, silently.
    DragToPlace(first, engine::Point(first->getContentSize().width * 0.15f, 0));
    EXPECT_FALSE(first->on_goal());
    EXPECT_EQ(env_.ui().Played("put_object"), 0);

    for (std::size_t i = 0; i < order.size(); ++i) {
        JigsawPuzzleCell* cell = order[i];
        DragToPlace(cell, engine::Point(3, -2));
        EXPECT_TRUE(cell->on_goal()) << cell->index();
        EXPECT_EQ(cell->getZOrder(), JigsawPuzzleCell::kOnGoalZOrder);
        EXPECT_EQ(frame->is_solved(), i + 1 == order.size()) << cell->index();
    }
    EXPECT_EQ(env_.ui().Played("put_object"), 6);

    // A snapped piece stays put.
    const engine::Point snapped = first->getPosition();
    DragBy(first, engine::Point(0, -150));
    EXPECT_EQ(first->getPosition(), snapped);
    EXPECT_TRUE(frame->is_solved());

    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_jigsaw_1")->is_cleared());
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(JigsawPuzzleManagerTest, OverlappingPiecesServeTheOneOnTopAndATouchLiftsIt) {
    PuzzleRootLayer* frame = env_.Play("p_jigsaw_1");
    WaitForMasks();
    JigsawPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    // Two pieces laid on one spot: the one that entered higher takes the
    // touch and comes up to the top.
    const std::vector<JigsawPuzzleCell*> order = TopFirst(manager);
    JigsawPuzzleCell* top = order.front();
    JigsawPuzzleCell* below = order.back();
    ASSERT_LT(top->touch_priority(), below->touch_priority());
    for (JigsawPuzzleCell* cell : {top, below}) {
        const engine::Size size = cell->getContentSize();
        const engine::Point spot(manager->GetMinX(size) + 200, manager->GetMaxY(size) - 50);
        manager->model().DragBy(cell->index(), spot - manager->model().piece(cell->index())->position);
        cell->SyncPosition();
    }
    const engine::Point top_at = top->getPosition(), below_at = below->getPosition();
    DragBy(top, engine::Point(60, -40));
    EXPECT_EQ(top->getPosition(), top_at + engine::Point(60, -40));
    EXPECT_EQ(below->getPosition(), below_at);
    EXPECT_EQ(top->getZOrder(), manager->GetMaxZ());
    EXPECT_GT(top->getZOrder(), below->getZOrder());
}

TEST_F(JigsawPuzzleManagerTest, RetryLaysAFreshBoardAndTheDecisionFailsOnIt) {
    PuzzleRootLayer* frame = env_.Play("p_jigsaw_1");
    WaitForMasks();
    JigsawPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    // Two pieces on their places, then the retry.
    for (JigsawPuzzleCell* cell : TopFirst(manager)) {
        DragToPlace(cell);
        if (TopFirst(manager).size() == 4) break;
    }
    ASSERT_EQ(TopFirst(manager).size(), 4u);
    const int score = frame->score();
    engine::RefPtr<JigsawPuzzleLayer> old_board(manager->node());
    const std::size_t board_children = frame->game_board()->getChildrenCount();

    env_.Tap(frame->retry_item());
    CenterPopAType* dialog = Dialog(frame);
    ASSERT_NE(dialog, nullptr);
    env_.Tap(dialog->yes_item());
    EXPECT_EQ(frame->score(), score) << "no penalty";
    ASSERT_NE(manager->node(), nullptr);
    EXPECT_NE(manager->node(), old_board.get());
    EXPECT_EQ(old_board->getParent(), nullptr) << "the old board is gone";
    EXPECT_EQ(frame->game_board()->getChildrenCount(), board_children);
    EXPECT_FALSE(frame->is_solved());
    ASSERT_EQ(manager->cells().size(), 6u);
    for (const auto& cell : manager->cells()) EXPECT_FALSE(cell->on_goal());
    // The masks come again; the fresh pieces play.
    WaitForMasks();
    Solve(manager);
    for (const auto& cell : manager->cells()) EXPECT_TRUE(cell->on_goal()) << cell->index();
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(JigsawPuzzleManagerTest, ShownAnswerPutsEveryPieceOnItsPlace) {
    env_.Puzzle("p_jigsaw_1")->set_is_buy_solution(true, false);
    PuzzleRootLayer* frame = env_.Play("p_jigsaw_1");
    WaitForMasks();
    JigsawPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    env_.Tap(frame->solution_item());
    EXPECT_TRUE(frame->is_solved());
    for (const auto& cell : manager->cells()) {
        const engine::Point at = testing_support::Harness::WorldCentre(cell.get());
        EXPECT_NEAR(at.x, PlaceInWorld(cell.get()).x, 0.01f);
        EXPECT_NEAR(at.y, PlaceInWorld(cell.get()).y, 0.01f);
    }
    EXPECT_EQ(env_.ui().Played("put_object"), 0) << "no sound for the shown answer";
}

TEST_F(JigsawPuzzleManagerTest, PiecesWaitForTheirMasksAndAQuickGiveUpIsCalledBackNever) {
    testing_support::GatedMaskBuilder* builder = testing_support::GatedMaskBuilder::Install();
    PuzzleRootLayer* frame = env_.Play("p_jigsaw_1");
    JigsawPuzzleManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 1u);
    // No mask yet: a piece takes no touch.
    JigsawPuzzleCell* cell = manager->cells()[0].get();
    EXPECT_EQ(cell->alpha_map(), nullptr);
    const engine::Point before = cell->getPosition();
    DragBy(cell, engine::Point(40, 40));
    EXPECT_EQ(cell->getPosition(), before);

    // Gone before the masks: its request goes with it.
    env_.Leave();
    h().StepFrames(2);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 0u);
    builder->Open();
    builder->WaitForFinished(std::chrono::milliseconds(200));
    h().StepFrames(3);
    EXPECT_TRUE(h().AssertTexts().empty());
}

}  // namespace
