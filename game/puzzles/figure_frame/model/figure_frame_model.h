#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The figure frame's rules, apart from any node: the blocks (a mask on a
// small grid each, a position on the board, attached or loose), the frame's
// lattice of cells and which block covers each, the moves (lift, drag,
// quarter turn, drop) and the shown answer. Positions are in the game
// board's space; a block's position is its picture's centre, and its mask
// cell (c, r) (r counted from the top row) is centred at
// (x + w * c, y + h * (1 - r)) for the cell size (w, h).
//
// The frame's lattice: Wf = trunc(380 / w) columns and Hf = trunc(380 / h)
// rows, counted from the left and from the bottom; the centre of cell
// (k, j) is (76 + w * (k + 1), 114 + h * (j + 2)).
class FigureFrameModel {
public:
    // The lattice's room for cells, each way.
    static constexpr float kFrameRoom = 380;
    // x of lattice column -1's centre, y of lattice row -2's centre.
    static constexpr float kFrameLeft = 76;
    static constexpr float kFrameBottom = 114;
    // A drop whose right edge lies beyond this (from the lattice's left) is
    // refused before the cells are looked at.
    static constexpr float kDropRightLimit = 491;
    // A drag moves the block only from this length on.
    static constexpr float kMinDragLength = 0.5f;
    static constexpr int kEmptyCell = -1;

    struct Block {
        int type = 0;  // its index in the data; also names its pictures
        engine::Point position;
        int width = 0;  // mask size in cells
        int height = 0;
        std::vector<int> mask;  // width x height, row-major from the top row
        bool attached = false;
        // The mask entry is a cell of the shape.
        bool IsVisible(int index) const {
            return index >= 0 && index < static_cast<int>(mask.size()) && mask[index] != 0;
        }
    };

    // One cell of the shown answer: the block picture shown there and its
    // centre.
    struct AnswerCell {
        int picture = 0;
        engine::Point centre;
    };

    // Reads the puzzle's arguments ("block_num", "point_x", "point_y",
    // "block_info", "block_widths", "block_heights", "solutions",
    // "solution_width", "solution_height", "system_key"); every key is
    // required. Data that would index outside its arrays, a block count
    // below 1, a mask size below 1 or a mask whose length is not its
    // width x height is refused with the failed check: the model is left
    // with no blocks and no answer, and false comes back.
    bool Load(const engine::Dictionary* args);
    // The cell size (the content size of a block picture) and the board's
    // size. A cell without area is the failed check and leaves the lattice
    // empty (every drop is refused). Every frame cell becomes empty.
    void SetGeometry(const engine::Size& cell, const engine::Size& board);

    int block_count() const { return static_cast<int>(blocks_.size()); }
    // Null outside 0 .. block_count - 1.
    const Block* block(int index) const;
    const std::string& element_key() const { return element_key_; }
    const engine::Size& cell_size() const { return cell_; }
    const engine::Size& board_size() const { return board_; }
    int frame_columns() const { return frame_columns_; }
    int frame_rows() const { return frame_rows_; }
    // The block type covering lattice cell (col, row), kEmptyCell when none
    // or outside the lattice.
    int FrameCell(int column, int row) const;
    const std::vector<int>& frame_cells() const { return frame_cells_; }
    const std::vector<int>& solutions() const { return solutions_; }
    int solution_width() const { return solution_width_; }
    int solution_height() const { return solution_height_; }

    // Every block attached (a board without blocks is never solved), or the
    // answer shown.
    bool IsSolved() const;
    bool answer_shown() const { return answer_shown_; }

    // ---- moves (a block index outside the model does nothing)
    // Picks the block up: its frame cells are emptied and it is loose.
    void Lift(int index);
    // Moves the block by delta, clamped so that every cell of its mask's
    // box stays on the board; answers the new position.
    engine::Point MoveBy(int index, const engine::Point& delta);
    // A quarter turn clockwise; the position stays. False for an index
    // outside the model.
    bool Rotate(int index);
    // Tries to attach the block where it lies, snapped to the nearest
    // lattice position: true when it is attached (its cells marked, its
    // position on the lattice); otherwise it stays loose where it lies.
    bool Drop(int index);
    // The shown answer: the blocks leave the board (every one counts as
    // placed) and the solution's cells are shown; answers those cells.
    std::vector<AnswerCell> ShowAnswer();

    // ---- the rules' arithmetic (public for the tests)
    // trunc(v / s), one less when that is not 0 and the remainder of the
    // whole numbers is below half the cell: the nearest lattice position.
    static int GetBlockZeroIndex(float v, float s);
    // The clamped position of the block at p on this board.
    engine::Point ClampedPosition(const Block& block, const engine::Point& p) const;
    // The centre of mask cell `index` of the block.
    engine::Point ElementCentre(const Block& block, int index) const;
    // The centre of lattice cell (col, row).
    engine::Point FrameCellCentre(int column, int row) const;
    // The lattice cells the visible cells of the block would cover with its
    // top-left mask cell at (col0, row0); false when one lies outside the
    // lattice.
    bool FrameIndexes(const Block& block, int col0, int row0, std::vector<int>* indexes) const;
    // The answer's cells for the current cell size.
    std::vector<AnswerCell> AnswerCells() const;

private:
    void Clear();
    bool ValidIndex(int index) const { return index >= 0 && index < block_count(); }

    std::vector<Block> blocks_;
    std::string element_key_;
    std::vector<int> solutions_;
    int solution_width_ = 0;
    int solution_height_ = 0;
    engine::Size cell_;
    engine::Size board_;
    int frame_columns_ = 0;
    int frame_rows_ = 0;
    std::vector<int> frame_cells_;
    bool answer_shown_ = false;
};
