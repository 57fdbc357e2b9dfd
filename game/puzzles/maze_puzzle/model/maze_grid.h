#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The random maze itself, apart from its sprites: a grid of W x H cells
// (W across, H lines; index = W * y + x, line 0 on top), carved into a
// perfect maze (one path between any two cells) as a tree rooted at cell 0,
// with the walls that follow from it and the entrance (top of cell 0) and
// exit (right of the last cell).
//
// The carving is a random walk that, at a dead end, goes on from a random
// reached cell that still borders unreached ones. It picks that cell
// straight from the cells that qualify rather than drawing reached cells
// until one does: the same choice, but it ends with any random source.
class MazeGrid {
public:
    // Direction bits of a cell's sides.
    static constexpr int kUp = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 4;
    static constexpr int kDown = 8;
    static constexpr int kAllSides = kUp | kLeft | kRight | kDown;

    // A whole number from 0 to max inclusive. Answers outside that range
    // are folded into it, so any function serves.
    using RandomSource = std::function<int(int max)>;
    // RandomUtil::Random_0_Max.
    static RandomSource SystemRandom();

    MazeGrid() = default;

    // Carves a new maze of that size. False (and an empty grid) for a width
    // or height below 1 or a cell count past what the board can batch.
    bool Generate(int width, int height, const RandomSource& random = SystemRandom());

    int width() const { return width_; }
    int height() const { return height_; }
    int cell_count() const { return width_ * height_; }
    bool empty() const { return cell_count() == 0; }
    bool IsCell(int index) const { return index >= 0 && index < cell_count(); }
    int last_index() const { return cell_count() - 1; }

    // The neighbour's index in that direction, or -1 off the grid or for a
    // value other than 1, 2, 4, 8.
    int NextIndexByDirection(int index, int direction) const;
    // The direction from a to its neighbour b, 0 when b is no neighbour.
    int DirectionToNeighbour(int a, int b) const;

    // The order in which the carving reached the cell (0 for cell 0).
    int visit_order(int index) const;
    // The passages carved from the cell to the cells first reached from it.
    int direction_bit(int index) const;
    // Sides crossed by a passage (to a child or to the parent). The
    // entrance and the exit are not passages: no side on the border counts.
    bool IsAvailableDirection(int index, int direction) const;
    int open_sides(int index) const;
    // Sides that carry a wall: every side without a passage, less the
    // entrance and the exit.
    int walls(int index) const;
    // Cells in the order their walls are built: depth first from cell 0,
    // each after all its descendants, children in the order up, down, left,
    // right.
    const std::vector<int>& wall_order() const { return wall_order_; }
    // The cell the passage into this one comes from; -1 for cell 0.
    int parent(int index) const;

private:
    struct Cell {
        int visit_order = -1;
        int direction_bit = 0;
        int open_sides = 0;
        int parent = -1;
    };

    void Clear();
    void Carve(const RandomSource& random);
    void BuildWalls();
    // Unreached neighbours in the order left, right, up, down.
    int MovableCells(int index, int out[4]) const;
    bool Reached(int index) const { return cells_[static_cast<std::size_t>(index)].visit_order >= 0; }
    void Link(int from, int to);

    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> wall_order_;
};
