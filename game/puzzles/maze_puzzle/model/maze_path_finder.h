#pragma once

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class AStarUtil;
class MazeGrid;
class PathNode;

// The maze's shown answer: the A* search from a cell to the exit cell over
// the grid's passages, with points (x, y) of the grid as the search's data.
//
// The search's default limits (a path of at most 100 steps, 1000 nodes
// closed) would refuse the way out of a large maze; here they are the
// maze's own size, which no path and no search of a perfect maze exceeds,
// so every maze the generator makes is answered.
class MazePathFinder : public engine::Ref {
public:
    explicit MazePathFinder(const MazeGrid* grid);

    // The cells from the one after `from` to the goal, in walking order;
    // empty when `from` is the goal or no way leads there.
    std::vector<int> FindPath(int from, int goal);

    // ---- the search's callbacks
    // A step between neighbouring cells through an open side of `from`.
    bool IsPossibleStep(const engine::Point& from, const engine::Point& to);
    // The Manhattan distance to the goal.
    unsigned Estimate(engine::Ref* data);
    // The neighbours a step reaches that are not closed yet: the open node
    // of a position when there is one, else a new node (returned).
    engine::Array* PossibleChildren(PathNode* node, AStarUtil* search);

    // 4 to the right, 2 to the left, 8 down, 1 up, 0 otherwise.
    static int DirectionByPreCoordByNextCoord(const engine::Point& from, const engine::Point& to);

    const engine::Point& dest_coord() const { return dest_; }

private:
    int IndexOf(const engine::Point& coord) const;

    const MazeGrid* grid_;
    engine::Point dest_;
};
