#pragma once

#include <string>

// A whole-number place on the drug board, in one of two frames:
// - board coordinates (doubled resolution, y growing downward): cells at odd
//   (x, y), the edge between two neighbouring corners at their sum;
// - corner units (i, j) from the top-left grid corner.
struct DrugPuzzleCoord {
    int x = 0;
    int y = 0;

    DrugPuzzleCoord() = default;
    DrugPuzzleCoord(int x_, int y_) : x(x_), y(y_) {}

    bool operator==(const DrugPuzzleCoord& o) const { return x == o.x && y == o.y; }
    bool operator!=(const DrugPuzzleCoord& o) const { return !(*this == o); }
    bool operator<(const DrugPuzzleCoord& o) const { return y != o.y ? y < o.y : x < o.x; }
    DrugPuzzleCoord operator+(const DrugPuzzleCoord& o) const { return {x + o.x, y + o.y}; }
    DrugPuzzleCoord operator-(const DrugPuzzleCoord& o) const { return {x - o.x, y - o.y}; }

    // "{%d,%d}": the key of every grid dictionary.
    std::string Key() const { return "{" + std::to_string(x) + "," + std::to_string(y) + "}"; }
};
