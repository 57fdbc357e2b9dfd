/*
 * Runs the A* search on small text grids and checks path, cost, limits and dead ends. Grid
 * supplies the three callbacks the search needs: whether a step is allowed, an estimate of the
 * remaining cost, and the child nodes of a cell. The search calls these back while it runs, and
 * Children in turn asks the search about open and closed nodes. Other tests feed hand-made nodes
 * to single methods to pin tie-breaking and comparison. Nodes and points made with create() are
 * left to the autorelease pool, which the fixture drains after each test.
 */
#include "utils/algorithm/AStarUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "support/PlatformCapture.h"

namespace {

using engine::Point;

// A grid of cells: '#' is a wall, a digit the cost of stepping onto the
// cell, anything else costs 1. x runs along a row, y down the rows. The
// children callback is the usual one: skips walls and closed cells, takes a
// cheaper way into an open cell, returns only the nodes it made.
class Grid : public engine::Ref {
public:
    Grid(std::vector<std::string> rows, Point goal) : rows_(std::move(rows)), goal_(goal) {}

    // Manhattan distance never exceeds the true remaining cost, because each step costs at least
    // 1. That keeps the cheapest path findable. Data that is not a PathPoint is estimated as 0.
    unsigned Estimate(engine::Ref* data) {
        auto* p = engine::as<PathPoint>(data);
        return p ? static_cast<unsigned>(AStarUtil::ManhattanDistance(p->point(), goal_)) : 0;
    }

    // Accepts only an open cell exactly one step away, so diagonals (distance 2) and staying in
    // place (distance 0) are refused.
    bool CanMove(const Point& from, const Point& to) {
        if (!Open(to)) return false;
        return AStarUtil::ManhattanDistance(from, to) == 1;
    }

    engine::Array* Children(PathNode* node, AStarUtil* search) {
        ++childrenCalls;
        auto* children = engine::Array::create();
        const Point at = engine::as<PathPoint>(node->data())->point();
        // The order is down, right, up, left. It matters when nodes tie, because the search then
        // prefers the one opened earlier; the dead-end tests below rely on down coming first.
        for (Point step : {Point(0, 1), Point(1, 0), Point(0, -1), Point(-1, 0)}) {
            Point next = at + step;
            if (!search->IsPossibleCoordToMove(at, next)) continue;
            PathPoint* data = PathPoint::create(next);
            // Closed cells are skipped before the open list is consulted, so a finished node is
            // not reopened.
            if (search->IsVisitedData(data)) continue;
            // The cost of a cell is paid on entering it, so the start cell's own digit does not
            // count.
            unsigned cost = node->cost_distance() + CostOf(next);
            if (PathNode* open = search->GetLeafNodeByData(data)) {
                // Cost and parent change together, or the path walked back through the parents
                // would not match the stored cost. The estimate depends only on the point and
                // stays as it is. An equal cost keeps the first parent.
                if (cost < open->cost_distance()) {
                    open->set_cost_distance(cost);
                    open->set_parent(node);
                }
                continue;
            }
            PathNode* child = PathNode::create();
            child->set_type(kPM_PATH_DATA_TYPE_POINT);
            child->set_data(data);
            child->set_parent(node);
            child->set_leaf(true);
            // The estimate is obtained through the search, which was given Grid::Estimate as its
            // callback in Run.
            child->set_admissible_distance(search->AdmissibleDistance(data));
            child->set_cost_distance(cost);
            children->addObject(child);
        }
        return children;
    }

    // Wires this grid's three callbacks into one search. Limits have to be set on the search
    // before this call.
    engine::Array* Run(AStarUtil& search, Point start) {
        return search.Search(kPM_PATH_DATA_TYPE_POINT, PathPoint::create(start), goal_, this,
                             isPossibleCoordFunc(&Grid::CanMove), admissibleDistanceFunc(&Grid::Estimate),
                             possibleChildrenFunc(&Grid::Children));
    }

    bool Open(const Point& p) const {
        // Negative coordinates are refused before the casts to an unsigned index. Each row is
        // checked against its own length, so rows may differ in width.
        if (p.x < 0 || p.y < 0 || p.y >= rows_.size()) return false;
        const std::string& row = rows_[static_cast<std::size_t>(p.y)];
        return p.x < row.size() && row[static_cast<std::size_t>(p.x)] != '#';
    }
    // Does no bounds check, so the point has to lie on the grid. '4' gives 4, while '.' and '0'
    // both give 1.
    unsigned CostOf(const Point& p) const {
        char c = rows_[static_cast<std::size_t>(p.y)][static_cast<std::size_t>(p.x)];
        return c >= '1' && c <= '9' ? static_cast<unsigned>(c - '0') : 1;
    }

    // Counts expansions, which lets tests prove that the goal was accepted without being branched.
    int childrenCalls = 0;

private:
    std::vector<std::string> rows_;
    Point goal_;
};

// Keeps the order of the path as returned, goal first.
std::vector<Point> PointsOf(const engine::Array* path) {
    std::vector<Point> out;
    for (engine::Ref* obj : *path)
        out.push_back(engine::as<PathPoint>(engine::as<PathNode>(obj)->data())->point());
    return out;
}

// The path walks from the start to the goal, one open neighbour at a time;
// answers what it costs.
unsigned CheckedCost(const Grid& grid, const engine::Array* path, Point start, Point goal) {
    std::vector<Point> points = PointsOf(path);
    EXPECT_FALSE(points.empty());
    if (points.empty()) return 0;
    EXPECT_EQ(points.front(), goal);
    unsigned cost = 0;
    Point previous = start;
    // The path is stored from the goal backwards, so reverse iteration walks it from the start.
    // The start is not part of it, which is why previous begins there.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        EXPECT_EQ(AStarUtil::ManhattanDistance(previous, *it), 1);
        EXPECT_TRUE(grid.Open(*it));
        cost += grid.CostOf(*it);
        previous = *it;
    }
    return cost;
}

// A single row, so every cell has y 0. A length of 4 gives x from 0 to 3, and walking from one end
// to the other costs 3.
std::vector<std::string> Corridor(int length) {
    return {std::string(static_cast<std::size_t>(length), '.')};
}

class AStarUtilTest : public testing::Test {
protected:
    // Frees the autoreleased nodes, points and arrays of one test before the next begins.
    void TearDown() override { engine::AutoreleasePool::drainMain(); }
    testing_support::PlatformCapture capture;
};

TEST_F(AStarUtilTest, StartOnTheGoalIsAcceptedAtOnceWithAnEmptyPath) {
    auto grid = engine::makeRef<Grid>(Corridor(3), Point(1, 0));
    AStarUtil search;
    engine::Array* path = grid->Run(search, Point(1, 0));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->count(), 0u);
    EXPECT_EQ(grid->childrenCalls, 0);
    // Failure gives an empty path too, so the missing log line is what tells success at once from
    // no path.
    EXPECT_FALSE(capture.logged("no path"));
}

TEST_F(AStarUtilTest, PathRunsFromTheGoalBackToTheNodeAfterTheStart) {
    auto grid = engine::makeRef<Grid>(Corridor(4), Point(3, 0));
    AStarUtil search;
    engine::Array* path = grid->Run(search, Point(1, 0));
    // From x 1 to x 3 the walk enters 2 and then 3. The result lists 3 first and leaves out the
    // start.
    EXPECT_EQ(PointsOf(path), (std::vector<Point>{Point(3, 0), Point(2, 0)}));
    EXPECT_EQ(path, search.path_result());
}

TEST_F(AStarUtilTest, FindsTheCheapestPath) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Point start, goal;
        unsigned cost;
    };
    // Costs are sums of the cells entered. In "the longer way is cheaper", the gap at x 1 costs
    // 1+5+1+1 = 8, while the one at x 3 costs 1+1+1+2+1+1 = 7. In "through the mud" the 9 fills
    // the only gap, so seven plain cells and the 9 make 16.
    const Case cases[] = {
        {"open field", {".....", ".....", ".....", "....."}, Point(0, 0), Point(4, 3), 7},
        {"wall detour", {".#...", ".#.#.", ".#.#.", "...#."}, Point(0, 0), Point(4, 0), 10},
        {"around the mud", {".....", ".999.", "....."}, Point(0, 1), Point(4, 1), 6},
        {"through the mud", {"..#..", ".2#..", "..9..", "..#.."}, Point(0, 0), Point(4, 0), 16},
        {"the longer way is cheaper", {".....", "#5#2#", "....."}, Point(0, 0), Point(2, 2), 7},
        {"serpentine",
         {".......", "#####..", "......#", ".######", ".......", "######.", "......."},
         Point(0, 0),
         Point(0, 6),
         28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = engine::makeRef<Grid>(c.rows, c.goal);
        AStarUtil search;
        engine::Array* path = grid->Run(search, c.start);
        EXPECT_EQ(CheckedCost(*grid, path, c.start, c.goal), c.cost);
    }
}

TEST_F(AStarUtilTest, BestNodePrefersTheLowestSumThenTheLargerCostThenTheEarlier) {
    AStarUtil search;
    search.ResetPath();
    // h is the estimate and g the cost so far; the search ranks by their sum.
    auto node = [](unsigned h, unsigned g, bool leaf = true, bool blocked = false) {
        PathNode* n = PathNode::create();
        n->set_admissible_distance(h);
        n->set_cost_distance(g);
        n->set_leaf(leaf);
        n->set_blocked(blocked);
        return n;
    };
    struct Case {
        const char* name;
        std::vector<PathNode*> open;
        std::size_t best;  // index into open, or npos
    };
    const std::size_t none = engine::Array::npos;
    // In the first case both sums are 6, and the node with cost 4 beats the one with cost 2. In
    // the third the sums are 7, 6 and 5. In the fifth, UINT_MAX + 2 would wrap to 1 in unsigned
    // arithmetic and beat the true sum of 10.
    const Case cases[] = {
        {"larger cost on equal sum", {node(4, 2), node(2, 4)}, 1},
        {"earlier on a full tie", {node(3, 3), node(3, 3)}, 0},
        {"lower sum first", {node(1, 6), node(0, 6), node(5, 0)}, 2},
        {"blocked and closed never chosen", {node(0, 1, true, true), node(0, 1, false), node(9, 9)}, 2},
        {"a huge estimate does not wrap", {node(UINT_MAX, 2), node(5, 5)}, 1},
        {"nothing eligible", {node(0, 0, true, true)}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // adopt takes over the reference that new created, so the array is released when this
        // scope ends.
        auto open = engine::RefPtr<engine::Array>::adopt(new engine::Array);
        for (PathNode* n : c.open) open->addObject(n);
        search.set_leaf_nodes(open.get());
        EXPECT_EQ(search.BestNode(), c.best == none ? nullptr : c.open[c.best]);
    }
}

TEST_F(AStarUtilTest, GoalNextAfterADeadEndIsAccepted) {
    // From S the dead end D looks better (f 3) than the goal G, which costs
    // 4 to enter (f 4). D is blocked; G is then the best node and is taken
    // as the goal, not branched into a dead end of its own.
    //   S G
    //   D #
    auto grid = engine::makeRef<Grid>(std::vector<std::string>{".4", ".#"}, Point(1, 0));
    AStarUtil search;
    engine::Array* path = grid->Run(search, Point(0, 0));
    EXPECT_EQ(PointsOf(path), (std::vector<Point>{Point(1, 0)}));
    // D stays open but blocked, so it was never chosen again.
    ASSERT_EQ(search.leaf_nodes()->count(), 2u);
    PathNode* deadEnd = search.GetLeafNodeByData(PathPoint::create(Point(0, 1)));
    ASSERT_NE(deadEnd, nullptr);
    EXPECT_TRUE(deadEnd->blocked());
    // One expansion for S and one for D. The goal is accepted when it is chosen, before its
    // children are asked for.
    EXPECT_EQ(grid->childrenCalls, 2);
    EXPECT_TRUE(capture.assertTexts().empty());
}

TEST_F(AStarUtilTest, DeadEndsAllAlongTheWayStillReachTheGoal) {
    // A comb: the spine on top, a tooth below every other cell, the goal in
    // the last tooth. Each tooth ties with the next spine cell and, opened
    // first, wins, so the search meets a dead end at every second step.
    const int width = 301;
    std::vector<std::string> rows(2, std::string(static_cast<std::size_t>(width), '.'));
    // Walls fill the odd cells of the lower row, which leaves teeth at x 0, 2 and so on up to 300.
    // The goal is the tooth at 300.
    for (int x = 1; x < width; x += 2) rows[1][static_cast<std::size_t>(x)] = '#';
    const Point goal(width - 1, 1);
    auto grid = engine::makeRef<Grid>(rows, goal);
    AStarUtil search;
    // The goal costs 300 steps right and 1 down, 301 in all, which is above the default cost limit
    // of 100.
    search.set_max_path_cost(width * 2);
    search.set_max_closed_nodes(width * 2);
    engine::Array* path = grid->Run(search, Point(0, 0));
    EXPECT_EQ(CheckedCost(*grid, path, Point(0, 0), goal), static_cast<unsigned>(width));
    std::size_t blocked = 0;
    for (engine::Ref* obj : *search.leaf_nodes()) blocked += engine::as<PathNode>(obj)->blocked() ? 1 : 0;
    // Teeth at x 0 to 298 are 150 dead ends, the same as 301 / 2 in integer division. An exact
    // count shows that each was met and blocked once.
    EXPECT_EQ(blocked, static_cast<std::size_t>(width / 2));
}

TEST_F(AStarUtilTest, UnreachableGoalGivesAnEmptyPathAndALogLine) {
    // Column 2 is walled in the upper two rows and the bottom row is walled below the start. That
    // shuts the start into a 2 by 2 pocket, and the search ends by running out of nodes, not by
    // reaching a limit.
    auto grid = engine::makeRef<Grid>(std::vector<std::string>{"..#..", "..#..", "###.."}, Point(4, 0));
    AStarUtil search;
    engine::Array* path = grid->Run(search, Point(0, 0));
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->count(), 0u);
    EXPECT_TRUE(capture.logged("AStarUtil: no path from {0,0} to {4,0}"));
    EXPECT_TRUE(capture.assertTexts().empty());
}

TEST_F(AStarUtilTest, GoalIsAcceptedOnlyWithinTheLimits) {
    // In a corridor the goal is chosen at cost length - 1 with length - 1
    // nodes closed.
    struct Case {
        int length;
        unsigned maxCost, maxClosed;
        bool found;
    };
    // Both limits are inclusive. Length 101 puts the goal at cost 100, which is still accepted;
    // length 102 makes it 101 and fails. The other limit is set high enough in each pair that only
    // the one under test decides.
    const Case cases[] = {
        {101, AStarUtil::kDefaultMaxPathCost, AStarUtil::kDefaultMaxClosedNodes, true},
        {102, AStarUtil::kDefaultMaxPathCost, AStarUtil::kDefaultMaxClosedNodes, false},
        {1001, 5000, AStarUtil::kDefaultMaxClosedNodes, true},
        {1002, 5000, AStarUtil::kDefaultMaxClosedNodes, false},
        {6, 5, 100, true},
        {7, 5, 100, false},
        {8, 100, 7, true},
        {9, 100, 7, false},
    };
    // The first four cases are built around these two defaults, so changing a default means
    // changing their lengths.
    EXPECT_EQ(AStarUtil::kDefaultMaxPathCost, 100u);
    EXPECT_EQ(AStarUtil::kDefaultMaxClosedNodes, 1000u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "length " << c.length << " cost " << c.maxCost << " closed " << c.maxClosed);
        auto grid = engine::makeRef<Grid>(Corridor(c.length), Point(c.length - 1, 0));
        AStarUtil search;
        search.set_max_path_cost(c.maxCost);
        search.set_max_closed_nodes(c.maxClosed);
        engine::Array* path = grid->Run(search, Point(0, 0));
        EXPECT_EQ(path->count(), c.found ? static_cast<std::size_t>(c.length - 1) : 0u);
        // Drained per case so that nodes of the long corridors do not pile up. The path must not
        // be used after this.
        engine::AutoreleasePool::drainMain();
    }
}

TEST_F(AStarUtilTest, BranchWithoutANodeOnlyLogs) {
    AStarUtil search;
    search.ResetPath();
    search.Branch(nullptr);
    // The expected text contains the number 189, so the message has to keep exactly that number.
    EXPECT_TRUE(capture.logged("utils/algorithm/AStarUtil function:Branch line:189"));
    EXPECT_TRUE(capture.assertTexts().empty());
    EXPECT_EQ(search.leaf_nodes()->count(), 1u);
}

TEST_F(AStarUtilTest, NodesCompareTheirPoints) {
    PathNode* node = PathNode::create();
    node->set_data(PathPoint::create(Point(2, 3)));
    PathNode* same = PathNode::create();
    same->set_data(PathPoint::create(Point(2, 3)));

    EXPECT_TRUE(node->IsEqualData(PathPoint::create(Point(2, 3))));
    EXPECT_FALSE(node->IsEqualData(PathPoint::create(Point(3, 2))));
    // Another node can be passed in place of a point; the two are then compared by the data they
    // carry.
    EXPECT_TRUE(node->IsEqualData(same));
    EXPECT_FALSE(node->IsEqualData(engine::Integer::create(2)));
    EXPECT_FALSE(node->IsEqualData(nullptr));
    // After the type changes, the same point no longer matches, so equality depends on the type as
    // well as on the data.
    node->set_type(1);
    EXPECT_FALSE(node->IsEqualData(PathPoint::create(Point(2, 3))));

    // |-2 - 3| + |5 - 1| = 5 + 4 = 9.
    EXPECT_EQ(AStarUtil::ManhattanDistance(Point(-2, 5), Point(3, 1)), 9);
}

TEST_F(AStarUtilTest, LongParentChainIsDroppedWithoutDeepRecursion) {
    // If each node released its parent from inside its own destructor, a chain this long would
    // nest a million calls and exhaust the stack.
    const int length = 1000000;
    engine::RefPtr<PathNode> last = engine::makeRef<PathNode>();
    for (int i = 0; i < length; ++i) {
        auto next = engine::makeRef<PathNode>();
        // The node keeps its parent alive, so after each round last alone holds the whole chain.
        next->set_parent(last.get());
        last = next;
    }
    // A node that shares part of the chain keeps that part alive.
    auto branch = engine::makeRef<PathNode>();
    branch->set_parent(last->parent());
    // Only the newest node goes here, since its parent is shared with branch. The full chain is
    // dropped when branch leaves scope at the end of the test.
    last.reset();
    PathNode* p = branch.get();
    int depth = 0;
    while (p->parent()) {
        p = p->parent();
        ++depth;
    }
    // branch took the place of last above the same parent, so its depth is also one million.
    EXPECT_EQ(depth, length);
}

}  // namespace
