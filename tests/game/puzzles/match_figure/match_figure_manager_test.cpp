// The match figure through the real puzzle frame on the demo story's
// puzzle: pieces taken on their opaque pixels once the masks are built,
// turned by taps, dragged onto the house's goals (the two roof halves
// swapped), the solved report that freezes the figure, the last touched
// piece served first, the shown answer, a give-up before the masks arrive,
// and the success going back to the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "model/user/user_puzzle.h"
#include "puzzles/match_figure/entity/block_entity.h"
#include "puzzles/match_figure/manager/match_figure_manager.h"
#include "puzzles/match_figure/model/block_statement.h"
#include "puzzles/match_figure/view/match_figure_view.h"
#include "support/puzzle/GatedMaskBuilder.h"
#include "support/puzzle/PuzzleEnvironment.h"
#include "utils/textures/pm_alpha_map_cache.h"
#include "views/puzzle_ui/entity/popups/puzzle_result_popup.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

class MatchFigureManagerTest : public puzzle_testing::DemoPuzzleFrameTest {
protected:
    MatchFigureManager* Manager(PuzzleRootLayer* frame) const {
        return testing_support::PuzzleKindOf<MatchFigureManager>(frame);
    }
    // A point on the piece's opaque part (the triangles are opaque near
    // their right angle, at the picture's lower left), in world space.
    static engine::Point Grab(const BlockEntity* piece) {
        const engine::Size size = piece->getContentSize();
        return piece->convertToWorldSpace(engine::Point(size.width / 4, size.height / 4));
    }
    void Tap(const BlockEntity* piece) {
        h().Tap(Grab(piece));
        h().StepFrames(1);
    }
    void DragBy(const BlockEntity* piece, const engine::Point& offset) {
        const engine::Point from = Grab(piece);
        Drag(from, from + offset, 10);
    }
    // The board-space offset is the world one: the board is not scaled.
    void DragOntoGoal(MatchFigureManager* manager, int piece, int goal) {
        DragBy(manager->pieces()[piece].get(),
               manager->model().goal(goal)->point() - manager->model().statement(piece)->point());
    }
    static int Angle(MatchFigureManager* manager, int piece) {
        return manager->model().statement(piece)->rotated_angle();
    }
};

TEST_F(MatchFigureManagerTest, PiecesTurnedAndDraggedOntoTheHouseSolveAndTheStoryGoesOn) {
    PuzzleRootLayer* frame = env_.Enter(env_.Action("a_pz_ws_shapes"));
    ASSERT_NE(frame, nullptr);
    env_.WaitCover();
    env_.CloseInfo();
    WaitForMasks();
    MatchFigureManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->pieces().size(), 4u);
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
    for (const auto& piece : manager->pieces()) {
        ASSERT_NE(piece->alpha_map(), nullptr) << piece->frame_name();
        EXPECT_EQ(piece->getRotation(), static_cast<float>(piece->block_statement()->rotated_angle()));
    }

    // A tap on the transparent half of a triangle is nobody's.
    BlockEntity* roof = manager->pieces()[1].get();
    h().Tap(roof->convertToWorldSpace(engine::Point(70, 70)));
    h().StepFrames(1);
    EXPECT_EQ(Angle(manager, 1), 90);
    // A tap turns a quarter with its sound; a drag does not turn.
    Tap(roof);
    EXPECT_EQ(Angle(manager, 1), 180);
    EXPECT_EQ(roof->getRotation(), 180);
    EXPECT_EQ(env_.ui().Played("touch_object"), 1);
    const engine::Point roof_at = manager->model().statement(1)->point();
    DragBy(roof, engine::Point(30, 20));
    EXPECT_EQ(Angle(manager, 1), 180);
    EXPECT_EQ(manager->model().statement(1)->point(), roof_at + engine::Point(30, 20));
    EXPECT_EQ(roof->getPosition(), roof_at + engine::Point(30, 20));

    // A piece at an angle off the quarter turns still follows the touch.
    BlockEntity* body = manager->pieces()[0].get();
    body->block_statement()->set_rotated_angle(60);
    body->SyncWithStatement();
    const engine::Point body_at = body->getPosition();
    DragBy(body, engine::Point(-25, 40));
    EXPECT_EQ(body->getPosition(), body_at + engine::Point(-25, 40));
    Tap(body);
    EXPECT_EQ(Angle(manager, 0), 150);

    // The roof halves swapped: piece 1 (now 180) on goal 2 at 0, piece 2
    // (180) on goal 1 at 270; the step laid flat.
    Tap(roof);
    Tap(roof);
    EXPECT_EQ(Angle(manager, 1), 0);
    DragOntoGoal(manager, 1, 2);
    Tap(manager->pieces()[2].get());
    DragOntoGoal(manager, 2, 1);
    Tap(manager->pieces()[3].get());
    DragOntoGoal(manager, 3, 3);
    EXPECT_FALSE(frame->is_solved()) << "the body is still at 150";
    Tap(body);
    Tap(body);
    Tap(body);
    EXPECT_EQ(Angle(manager, 0), 60);
    body->block_statement()->set_rotated_angle(0);
    body->SyncWithStatement();
    DragOntoGoal(manager, 0, 0);
    EXPECT_TRUE(manager->is_completed());
    EXPECT_TRUE(frame->is_solved());
    EXPECT_TRUE(frame->buf_ani_sprite()->isVisible()) << "the correct effect plays";

    // Frozen: taps and drags are refused.
    const engine::Point body_home = body->getPosition();
    Tap(body);
    DragBy(body, engine::Point(80, 0));
    EXPECT_EQ(Angle(manager, 0), 0);
    EXPECT_EQ(body->getPosition(), body_home);

    env_.Tap(frame->decision_item());
    ASSERT_NE(frame->result_popup(), nullptr);
    EXPECT_TRUE(frame->result_popup()->success());
    env_.Tap(frame->result_popup()->close_btn());
    h().StepFrames(3);
    EXPECT_EQ(env_.PuzzleScene(), nullptr);
    EXPECT_TRUE(env_.Puzzle("p_figure_2")->is_cleared());
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(MatchFigureManagerTest, LastTouchedPieceIsOnTopAndServedFirst) {
    PuzzleRootLayer* frame = env_.Play("p_figure_2");
    WaitForMasks();
    MatchFigureManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    BlockEntity* body = manager->pieces()[0].get();
    BlockEntity* step = manager->pieces()[3].get();
    DragBy(body, engine::Point(0, 20));
    EXPECT_EQ(body->getZOrder(), manager->GetMaxZ());
    EXPECT_EQ(body->touch_priority(), BlockEntity::kTopTouchPriority);
    EXPECT_EQ(step->touch_priority(), BlockEntity::kTouchPriority);
    // The step laid over the body: where they overlap the step, touched
    // last, takes the tap and turns.
    DragBy(step, testing_support::Harness::WorldCentre(body) - testing_support::Harness::WorldCentre(step));
    EXPECT_EQ(step->touch_priority(), BlockEntity::kTopTouchPriority);
    EXPECT_EQ(body->touch_priority(), BlockEntity::kTouchPriority);
    EXPECT_GT(step->getZOrder(), body->getZOrder());
    h().Tap(testing_support::Harness::WorldCentre(body));
    h().StepFrames(1);
    EXPECT_EQ(Angle(manager, 3), 180);
    EXPECT_EQ(Angle(manager, 0), 0);
}

TEST_F(MatchFigureManagerTest, ShownAnswerLaysTheFigureAndFreezesIt) {
    env_.Puzzle("p_figure_2")->set_is_buy_solution(true, false);
    PuzzleRootLayer* frame = env_.Play("p_figure_2");
    WaitForMasks();
    MatchFigureManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    env_.Tap(frame->solution_item());
    EXPECT_TRUE(frame->is_solved());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(manager->pieces()[i]->getPosition(), manager->model().goal(i)->point()) << i;
        EXPECT_EQ(manager->pieces()[i]->getRotation(),
                  static_cast<float>(manager->model().goal(i)->rotated_angle_arr().front()));
    }
    Tap(manager->pieces()[3].get());
    EXPECT_EQ(Angle(manager, 3), 0);
    EXPECT_TRUE(h().AssertTexts().empty());
}

TEST_F(MatchFigureManagerTest, PiecesWaitForTheirMasksAndAQuickGiveUpIsCalledBackNever) {
    testing_support::GatedMaskBuilder* builder = testing_support::GatedMaskBuilder::Install();
    PuzzleRootLayer* frame = env_.Play("p_figure_2");
    MatchFigureManager* manager = Manager(frame);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 1u);
    // No mask yet: a tap neither turns nor a drag moves a piece.
    BlockEntity* body = manager->pieces()[0].get();
    Tap(body);
    DragBy(body, engine::Point(40, 40));
    EXPECT_EQ(Angle(manager, 0), 0);
    EXPECT_EQ(manager->model().statement(0)->point(), engine::Point(120, 150));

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
