#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}

// The rules of the arrange numbers puzzle, apart from any sprite: blocks
// numbered 1 ... block num, each at home or on one cell of a grid of
// x size columns and y size rows (row 0 at the top) from which some cells
// may be missing. The puzzle is solved when every cell holds a block and no
// two blocks whose numbers differ by at most 1 touch, sideways or
// diagonally.
//
// Cells are named by their key "{i,j}" (column i, row j), the form of the
// "invalid_coords" and "solution" arguments.
class ArrangeNumModel {
public:
    static constexpr int kNoCell = -1;

    // What reading and building found wrong; the board is built with what
    // is usable.
    struct Problems {
        // "block_num" missing or 0: no blocks at all.
        bool no_blocks = false;
        // Keys of "invalid_coords" that name no cell of the grid.
        std::vector<std::string> unknown_invalid_coords;
    };

    struct Cell {
        int i = 0;
        int j = 0;
        std::string key;
        int block = 0;  // 0: empty
    };

    // Where the home slots go: rows of per_row slots.
    struct SlotRows {
        int rows = 0;
        int per_row = 0;
    };

    // The cell key of a column and row: "{i,j}".
    static std::string KeyOf(int i, int j);

    // Home slot rows for block num slots of slot width in a usable width:
    // as many rows as the slots need side by side, then an even count per
    // row (block num / rows, raised by one when odd), and enough rows for
    // every slot at that count. Never a zero count.
    static SlotRows HomeSlotRows(int block_num, float slot_width, float usable_width);

    // Reads the arguments ("x_size", "y_size", "block_num" as integers,
    // "invalid_coords" and "solution" as arrays of cell keys) and builds the
    // grid with every block at home.
    Problems ResetByArgs(const engine::Dictionary* args);

    int x_size() const { return x_size_; }
    int y_size() const { return y_size_; }
    int block_num() const { return block_num_; }
    const std::vector<std::string>& solution() const { return solution_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // The cell index of a key, or kNoCell.
    int CellIndex(const std::string& key) const;
    int CellIndexAt(int i, int j) const { return CellIndex(KeyOf(i, j)); }
    // The cell a block lies on, or kNoCell at home (or for no such block).
    int CellOfBlock(int number) const;
    // The block on a cell, 0 for none.
    int BlockOnCell(int cell) const;

    // The drop of a block on a cell: a block lying there goes to the cell the
    // dropped block came from (a swap), or home when it came from home.
    // False (nothing changes) for an unknown block or cell.
    bool PutBlock(int number, int cell);
    // The block goes home.
    void ReturnToSlot(int number);

    // The solved test; remembers the blocks in conflict.
    bool IsComplete();
    // An empty cell is valid; a block is valid when no neighbour (sideways
    // or diagonal) holds a block whose number differs from it by at most 1.
    bool IsValid(int cell) const;
    // The cell at (i, j) exists and holds a block at most 1 away from the
    // number.
    bool IsAdjacentNumber(int number, int i, int j) const;
    bool IsValidCoord(int i, int j) const { return i >= 0 && i < x_size_ && j >= 0 && j < y_size_; }
    // The blocks the last solved test found in conflict.
    const std::vector<int>& invalid_blocks() const { return invalid_blocks_; }
    // Those blocks go home; the list is emptied.
    void ReturnInvalidBlocks();

    // Block k + 1 on the cell of solution[k], for every block. False when
    // the solution is missing, too short, or names a cell that does not
    // exist (the blocks it can place are placed).
    bool ShowAnswer();

private:
    int x_size_ = 0;
    int y_size_ = 0;
    int block_num_ = 0;
    std::vector<std::string> solution_;
    std::vector<Cell> cells_;
    std::map<std::string, int> cell_by_key_;
    std::vector<int> cell_of_block_;  // by number; [0] unused
    std::vector<int> invalid_blocks_;
};
