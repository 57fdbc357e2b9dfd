#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/maze_puzzle/model/maze_grid.h"

class MazePuzzleCell;
class MazePuzzleManager;

// One maze on the board: the grid carved at once (MazeGrid), its cell
// sprites in index order and their wall sprites in the manager's batch
// node. A new model is made for every maze (the first and each retry).
class MazePuzzleModel : public engine::Ref {
public:
    MazePuzzleModel();
    ~MazePuzzleModel() override;

    // Keeps the manager (not retained) and makes the maze of its size:
    // cells, carving, walls. False when there is no maze to make (no size
    // or no cell art); the model is then empty.
    bool initWithManager(MazePuzzleManager* manager,
                         const MazeGrid::RandomSource& random = MazeGrid::SystemRandom());
    void MakeMaze(const MazeGrid::RandomSource& random);

    const MazeGrid& grid() const { return grid_; }
    // Every cell, in index order (not yet on the board: the board adds
    // them).
    engine::Array* cells() const { return cells_.get(); }
    MazePuzzleCell* cell(int index) const;
    // The cell's size, that of the first cell.
    const engine::Size& cell_size() const { return cell_size_; }
    // The centre of the cell in the batch node's space: line 0 on top, the
    // grid spanning 0..W x w by 0..H x h.
    engine::Point CellPosition(int index) const;

    int NextIndexByDirection(int index, int direction) const {
        return grid_.NextIndexByDirection(index, direction);
    }

private:
    bool LoadData();
    void SetAllCellsWall();

    MazePuzzleManager* manager_ = nullptr;
    MazeGrid grid_;
    engine::RefPtr<engine::Array> cells_;
    engine::Size cell_size_;
};
