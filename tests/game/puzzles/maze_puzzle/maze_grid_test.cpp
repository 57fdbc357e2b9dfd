// The maze's grid apart from its sprites: neighbour arithmetic, the
// carving (a perfect maze from any random source), the walls with the
// entrance and exit, and the shown answer's search over the passages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <queue>
#include <random>
#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/maze_puzzle/model/maze_grid.h"
#include "puzzles/maze_puzzle/model/maze_path_finder.h"

namespace {

MazeGrid::RandomSource Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int max) { return std::uniform_int_distribution<int>(0, max)(*engine); };
}

// Cells reached from cell 0 through open sides, and the number of
// passages (each open side counted from both of its cells).
void Explore(const MazeGrid& grid, int& reached, int& passages) {
    std::vector<bool> seen(static_cast<std::size_t>(grid.cell_count()), false);
    std::queue<int> todo;
    todo.push(0);
    seen[0] = true;
    reached = 1;
    int sides = 0;
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop();
        for (int d : {MazeGrid::kUp, MazeGrid::kLeft, MazeGrid::kRight, MazeGrid::kDown}) {
            if (!grid.IsAvailableDirection(at, d)) continue;
            ++sides;
            const int next = grid.NextIndexByDirection(at, d);
            ASSERT_GE(next, 0) << "an open side leads off the grid at " << at;
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                ++reached;
                todo.push(next);
            }
        }
    }
    passages = sides / 2;
}

// Every step of the path goes through an open side to a neighbour, and
// it ends on the goal.
void ExpectWalksTo(const MazeGrid& grid, int from, const std::vector<int>& path, int goal) {
    int at = from;
    for (int next : path) {
        const int d = grid.DirectionToNeighbour(at, next);
        ASSERT_NE(d, 0) << at << " -> " << next;
        ASSERT_TRUE(grid.IsAvailableDirection(at, d)) << at << " -> " << next << " crosses a wall";
        at = next;
    }
    EXPECT_EQ(at, goal);
}

TEST(MazeGridTest, NeighboursStayOnTheGrid) {
    MazeGrid grid;
    ASSERT_TRUE(grid.Generate(4, 3, Seeded(1)));
    struct Case {
        int index, direction, expected;
    };
    const Case cases[] = {
        {0, MazeGrid::kUp, -1},     {0, MazeGrid::kLeft, -1},   {0, MazeGrid::kRight, 1},
        {0, MazeGrid::kDown, 4},    {3, MazeGrid::kRight, -1},  {4, MazeGrid::kLeft, -1},
        {8, MazeGrid::kDown, -1},   {11, MazeGrid::kRight, -1}, {5, MazeGrid::kUp, 1},
        {5, MazeGrid::kLeft, 4},    {5, 3, -1},                 {5, 0, -1},
        {5, 16, -1},                {-1, MazeGrid::kRight, -1}, {12, MazeGrid::kLeft, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.NextIndexByDirection(c.index, c.direction), c.expected)
            << c.index << " dir " << c.direction;
    EXPECT_EQ(grid.DirectionToNeighbour(3, 4), 0) << "the end of a line is no neighbour of the next";
}

TEST(MazeGridTest, EveryMazeIsPerfectAndAnswered) {
    const int sizes[][2] = {{8, 8}, {8, 10}, {13, 5}, {30, 30}, {1, 7}, {7, 1}, {1, 1}};
    for (const auto& size : sizes) {
        for (unsigned seed = 0; seed < 40; ++seed) {
            engine::AutoreleasePool pool;
            MazeGrid grid;
            ASSERT_TRUE(grid.Generate(size[0], size[1], Seeded(seed)));
            const int n = grid.cell_count();
            int reached = 0, passages = 0;
            Explore(grid, reached, passages);
            EXPECT_EQ(reached, n) << size[0] << "x" << size[1] << " seed " << seed;
            EXPECT_EQ(passages, n - 1) << "a perfect maze is a tree";
            std::vector<int> orders;
            for (int i = 0; i < n; ++i) orders.push_back(grid.visit_order(i));
            std::sort(orders.begin(), orders.end());
            for (int i = 0; i < n; ++i) ASSERT_EQ(orders[static_cast<std::size_t>(i)], i);
            EXPECT_EQ(grid.wall_order().size(), static_cast<std::size_t>(n));
            EXPECT_EQ(grid.wall_order().back(), 0) << "the root's walls come after all others";

            // The answer from the entrance and from a cell in the middle.
            auto finder = engine::makeRef<MazePathFinder>(&grid);
            for (int from : {0, n / 2}) {
                const std::vector<int> path = finder->FindPath(from, grid.last_index());
                if (from == grid.last_index()) {
                    EXPECT_TRUE(path.empty());
                    continue;
                }
                ExpectWalksTo(grid, from, path, grid.last_index());
            }
        }
    }
}

TEST(MazeGridTest, OneLineIsACorridorWithItsOpenings) {
    for (const auto& size : {std::pair<int, int>{6, 1}, std::pair<int, int>{1, 6}}) {
        MazeGrid grid;
        ASSERT_TRUE(grid.Generate(size.first, size.second, Seeded(3)));
        const int along = size.second == 1 ? MazeGrid::kRight : MazeGrid::kDown;
        for (int i = 0; i + 1 < grid.cell_count(); ++i) {
            EXPECT_EQ(grid.direction_bit(i), along) << i;
            EXPECT_EQ(grid.parent(i + 1), i);
        }
    }
    MazeGrid one;
    ASSERT_TRUE(one.Generate(1, 1, Seeded(0)));
    // The entrance on top and the exit on the right have no wall drawn, but
    // neither is a way out.
    EXPECT_EQ(one.walls(0), MazeGrid::kLeft | MazeGrid::kDown);
    EXPECT_FALSE(one.IsAvailableDirection(0, MazeGrid::kUp));
    EXPECT_FALSE(one.IsAvailableDirection(0, MazeGrid::kRight));
}

TEST(MazeGridTest, AlwaysTheFirstChoiceSnakesDownTheGrid) {
    MazeGrid grid;
    ASSERT_TRUE(grid.Generate(3, 3, [](int) { return 0; }));
    // Right along line 0, down at its end, left along line 1, ...
    const int order[] = {0, 1, 2, 5, 4, 3, 6, 7, 8};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(grid.visit_order(order[i]), i) << order[i];
    EXPECT_EQ(grid.walls(0), MazeGrid::kLeft | MazeGrid::kDown);
    EXPECT_EQ(grid.walls(8), MazeGrid::kUp | MazeGrid::kDown);
}

TEST(MazeGridTest, CarvingEndsWithAnyRandomSource) {
    // Sources that answer out of range, always the last choice or negative
    // numbers: every maze is still whole.
    const MazeGrid::RandomSource sources[] = {
        [](int max) { return max; },
        [](int max) { return max + 5; },
        [](int) { return -7; },
        [](int) { return 1 << 30; },
        nullptr,
    };
    for (const auto& random : sources) {
        MazeGrid grid;
        ASSERT_TRUE(grid.Generate(9, 7, random));
        int reached = 0, passages = 0;
        Explore(grid, reached, passages);
        EXPECT_EQ(reached, 63);
        EXPECT_EQ(passages, 62);
    }
}

TEST(MazeGridTest, AVeryDeepCarvingTreeBuildsItsWalls) {
    // One long corridor: the carving tree is a single path as deep as the
    // grid has cells.
    MazeGrid grid;
    ASSERT_TRUE(grid.Generate(1, 1000000, Seeded(5)));
    ASSERT_EQ(grid.wall_order().size(), 1000000u);
    EXPECT_EQ(grid.wall_order().front(), 999999);
    EXPECT_EQ(grid.walls(999999), MazeGrid::kLeft | MazeGrid::kDown);
}

TEST(MazeGridTest, RefusesSizesWithoutCells) {
    const int sizes[][2] = {{0, 5}, {5, 0}, {-3, 4}, {4, -3}, {50000, 50000}};
    for (const auto& size : sizes) {
        MazeGrid grid;
        EXPECT_FALSE(grid.Generate(size[0], size[1], Seeded(0))) << size[0] << "x" << size[1];
        EXPECT_TRUE(grid.empty());
        EXPECT_EQ(grid.NextIndexByDirection(0, MazeGrid::kRight), -1);
    }
}

TEST(MazeGridTest, AnswerOfALongWayNeedsNoMoreThanTheMaze) {
    // A snake through 40 x 40 cells: the way out runs through every line,
    // far past the search's default limits (100 steps, 1000 closed nodes).
    MazeGrid grid;
    ASSERT_TRUE(grid.Generate(40, 40, [](int) { return 0; }));
    engine::AutoreleasePool pool;
    auto finder = engine::makeRef<MazePathFinder>(&grid);
    const std::vector<int> path = finder->FindPath(0, grid.last_index());
    // The carving is one path, so the way out is as long as the exit's visit.
    EXPECT_EQ(path.size(), static_cast<std::size_t>(grid.visit_order(grid.last_index())));
    EXPECT_GT(path.size(), 1000u);
    ExpectWalksTo(grid, 0, path, grid.last_index());
    EXPECT_TRUE(finder->FindPath(grid.last_index(), grid.last_index()).empty());
}

}  // namespace
