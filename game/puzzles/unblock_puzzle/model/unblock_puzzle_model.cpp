/*
 * Loads a board from the puzzle's arguments, moves pieces on it and judges the way to the exit.
 * The pieces are the source of truth: the grid of ids is rebuilt from their rects whenever one
 * changes. A drag runs through BeginDrag, DragBy steps and EndDrag; an accepted step moves pos,
 * then rect and grid follow, so the next step is tested against current squares. Undo takes the
 * same path back through Move.
 */
#include "puzzles/unblock_puzzle/model/unblock_puzzle_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "puzzles/unblock_puzzle/manager/unblock_puzzle_manager.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "puzzles/unblock_puzzle/model/unblock_puzzle_model";

// Float noise of pixel movements divided into squares is no movement.
constexpr float kSquareEpsilon = 1e-4f;

// The whole-square shift a piece's picture reaches: away from zero, so a
// picture one pixel over a square counts as on it.
int RoundAway(float squares) {
    // The epsilon comes off before rounding: 1.00005 squares gives 1, 1.03 gives 2 and -0.2 gives
    // -1.
    if (squares > kSquareEpsilon) return static_cast<int>(std::ceil(squares - kSquareEpsilon));
    if (squares < -kSquareEpsilon) return static_cast<int>(std::floor(squares + kSquareEpsilon));
    return 0;
}

}  // namespace

UnblockPuzzleModel::UnblockPuzzleModel() = default;
UnblockPuzzleModel::~UnblockPuzzleModel() = default;

bool UnblockPuzzleModel::initByManager(UnblockPuzzleManager* manager) {
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    return true;
}

int UnblockPuzzleModel::HoldAt(int x, int y) const {
    const int columns = static_cast<int>(x_size_);
    const int rows = static_cast<int>(y_size_);
    if (x < 0 || y < 0 || x >= columns || y >= rows) return -1;
    // With 6 columns, x 2 and y 3 give index 3 * 6 + 2 = 20.
    const std::size_t index = static_cast<std::size_t>(y) * columns + x;
    // A grid shorter than the sizes claim, as after a size setter without a reload, reads as free
    // rather than past its end.
    return index < hold_list_.size() ? hold_list_[index] : 0;
}

const UnblockPiece* UnblockPuzzleModel::Piece(int cell) const {
    return ValidCell(cell) ? &pieces_[cell] : nullptr;
}

void UnblockPuzzleModel::Reset() {
    // Dealloc clears the manager too, so it is kept aside; without it the next LoadData would find
    // no puzzle and load an empty board.
    UnblockPuzzleManager* manager = manager_;
    Dealloc();
    manager_ = manager;
}

void UnblockPuzzleModel::Dealloc() {
    manager_ = nullptr;
    user_puzzle_ = nullptr;
    obj_arranges_ = nullptr;
    obj_images_ = nullptr;
    x_size_ = y_size_ = height_ = 0;
    move_restrict_ = false;
    agent_.clear();
    solution_ = UnblockRect();
    pieces_.clear();
    agent_cell_ = -1;
    do_list_.clear();
    hold_list_.clear();
    hold_list_.shrink_to_fit();
    // LoadArgs leaves this flag alone, so a board reloaded without a Reset would keep it.
    exiting_ = false;
}

void UnblockPuzzleModel::LoadData() {
    user_puzzle_ = manager_ ? manager_->user_puzzle() : nullptr;
    LoadArgs(user_puzzle_ ? user_puzzle_->GetArgs() : nullptr);
}

void UnblockPuzzleModel::LoadArgs(const engine::Dictionary* args) {
    obj_arranges_ = puzzle_args::Array(args, "obj_arrange");
    obj_images_ = puzzle_args::Array(args, "obj_images");
    // Read as signed numbers so that the check below still sees a negative size as negative; as
    // unsigned it would wrap to a huge one.
    int columns = 0, rows = 0, height = 0, move_restrict = 0;
    puzzle_args::Number(args, "x_size", columns);
    puzzle_args::Number(args, "y_size", rows);
    puzzle_args::Number(args, "height", height);
    puzzle_args::Number(args, "move_restrict", move_restrict);
    move_restrict_ = move_restrict != 0;
    // Must be set before LoadCellData, which finds the agent's piece by comparing picture names
    // with it.
    set_agent(puzzle_args::Text(args, "agent"));
    solution_ = UnblockRect();
    if (const char* exit = puzzle_args::Text(args, "solutions")) ParseRect(exit, solution_);
    // A board of no squares or of absurd size is a data error: it stays
    // empty rather than allocate or index on a bad number.
    if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide) {
        // Null arguments are a legal way to ask for an empty board, so only a bad size in given
        // arguments is reported.
        if (args) PM_FAILED_CHECK(kSourcePath);
        x_size_ = y_size_ = 0;
        // Without the arrays LoadCellList stops early, so no piece is laid on a board without
        // squares.
        obj_arranges_ = obj_images_ = nullptr;
    } else {
        x_size_ = static_cast<unsigned int>(columns);
        y_size_ = static_cast<unsigned int>(rows);
    }
    height_ = height > 0 ? static_cast<unsigned int>(height) : 0;
    LoadCellData();
}

// The order matters: the grid is filled from the pieces. The undo records go because their cell
// numbers refer to the previous piece list.
void UnblockPuzzleModel::LoadCellData() {
    LoadCellList();
    LoadHoldList();
    LoadDoList();
}

bool UnblockPuzzleModel::ParseRect(const char* text, UnblockRect& out) {
    if (!text) return false;
    const engine::Rect rect = engine::rectFromString(text);
    const UnblockRect whole{static_cast<int>(std::lround(rect.origin.x)), static_cast<int>(std::lround(rect.origin.y)),
                            static_cast<int>(std::lround(rect.size.width)),
                            static_cast<int>(std::lround(rect.size.height))};
    // Only the size is tested. A position off the board must pass, since the exit lies there. On
    // failure out keeps its former value.
    if (whole.w < 1 || whole.h < 1) return false;
    out = whole;
    return true;
}

void UnblockPuzzleModel::LoadCellList() {
    pieces_.clear();
    agent_cell_ = -1;
    if (!obj_arranges_ || !obj_images_) return;
    std::size_t count = obj_arranges_->count();
    // Rects and pictures are paired by index. With unequal lengths the surplus is ignored: 5 rects
    // and 4 pictures load at most 4 pieces.
    if (obj_images_->count() != count) {
        PM_FAILED_CHECK(kSourcePath);
        count = std::min(count, obj_images_->count());
    }
    for (std::size_t i = 0; i < count; ++i) {
        auto* arrange = engine::as<engine::String>(obj_arranges_->objectAtIndex(i));
        auto* image = engine::as<engine::String>(obj_images_->objectAtIndex(i));
        UnblockPiece piece;
        // A piece of no squares would divide its picture by zero: it is left
        // out.
        if (!arrange || !image || !ParseRect(arrange->getCString(), piece.rect)) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        // The flag counts entries of the array, not loaded pieces: if the second of three is
        // skipped, the third has flag 3 but index 1 in pieces_. Flags and cell numbers are
        // therefore not interchangeable. Starting at 1 keeps 0 for a free square.
        piece.flag = static_cast<int>(i) + 1;
        piece.key = image->str();
        piece.pos = engine::Point(static_cast<float>(piece.rect.x), static_cast<float>(piece.rect.y));
        piece.origin_pos = piece.pos;
        // A later piece of the agent's picture takes over.
        if (agent_.get() && StringUtil::isEqual(piece.key.c_str(), agent_.get())) {
            if (agent_cell_ >= 0) pieces_[agent_cell_].agent = false;
            piece.agent = true;
            // The size before the push_back below is the index this piece is about to get.
            agent_cell_ = static_cast<int>(pieces_.size());
        }
        pieces_.push_back(piece);
    }
}

// Starting from an all-free grid clears the squares a moved piece has left, without tracking them.
// Where rects overlap in the data, the piece later in the list holds the shared square.
void UnblockPuzzleModel::LoadHoldList() {
    const std::size_t squares = static_cast<std::size_t>(x_size_) * y_size_;
    hold_list_.assign(squares, 0);
    for (const UnblockPiece& piece : pieces_) AddHoldListByRect(piece.rect, piece.flag);
}

void UnblockPuzzleModel::LoadDoList() {
    do_list_.clear();
}

void UnblockPuzzleModel::AddHoldListByRect(const UnblockRect& rect, int id) {
    const int columns = static_cast<int>(x_size_);
    const int rows = static_cast<int>(y_size_);
    for (int j = 0; j < rect.w; ++j)
        for (int k = 0; k < rect.h; ++k) {
            const int x = rect.x + j;
            const int y = rect.y + k;
            // Squares off the board (the agent on its way out) are not kept.
            if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
            hold_list_[static_cast<std::size_t>(y) * columns + x] = id;
        }
}

void UnblockPuzzleModel::AddToDoList(int cell, const engine::Point& origin_pos, const engine::Point& moved_pos) {
    do_list_.insert(do_list_.begin(), DoObject(cell, origin_pos, moved_pos));
}

bool UnblockPuzzleModel::IsInInvalidArea(const UnblockRect& rect) const {
    // The last covered column is x + w - 1: on 6 columns a piece 2 wide fits at x 4 (last column
    // 5) but not at x 5.
    return rect.x < 0 || rect.y < 0 || rect.x + rect.w - 1 >= static_cast<int>(x_size_) ||
           rect.y + rect.h - 1 >= static_cast<int>(y_size_);
}

bool UnblockPuzzleModel::IsMovable(const UnblockRect& rect, int id) const {
    // Tested first, so the -1 that HoldAt gives off the board does not arise in the loop.
    if (IsInInvalidArea(rect)) return false;
    for (int j = 0; j < rect.w; ++j)
        for (int k = 0; k < rect.h; ++k) {
            const int held = HoldAt(rect.x + j, rect.y + k);
            if (held != 0 && held != id) return false;
        }
    return true;
}

// A piece at x 3, 2 wide, shifted by -2 gives x 1 and width 4, columns 1 to 4. With shifts on both
// axes the result is the whole bounding rectangle, which is stricter than the path itself.
UnblockRect UnblockPuzzleModel::SweptRect(const UnblockRect& rect, int dx, int dy) {
    UnblockRect swept = rect;
    if (dx < 0) swept.x += dx;
    if (dy < 0) swept.y += dy;
    swept.w += std::abs(dx);
    swept.h += std::abs(dy);
    return swept;
}

bool UnblockPuzzleModel::IsMovable(int cell, const engine::Point& pos) const {
    const UnblockPiece* piece = Piece(cell);
    if (!piece) return false;
    // The shift is measured from rect, not from the former pos. A piece 2 wide at x 2 asked to lie
    // at 2.3 gets dx 1, so column 4 must already be free although rect does not move yet.
    const int dx = RoundAway(pos.x - static_cast<float>(piece->rect.x));
    const int dy = RoundAway(pos.y - static_cast<float>(piece->rect.y));
    // Not only the squares it would reach: every square between, so that a
    // movement of more than a square between two touch events can neither
    // jump over a piece nor land on one.
    return IsMovable(SweptRect(piece->rect, dx, dy), piece->flag);
}

void UnblockPuzzleModel::BeginDrag(int cell) {
    if (!ValidCell(cell)) return;
    // Serves twice: DragBy reads the locked axis from it, and EndDrag stores it as the place undo
    // returns to.
    pieces_[cell].origin_pos = pieces_[cell].pos;
}

bool UnblockPuzzleModel::DragBy(int cell, const engine::Point& movement) {
    if (!ValidCell(cell)) return false;
    const UnblockPiece& piece = pieces_[cell];
    bool along_x;
    if (move_restrict_) {
        // A piece as wide as it is high does not count as rotated, so under the restriction it
        // moves vertically.
        along_x = piece.IsRotated();
    } else if (piece.pos != piece.origin_pos) {
        // Once the piece has left where the drag began it keeps the axis
        // it left along.
        along_x = std::fabs(piece.pos.x - piece.origin_pos.x) > std::fabs(piece.pos.y - piece.origin_pos.y);
    } else {
        // A tie goes to the vertical axis.
        along_x = std::fabs(movement.x) > std::fabs(movement.y);
    }
    const engine::Point step = along_x ? engine::Point(movement.x, 0) : engine::Point(0, movement.y);
    const engine::Point target = piece.pos + step;
    // A blocked step is refused whole: the piece stays where it is and is not moved up against the
    // obstacle.
    if (!IsMovable(cell, target)) return false;
    Move(cell, target);
    return true;
}

void UnblockPuzzleModel::EndDrag(int cell) {
    if (!ValidCell(cell)) return;
    // Snapping comes before the record, so the stored end position is in whole squares.
    Arrange(cell);
    AddToDoList(cell, pieces_[cell].origin_pos, pieces_[cell].pos);
}

// Does not test whether the way is free; DragBy asks IsMovable before calling it.
void UnblockPuzzleModel::Move(int cell, const engine::Point& pos) {
    if (!ValidCell(cell)) return;
    pieces_[cell].pos = pos;
    ResetRect(cell);
}

void UnblockPuzzleModel::Arrange(int cell) {
    if (!ValidCell(cell)) return;
    const UnblockRect& rect = pieces_[cell].rect;
    pieces_[cell].pos = engine::Point(static_cast<float>(rect.x), static_cast<float>(rect.y));
}

void UnblockPuzzleModel::ResetRect(int cell) {
    if (!ValidCell(cell)) return;
    const UnblockPiece& piece = pieces_[cell];
    // Nearest square, halves to even.
    const int dx = static_cast<int>(std::nearbyint(piece.pos.x - static_cast<float>(piece.rect.x)));
    const int dy = static_cast<int>(std::nearbyint(piece.pos.y - static_cast<float>(piece.rect.y)));
    SetRect(cell, piece.rect.Moved(dx, dy));
}

void UnblockPuzzleModel::SetRect(int cell, const UnblockRect& rect) {
    if (!ValidCell(cell)) return;
    // Leaving early for an unchanged rect spares a grid rebuild on the many small drag steps
    // within one square.
    if (rect == pieces_[cell].rect || rect.IsZero()) return;
    pieces_[cell].rect = rect;
    LoadHoldList();
}

int UnblockPuzzleModel::Undo() {
    if (do_list_.empty()) return -1;
    // Copied, because the erase below destroys the element. Newest first matters: a later drag may
    // have put another piece on the squares this one left.
    const DoObject record = do_list_.front();
    do_list_.erase(do_list_.begin());
    Move(record.cell(), record.origin_pos());
    return record.cell();
}

UnblockPuzzleModel::Exit UnblockPuzzleModel::ExitDirection() const {
    if (agent_cell_ < 0) return Exit::kNone;
    // Only the column decides: on 6 columns an exit at x 6 is sideways, one at x 2 is downward.
    const bool column_inside = solution_.x >= 0 && solution_.x < static_cast<int>(x_size_);
    return column_inside ? Exit::kDownward : Exit::kSideways;
}

bool UnblockPuzzleModel::IsFinishableState() const {
    const UnblockPiece* agent = AgentPiece();
    if (!agent) return false;
    const Exit exit = ExitDirection();
    if (exit == Exit::kSideways) {
        // The agent must already be in the exit's row; then each row of the exit is scanned from
        // the agent's left column to the right edge. Its own squares do not block.
        if (agent->rect.y != solution_.y) return false;
        for (int k = 0; k < solution_.h; ++k)
            for (int x = agent->rect.x; x < static_cast<int>(x_size_); ++x) {
                const int held = HoldAt(x, solution_.y + k);
                if (held > 0 && held != agent->flag) return false;
            }
        return true;
    }
    // An exit inside the board is a data error; it is taken as downward.
    if (solution_.y >= 0 && solution_.y < static_cast<int>(y_size_)) PM_FAILED_CHECK(kSourcePath);
    if (agent->rect.x != solution_.x) return false;
    // The scan stops at the board's bottom row: an exit at y -2 gives max(0, -1) = 0.
    const int lowest = std::max(0, solution_.y + 1);
    for (int k = 0; k < solution_.w; ++k)
        for (int y = agent->rect.y; y >= lowest; --y) {
            const int held = HoldAt(solution_.x + k, y);
            if (held > 0 && held != agent->flag) return false;
        }
    return true;
}

bool UnblockPuzzleModel::IsSolved() const {
    const UnblockPiece* agent = AgentPiece();
    // One square over the edge is enough; the agent need not have reached the exit's rect.
    return agent && IsInInvalidArea(agent->rect);
}
