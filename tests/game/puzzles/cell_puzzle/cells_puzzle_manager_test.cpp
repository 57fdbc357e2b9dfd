// The sliding tiles through the real frame on the demo story: the board is
// built when the play starts, tiles are dragged into the gap, the solved
// board is decided and the story goes on; retry and the shown answer.
#include "puzzles/cell_puzzle/cells_puzzle_manager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "controller/data_controller.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/scene/Sprite.h"
#include "model/static/abstract_static_data.h"
#include "model/user/user_action.h"
#include "puzzles/cell_puzzle/entity/cells_puzzle_cell.h"
#include "puzzles/cell_puzzle/layer/cells_puzzle_layer.h"
#include "game/puzzles/demo_puzzle_play.h"
#include "utils/random_util.h"
#include "views/puzzle_ui/layer/puzzle_type/puzzle_type_manager.h"

namespace {

// Every draw is "up": the gap climbs from the bottom-right corner to the top
// and stays (the scramble then ends on its pass limit), so the board is
// solved by sliding the two tiles above the corner back up.
class UpOnlyRandom {
public:
    UpOnlyRandom() {
        RandomUtil::SetSourceForTesting([] { return std::uint32_t{0}; });
    }
    ~UpOnlyRandom() { RandomUtil::SetSourceForTesting(nullptr); }
};

class CellsPuzzleManagerTest : public ::testing::Test {
protected:
    CellsPuzzleManager* Manager() const {
        return play_.Kind<CellsPuzzleManager>();
    }
    CellsPuzzleCell* TileAt(int position) const {
        auto* cell = engine::as<CellsPuzzleCell>(Manager()->cell_dic()->objectForKey(position));
        return cell && !cell->b_blank() ? cell : nullptr;
    }
    // A point of the tiles' batch node in design points.
    engine::Point WorldOf(const engine::Point& local) const {
        return Manager()->batch_node()->convertToWorldSpace(local);
    }
    // Drags the tile at the position by the offset and lets go; the slide
    // plays out.
    void DragTile(int position, const engine::Point& by) {
        CellsPuzzleCell* tile = TileAt(position);
        ASSERT_NE(tile, nullptr) << position;
        const engine::Point from = WorldOf(tile->getPosition());
        play_.Drag(from, from + by);
        play_.Wait(1);
    }

    UpOnlyRandom random_;
    testing_support::DemoPuzzlePlay play_;
};

TEST_F(CellsPuzzleManagerTest, BoardIsBuiltWhenThePlayStartsAndSolvedByDraggingTiles) {
    PuzzleRootLayer* frame = play_.Enter("a_11_shuffle");
    ASSERT_NE(frame, nullptr);
    CellsPuzzleManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    // Nothing under the information panel.
    EXPECT_EQ(manager->puzzle_layer(), nullptr);

    play_.Start();
    play_.Wait(1);
    ASSERT_NE(manager->puzzle_layer(), nullptr);
    EXPECT_EQ(manager->tiles().size(), 8u);
    EXPECT_EQ(manager->batch_node()->getChildrenCount(), 8u);
    EXPECT_EQ(play_.Played("block"), 8);  // every tile slid into the scramble
    EXPECT_EQ(manager->model().blank_position(), 2);
    EXPECT_FALSE(frame->is_solved());
    const float tile = manager->tile_size().height;

    // A tile that is not next to the gap takes no touch.
    DragTile(0, engine::Point(tile, 0));
    EXPECT_EQ(manager->model().blank_position(), 2);
    EXPECT_EQ(play_.Played("block"), 8);
    // A tap on a movable tile slides it back where it is.
    CellsPuzzleCell* below_gap = TileAt(5);
    const engine::Point home = below_gap->index_position();
    DragTile(5, engine::Point(0, 0));
    EXPECT_EQ(play_.Played("block"), 9);
    EXPECT_EQ(manager->model().blank_position(), 2);
    EXPECT_FLOAT_EQ(below_gap->getPositionY(), home.y);
    // Dragged less than halfway: back again.
    DragTile(5, engine::Point(0, tile * 0.3f));
    EXPECT_EQ(manager->model().blank_position(), 2);
    EXPECT_FLOAT_EQ(below_gap->getPositionY(), home.y);
    // Dragged more than a tile away from the gap: the drag is dropped.
    DragTile(5, engine::Point(0, -tile));
    EXPECT_EQ(manager->model().blank_position(), 2);

    DragTile(5, engine::Point(0, tile * 0.8f));
    EXPECT_EQ(manager->model().blank_position(), 5);
    EXPECT_EQ(below_gap->cur_position_num(), 2);
    EXPECT_FALSE(frame->is_solved());
    DragTile(8, engine::Point(0, tile));
    EXPECT_TRUE(manager->IsSuccess());
    EXPECT_TRUE(frame->is_solved());

    play_.DecideAndConfirm();
    EXPECT_FALSE(play_.InPuzzle());
    ASSERT_EQ(play_.env().returned().size(), 1u);
    EXPECT_STREQ(play_.env().returned()[0]->static_data()->system_key(), "a_11_after");
    EXPECT_TRUE(play_.puzzle("p_shuffle_1")->IsPlayed());
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(CellsPuzzleManagerTest, RetryScramblesANewBoardForAHalfStarAndTheAnswerSolvesIt) {
    PuzzleRootLayer* frame = play_.Enter("a_pz_st_tiles");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    play_.Wait(1);
    CellsPuzzleManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->tiles().size(), 15u);  // 4 x 4
    DragTile(manager->model().blank_position() + 4, engine::Point(0, manager->tile_size().height));
    EXPECT_EQ(manager->model().blank_position(), 7);

    const int score = frame->score();
    play_.RetryConfirmed();
    play_.Wait(1);
    EXPECT_EQ(frame->score(), score - 1);
    EXPECT_EQ(manager->tiles().size(), 15u);
    EXPECT_EQ(manager->batch_node()->getChildrenCount(), 15u);
    // The same walk again: the gap back at the top.
    EXPECT_EQ(manager->model().blank_position(), 3);

    frame->StartPuzzleComplete();
    play_.Wait(2);
    EXPECT_TRUE(manager->IsSuccess());
    EXPECT_TRUE(frame->is_solved());
    for (const auto& tile : manager->tiles()) {
        EXPECT_EQ(tile->cur_position_num(), tile->origin_position_num());
        EXPECT_FLOAT_EQ(tile->getPositionX(), tile->index_position_x());
        EXPECT_FLOAT_EQ(tile->getPositionY(), tile->index_position_y());
    }
    EXPECT_TRUE(play_.AssertTexts().empty());
}

TEST_F(CellsPuzzleManagerTest, BlankIndexOutsideTheBoardIsRefusedAndTheGapTakesTheLastPlace) {
    auto* args = play_.puzzle("p_shuffle_1")->GetArgs();
    args->setObject(engine::Integer::create(9), "blank_index");
    PuzzleRootLayer* frame = play_.Enter("a_11_shuffle");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    ASSERT_EQ(play_.AssertTexts().size(), 1u);
    EXPECT_NE(play_.AssertTexts()[0].find("puzzles/cell_puzzle/cells_puzzle_manager"), std::string::npos);
    CellsPuzzleManager* manager = Manager();
    EXPECT_EQ(manager->model().blank_origin(), 8);
    EXPECT_EQ(manager->tiles().size(), 8u);
    args->removeObjectForKey("blank_index");
}

TEST_F(CellsPuzzleManagerTest, MissingSizeLeavesTheBoardEmptyAndTheAnswerSolvesNothing) {
    auto* args = play_.puzzle("p_shuffle_1")->GetArgs();
    engine::RefPtr<engine::Ref> size(args->objectForKey("y_size"));
    args->removeObjectForKey("y_size");
    PuzzleRootLayer* frame = play_.Enter("a_11_shuffle");
    ASSERT_NE(frame, nullptr);
    play_.Start();
    EXPECT_EQ(play_.AssertTexts().size(), 1u);
    CellsPuzzleManager* manager = Manager();
    EXPECT_EQ(manager->puzzle_layer(), nullptr);
    EXPECT_TRUE(manager->tiles().empty());
    frame->StartPuzzleComplete();
    EXPECT_FALSE(frame->is_solved());
    args->setObject(size.get(), "y_size");
}

}  // namespace
