#pragma once

#include <string>
#include <vector>

#include "puzzles/connect_same_block/model/connect_same_block_types.h"

namespace engine {
class Dictionary;
}

// The rules of the connect same puzzle, apart from any sprite: a grid of
// x num columns and y num rows (cell index = column + row x x num, row 0 at
// the bottom) in which some cells are endpoints, two of each kind. One
// stroke from an endpoint along rows and columns joins it to the other
// endpoint of its kind; the puzzle is solved when no cell is empty and no
// endpoint is unjoined.
//
// A stroke: the touch's beginning abandons any unfinished path (and a touch
// on a finished link removes every link of its kind); each cell the finger
// moves over then extends, keeps or breaks the path.
class ConnectSameBlockModel {
public:
    struct Cell {
        kPM_CONNECT_SAME_BLOCK_STATE state = kPM_CONNECT_SAME_BLOCK_STATE_NONE;
        int type = kPM_CONNECT_SAME_BLOCK_TYPE_EMPTY;
    };

    // What reading the arguments found wrong.
    struct Problems {
        // Columns or rows missing or not positive, or "input_arr" missing or
        // not one value per cell: no board.
        bool no_board = false;
        // "img_x_num" or "img_y_num" missing or not positive: the art's
        // counts taken as the grid's own.
        bool no_art_counts = false;
        // Cells whose value is no kind (below 0 or above 5): read as empty.
        std::vector<int> unknown_kinds;
        // No "asset_name".
        bool no_asset = false;
    };

    // "x_num", "y_num", "img_x_num", "img_y_num" (integers), "input_arr"
    // (a braced list, one value per cell: 0 empty, 1 to 5 an endpoint of
    // that kind), "asset_name" (text). "solution_arr" is read when the
    // answer is shown.
    Problems ResetByArgs(const engine::Dictionary* args);

    // The cell index under a point given relative to the grid's
    // bottom-left corner; -1 outside the grid's columns and rows (a point in
    // a margin touches no cell, not one of the next row).
    static int IndexAt(float x, float y, float cell_width, float cell_height, int x_num, int y_num);

    int x_num() const { return x_num_; }
    int y_num() const { return y_num_; }
    int block_num() const { return static_cast<int>(cells_.size()); }
    int img_x_num() const { return img_x_num_; }
    int img_y_num() const { return img_y_num_; }
    const std::string& asset_name() const { return asset_name_; }
    const std::vector<Cell>& cells() const { return cells_; }
    const Cell& cell(int index) const { return cells_[index]; }
    bool InRange(int index) const { return index >= 0 && index < block_num(); }
    bool is_complete() const { return is_complete_; }
    int selected_type() const { return selected_type_; }
    int start_link_index() const { return start_link_index_; }
    // The path cells added so far (the start endpoint not included).
    const std::vector<int>& linked_path() const { return linked_path_; }
    bool IsStaticSelected() const { return selected_type_ != kPM_CONNECT_SAME_BLOCK_TYPE_NONE; }
    bool IsLinked() const { return !linked_path_.empty(); }

    // ---- a stroke
    // The touch begins on a cell (or outside, -1): the unfinished path goes;
    // on a finished link, every link of its kind goes. False (the touch is
    // not taken) once the puzzle is solved.
    bool TouchBegan(int index);
    // The finger over a cell (or outside, -1). True when the move completed
    // the board (the solution is to be reported).
    bool TouchMoved(int index);

    // ---- the rules' steps, as the stroke uses them
    bool IsTouchedNeighbor(int a);
    bool CheckBesideAndUpdownRollback(int a, int b);
    bool IsBesideAndUpdown(int a, int b) const { return IsBesideBlock(a, b) && IsUpDownBlock(a, b); }
    // The columns differ.
    bool IsBesideBlock(int a, int b) const { return Column(a) != Column(b); }
    // The rows differ.
    bool IsUpDownBlock(int a, int b) const { return Row(a) != Row(b); }
    // The path is long enough to reach a from the start.
    bool IsCorrectBlockNum(int a, int start, int path_length) const;
    void RollBackLinkedblocks();
    void CheckAndUnselectBlock(int index);
    void ChangeUnselectBlocks(int type, int state);
    void ChangeStaticEndBlocksToStatic(int type, int state);
    // True when closing the link completed the board.
    bool EndLinkBlock();
    // The solved test: no empty cell, no unjoined endpoint (and a board at
    // all).
    bool CheckComplete();

    // Retry: every path and link gone, every endpoint unjoined.
    void MakeInitPuzzle();
    // Every endpoint joined and every other cell a path cell of the kind the
    // solution gives it. False (nothing changes) when the solution is not a
    // kind for every cell.
    bool MakePuzzleComplete(const std::vector<int>& solution);

private:
    int Column(int index) const { return index % x_num_; }
    int Row(int index) const { return index / x_num_; }
    // Steps of a move over a cell by its state; false breaks the stroke.
    bool RunEntityAction(int index, bool* completed);
    bool NoneBlockAction(int index);
    bool SelectedBlockAction(int index);
    bool StaticBlockAction(int index, bool* completed);

    int x_num_ = 0;
    int y_num_ = 0;
    int img_x_num_ = 0;
    int img_y_num_ = 0;
    std::string asset_name_;
    std::vector<Cell> cells_;
    bool is_complete_ = false;
    int selected_type_ = kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
    int start_link_index_ = -1;
    std::vector<int> linked_path_;
};
