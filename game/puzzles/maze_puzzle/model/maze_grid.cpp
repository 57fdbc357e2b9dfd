/*
 * Carves a random perfect maze and works out its walls. Generate empties the grid, checks the
 * size, then runs Carve and BuildWalls in that order, because the wall order is read from the
 * parent-to-child passages that Carve has Link record. The carving keeps a list of reached cells
 * that still border unreached ones, so a dead end is left in one draw. The queries answer from the
 * finished cells and give a neutral value, -1 or 0, for an index outside the grid.
 */
#include "puzzles/maze_puzzle/model/maze_grid.h"

#include <climits>
#include <cstdint>

#include "utils/assert_util.h"
#include "utils/random_util.h"

namespace {

const char* const kSourcePath = "puzzles/maze_puzzle/model/maze_grid";

// The board batches six sprites a cell (the cell, its walls, the traces).
constexpr std::int64_t kMaxCells = INT_MAX / 6;

// The children of a cell in the order its walls are built.
constexpr int kChildOrder[4] = {MazeGrid::kUp, MazeGrid::kDown, MazeGrid::kLeft, MazeGrid::kRight};

// Zero for anything but a single direction bit. IsAvailableDirection relies on this to refuse a
// mixed mask such as 3, which would otherwise pass if either side were open.
int Opposite(int direction) {
    switch (direction) {
        case MazeGrid::kUp:
            return MazeGrid::kDown;
        case MazeGrid::kDown:
            return MazeGrid::kUp;
        case MazeGrid::kLeft:
            return MazeGrid::kRight;
        case MazeGrid::kRight:
            return MazeGrid::kLeft;
        default:
            return 0;
    }
}

// Folds a stray answer into 0..count-1: with count 4, -1 becomes 3 and 4 becomes 0. An empty
// source picks 0. The count must be at least 1, since the modulo divides by it; Carve calls this
// only with a non-empty choice.
int Pick(const MazeGrid::RandomSource& random, int count) {
    int r = random ? random(count - 1) : 0;
    if (r < 0 || r >= count) r = ((r % count) + count) % count;
    return r;
}

}  // namespace

MazeGrid::RandomSource MazeGrid::SystemRandom() {
    return [](int max) { return RandomUtil::Random_0_Max(max); };
}

void MazeGrid::Clear() {
    width_ = height_ = 0;
    cells_.clear();
    wall_order_.clear();
}

bool MazeGrid::Generate(int width, int height, const RandomSource& random) {
    Clear();
    // One factor is widened before the multiplication, so 100000 x 100000 is compared as ten
    // thousand million instead of overflowing an int. The grid is already cleared here, so a
    // refused size leaves it empty.
    if (width < 1 || height < 1 || std::int64_t(width) * height > kMaxCells) return false;
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<std::size_t>(cell_count()), Cell());
    Carve(random);
    BuildWalls();
    return true;
}

int MazeGrid::NextIndexByDirection(int index, int direction) const {
    // Also covers the empty grid, where the width is 0 and the modulo below would divide by it.
    if (!IsCell(index)) return -1;
    const int x = index % width_;
    const int y = index / width_;
    switch (direction) {
        case kUp:
            return y > 0 ? index - width_ : -1;
        case kLeft:
            return x > 0 ? index - 1 : -1;
        case kRight:
            return x + 1 != width_ ? index + 1 : -1;
        case kDown:
            return y + 1 != height_ ? index + width_ : -1;
        default:
            return -1;
    }
}

int MazeGrid::DirectionToNeighbour(int a, int b) const {
    // The b >= 0 test matters at the border: off-grid neighbours come back as -1, so b = -1 would
    // otherwise match one of them.
    for (int direction : {kLeft, kRight, kUp, kDown})
        if (b >= 0 && NextIndexByDirection(a, direction) == b) return direction;
    return 0;
}

int MazeGrid::visit_order(int index) const {
    return IsCell(index) ? cells_[static_cast<std::size_t>(index)].visit_order : -1;
}

int MazeGrid::direction_bit(int index) const {
    return IsCell(index) ? cells_[static_cast<std::size_t>(index)].direction_bit : 0;
}

int MazeGrid::open_sides(int index) const {
    return IsCell(index) ? cells_[static_cast<std::size_t>(index)].open_sides : 0;
}

int MazeGrid::parent(int index) const {
    return IsCell(index) ? cells_[static_cast<std::size_t>(index)].parent : -1;
}

bool MazeGrid::IsAvailableDirection(int index, int direction) const {
    if (Opposite(direction) == 0) return false;
    return (open_sides(index) & direction) != 0;
}

int MazeGrid::walls(int index) const {
    if (!IsCell(index)) return 0;
    // A cell 0 open only to the right has 15 & ~4 = 11, then loses the entrance bit 1 and keeps
    // 10: left and down. In a 1 x 1 maze both exceptions apply to the same cell, also leaving 10.
    int sides = kAllSides & ~open_sides(index);
    if (index == 0) sides &= ~kUp;
    if (index == last_index()) sides &= ~kRight;
    return sides;
}

int MazeGrid::MovableCells(int index, int out[4]) const {
    int count = 0;
    for (int direction : {kLeft, kRight, kUp, kDown}) {
        const int next = NextIndexByDirection(index, direction);
        if (next >= 0 && !Reached(next)) out[count++] = next;
    }
    return count;
}

// The passage opens on both sides, so it can be walked either way, but direction_bit is set on the
// parent alone, which keeps the tree readable from the root down. With width 3, Link(1, 4) gives
// cell 1 the bit 8 and cell 4 the open side 1 and parent 1.
void MazeGrid::Link(int from, int to) {
    const int direction = DirectionToNeighbour(from, to);
    if (direction == 0) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    Cell& parent = cells_[static_cast<std::size_t>(from)];
    Cell& child = cells_[static_cast<std::size_t>(to)];
    parent.direction_bit |= direction;
    parent.open_sides |= direction;
    child.open_sides |= Opposite(direction);
    child.parent = from;
}

void MazeGrid::Carve(const RandomSource& random) {
    const int n = cell_count();
    // Reached cells that still border an unreached one, with each cell's
    // place in the list (-1 outside it) for a constant-time removal.
    std::vector<int> frontier;
    std::vector<int> place(static_cast<std::size_t>(n), -1);
    // Brings one cell's membership in the frontier up to date. Removal moves the last entry into
    // the gap, so the list's order is not kept, but no search or shifting is needed.
    auto refresh = [&](int index) {
        int unused[4];
        const bool borders = MovableCells(index, unused) > 0;
        int& at = place[static_cast<std::size_t>(index)];
        if (borders && at < 0) {
            at = static_cast<int>(frontier.size());
            frontier.push_back(index);
        } else if (!borders && at >= 0 && !frontier.empty()) {
            const int moved = frontier.back();
            frontier[static_cast<std::size_t>(at)] = moved;
            place[static_cast<std::size_t>(moved)] = at;
            frontier.pop_back();
            // Must come last: when the removed cell is itself the last entry, the lines above have
            // just written its own place back.
            at = -1;
        }
    };
    // The order is stamped before the refreshes because they count unreached neighbours. Reaching
    // a cell can change only its own standing and that of its direct neighbours, so these are the
    // only cells looked at again.
    auto reach = [&](int index, int order) {
        cells_[static_cast<std::size_t>(index)].visit_order = order;
        refresh(index);
        for (int direction : {kLeft, kRight, kUp, kDown}) {
            const int next = NextIndexByDirection(index, direction);
            if (next >= 0 && Reached(next)) refresh(next);
        }
    };

    reach(0, 0);
    int current = 0;
    // Each pass reaches exactly one new cell, so n - 1 passes finish the tree. A 1 x 1 grid makes
    // none and has no passages.
    for (int order = 1; order < n; ++order) {
        int movable[4];
        int count = MovableCells(current, movable);
        int from = current;
        if (count == 0) {
            // A dead end: on from a reached cell that still has a way out.
            // The grid is connected, so one exists while cells remain.
            if (frontier.empty()) {
                PM_FAILED_CHECK(kSourcePath);
                return;
            }
            from = frontier[static_cast<std::size_t>(Pick(random, static_cast<int>(frontier.size())))];
            count = MovableCells(from, movable);
        }
        const int next = movable[Pick(random, count)];
        Link(from, next);
        reach(next, order);
        current = next;
    }
}

void MazeGrid::BuildWalls() {
    // Post-order over the carving tree with a stack of its own: the tree can
    // be one path W x H cells deep.
    struct Visit {
        int cell;
        int slot;
    };
    wall_order_.clear();
    wall_order_.reserve(cells_.size());
    std::vector<Visit> stack{{0, 0}};
    while (!stack.empty()) {
        Visit& top = stack.back();
        // All four child slots are done, so the descendants are already listed. For a 2 x 2 maze
        // carved 0, 1, 3, 2 in one path the result is 2, 3, 1, 0.
        if (top.slot == 4) {
            wall_order_.push_back(top.cell);
            stack.pop_back();
            continue;
        }
        // The cell is copied and the slot advanced before the push, since growing the stack may
        // move its entries and leave top dangling.
        const int cell = top.cell;
        const int direction = kChildOrder[top.slot++];
        if (direction_bit(cell) & direction) stack.push_back({NextIndexByDirection(cell, direction), 0});
    }
}
