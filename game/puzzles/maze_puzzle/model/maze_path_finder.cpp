/*
 * Finds the way between two cells by running the A* search over the grid's open sides. FindPath
 * stores the goal in dest_ before searching, because Estimate measures against it, and passes this
 * object's methods as callbacks; PossibleChildren supplies the nodes and filters its steps through
 * IsPossibleStep. The goal-first result is then turned round into cell indices. The grid is held
 * by plain pointer and must outlive the finder.
 */
#include "puzzles/maze_puzzle/model/maze_path_finder.h"

#include <algorithm>
#include <cmath>

#include "puzzles/maze_puzzle/model/maze_grid.h"
#include "utils/algorithm/AStarUtil.h"
#include "utils/algorithm/PathPoint.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/maze_puzzle/model/maze_path_finder";

}  // namespace

MazePathFinder::MazePathFinder(const MazeGrid* grid) : grid_(grid) {}

// Meant for cells side by side: x is tested first, so a difference of (1, 1) counts as right.
// Exact float comparison works because the coordinates are whole numbers; y grows downwards, as
// the grid's lines do.
int MazePathFinder::DirectionByPreCoordByNextCoord(const engine::Point& from, const engine::Point& to) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    if (dx == 1) return MazeGrid::kRight;
    if (dx == -1) return MazeGrid::kLeft;
    if (dy == 1) return MazeGrid::kDown;
    if (dy == -1) return MazeGrid::kUp;
    return 0;
}

int MazePathFinder::IndexOf(const engine::Point& coord) const {
    if (!grid_) return -1;
    const int x = static_cast<int>(coord.x);
    const int y = static_cast<int>(coord.y);
    // Both coordinates are checked separately because the index alone cannot tell: with width 3,
    // the point (3, 0) would give 3, which is the cell (0, 1).
    if (x < 0 || y < 0 || x >= grid_->width() || y >= grid_->height()) return -1;
    return grid_->width() * y + x;
}

bool MazePathFinder::IsPossibleStep(const engine::Point& from, const engine::Point& to) {
    const int index = IndexOf(from);
    const int direction = DirectionByPreCoordByNextCoord(from, to);
    // Border sides never count as open, so no step leaves the grid.
    return index >= 0 && direction != 0 && grid_->IsAvailableDirection(index, direction);
}

// Each step changes one coordinate by 1, so this never exceeds the true number of steps, as A*
// needs to find a shortest path. From (0, 0) to (4, 2) it gives 6, however long the passages wind.
// Data that is not a PathPoint counts as 0.
unsigned MazePathFinder::Estimate(engine::Ref* data) {
    auto* point = engine::as<PathPoint>(data);
    if (!point) return 0;
    const int dx = static_cast<int>(point->point().x - dest_.x);
    const int dy = static_cast<int>(point->point().y - dest_.y);
    return static_cast<unsigned>(std::abs(dx) + std::abs(dy));
}

engine::Array* MazePathFinder::PossibleChildren(PathNode* node, AStarUtil* search) {
    auto* children = engine::Array::create();
    auto* at = node ? engine::as<PathPoint>(node->data()) : nullptr;
    const engine::Point p = at ? at->point() : engine::Point();
    const engine::Point candidates[4] = {engine::Point(p.x - 1, p.y), engine::Point(p.x + 1, p.y),
                                         engine::Point(p.x, p.y + 1), engine::Point(p.x, p.y - 1)};
    for (const engine::Point& next : candidates) {
        if (!IsPossibleStep(p, next)) continue;
        PathPoint* data = PathPoint::create(next);
        if (search->IsVisitedData(data)) continue;
        PathNode* child = search->GetLeafNodeByData(data);
        const bool made = child == nullptr;
        if (made) {
            child = PathNode::create();
            child->set_type(kPM_PATH_DATA_TYPE_POINT);
            child->set_data(data);
            child->set_parent(node);
            child->set_leaf(true);
            child->set_blocked(false);
            child->set_admissible_distance(search->AdmissibleDistance(data));
        }
        if (!node || !child) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        child->set_cost_distance(std::max(node->cost_distance(), child->cost_distance()) + 1);
        // A leaf the search already holds has been updated in place, so only a node made here is
        // handed back; returning the other would offer the same position twice.
        if (made) children->addObject(child);
    }
    return children;
}

std::vector<int> MazePathFinder::FindPath(int from, int goal) {
    std::vector<int> path;
    // Besides settling the trivial case, this guarantees a non-zero width for the divisions below.
    // With width 3, goal 7 becomes the point (1, 2).
    if (!grid_ || !grid_->IsCell(from) || !grid_->IsCell(goal) || from == goal) return path;
    const int width = grid_->width();
    dest_ = engine::Point(static_cast<float>(goal % width), static_cast<float>(goal / width));
    const engine::Point start(static_cast<float>(from % width), static_cast<float>(from / width));

    auto search = engine::makeRef<AStarUtil>();
    const auto cells = static_cast<unsigned>(grid_->cell_count());
    search->set_max_path_cost(cells);
    search->set_max_closed_nodes(cells);
    engine::Array* result = search->Search(kPM_PATH_DATA_TYPE_POINT, PathPoint::create(start), dest_, this,
                                           isPossibleCoordFunc(&MazePathFinder::IsPossibleStep),
                                           admissibleDistanceFunc(&MazePathFinder::Estimate),
                                           possibleChildrenFunc(&MazePathFinder::PossibleChildren));
    AStarUtil::PrintPathNodes(result);
    if (!result) return path;
    // The result runs from the goal back to the step after the start.
    path.reserve(result->count());
    // The test comes before the decrement, so the unsigned counter stops at 0 and an empty result
    // makes no pass. With width 3, the way from 0 to 4 through 1 arrives as 4, 1 and leaves as 1,
    // 4.
    for (std::size_t i = result->count(); i-- > 0;) {
        auto* node = engine::as<PathNode>(result->objectAtIndex(i));
        auto* point = node ? engine::as<PathPoint>(node->data()) : nullptr;
        if (point) path.push_back(IndexOf(point->point()));
    }
    return path;
}
