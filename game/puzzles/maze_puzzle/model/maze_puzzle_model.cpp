/*
 * Turns a carved grid into cell sprites and then gives each its walls. The grid comes first
 * because it fixes the number of cells; the sprites follow in index order, so an array position is
 * also a grid index; the walls come last, as they are set on existing cells. MakeMaze returns
 * nothing, so initWithManager judges success by comparing the array's count with the grid's.
 */
#include "puzzles/maze_puzzle/model/maze_puzzle_model.h"

#include "puzzles/maze_puzzle/manager/maze_puzzle_manager.h"
#include "puzzles/maze_puzzle/node/maze_puzzle_cell.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/maze_puzzle/model/maze_puzzle_model";

}  // namespace

MazePuzzleModel::MazePuzzleModel() : cells_(engine::RefPtr<engine::Array>::adopt(new engine::Array)) {}

MazePuzzleModel::~MazePuzzleModel() {
    cells_.reset();
    manager_ = nullptr;
}

bool MazePuzzleModel::initWithManager(MazePuzzleManager* manager, const MazeGrid::RandomSource& random) {
    // Set before the maze is made, which reads both the size and the batch node from it.
    manager_ = manager;
    MakeMaze(random);
    return !grid_.empty() && cells_->count() == static_cast<std::size_t>(grid_.cell_count());
}

void MazePuzzleModel::MakeMaze(const MazeGrid::RandomSource& random) {
    cells_->removeAllObjects();
    // The manager's row is the width and its column the height: row 5 and column 3 make three
    // lines of five cells.
    if (!manager_ || !grid_.Generate(manager_->row(), manager_->column(), random)) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!LoadData()) {
        // A partly filled array is dropped whole, so the count no longer matches the grid's and
        // initWithManager returns false.
        cells_->removeAllObjects();
        return;
    }
    SetAllCellsWall();
}

bool MazePuzzleModel::LoadData() {
    const int count = grid_.cell_count();
    cells_->reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto cell = engine::RefPtr<MazePuzzleCell>::adopt(new MazePuzzleCell);
        // Without the cell art there is no board to show.
        if (!cell->initWithBatchNodeWithIndex(manager_->batch_node(), i)) return false;
        // Measured before the first CellPosition call, which multiplies by this size; while it is
        // zero, every centre would fall on the origin.
        if (i == 0) cell_size_ = cell->getContentSize();
        cell->set_coord(
            engine::Point(static_cast<float>(i % grid_.width()), static_cast<float>(i / grid_.width())));
        cell->setPosition(CellPosition(i));
        cells_->addObject(cell.get());
    }
    return true;
}

void MazePuzzleModel::SetAllCellsWall() {
    // Cells make their walls in the grid's order (each after its
    // descendants), so equal-z walls lie in the batch in that order, under
    // the cells the board adds after them.
    for (int index : grid_.wall_order()) {
        MazePuzzleCell* c = cell(index);
        if (!c) continue;
        const int walls = grid_.walls(index);
        c->Set_top_wall(walls & MazeGrid::kUp);
        c->Set_left_wall(walls & MazeGrid::kLeft);
        c->Set_right_wall(walls & MazeGrid::kRight);
        c->Set_bottom_wall(walls & MazeGrid::kDown);
    }
}

MazePuzzleCell* MazePuzzleModel::cell(int index) const {
    if (index < 0) return nullptr;
    return engine::as<MazePuzzleCell>(cells_->objectAtIndex(static_cast<std::size_t>(index)));
}

engine::Point MazePuzzleModel::CellPosition(int index) const {
    if (!grid_.IsCell(index)) return engine::Point();
    const int x = index % grid_.width();
    const int y = index / grid_.width();
    return engine::Point((static_cast<float>(x) + 0.5f) * cell_size_.width,
                         (static_cast<float>(grid_.height() - y - 1) + 0.5f) * cell_size_.height);
}
