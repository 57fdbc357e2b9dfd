// A* over perfect mazes of n x n cells, corner to corner, with a children
// callback written the way the random maze's is. The limits are raised so
// that every maze is solved.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/Array.h"
#include "utils/algorithm/AStarUtil.h"

namespace {

using engine::Point;

// A passage is stored once, in the cell on its west or north side. A cell's own west and north
// openings are therefore read from its neighbours' bits.
enum : std::uint8_t { kEast = 1, kSouth = 2 };

// Passages carved by a depth-first walk with a fixed seed.
class Maze : public engine::Ref {
public:
    // Cells are numbered row by row, cell = y * n + x, so with n = 16 cell 35 is x 3, y 2. n must
    // be at least 1, because the walk starts by marking cell 0.
    explicit Maze(int n) : n_(n), open_(static_cast<std::size_t>(n) * n, 0) {
        std::mt19937 random(12345u + static_cast<unsigned>(n));
        std::vector<bool> seen(open_.size(), false);
        std::vector<int> stack{0};
        seen[0] = true;
        while (!stack.empty()) {
            int cell = stack.back();
            int x = cell % n_, y = cell / n_;
            int options[4], count = 0;
            if (x + 1 < n_ && !seen[cell + 1]) options[count++] = cell + 1;
            if (x > 0 && !seen[cell - 1]) options[count++] = cell - 1;
            if (y + 1 < n_ && !seen[cell + n_]) options[count++] = cell + n_;
            if (y > 0 && !seen[cell - n_]) options[count++] = cell - n_;
            if (count == 0) {
                stack.pop_back();
                continue;
            }
            // Only unseen cells are candidates, so each cell but the first is entered once. That
            // carves n * n - 1 passages and leaves exactly one route between two cells.
            int next = options[random() % count];
            if (next == cell + 1) open_[cell] |= kEast;
            // A step west or north sets the bit on the cell being entered: going from cell 5 to
            // cell 4 marks kEast on 4.
            if (next == cell - 1) open_[next] |= kEast;
            if (next == cell + n_) open_[cell] |= kSouth;
            if (next == cell - n_) open_[next] |= kSouth;
            seen[next] = true;
            stack.push_back(next);
        }
    }

    // Only the target is checked against the edges, and this must come before the lookups that
    // index by it. The start is taken to be inside the maze. Diagonal steps, longer steps and
    // staying put all give false.
    bool CanMove(const Point& from, const Point& to) {
        int fx = static_cast<int>(from.x), fy = static_cast<int>(from.y);
        int tx = static_cast<int>(to.x), ty = static_cast<int>(to.y);
        if (tx < 0 || ty < 0 || tx >= n_ || ty >= n_) return false;
        if (ty == fy && tx == fx + 1) return open_[fy * n_ + fx] & kEast;
        if (ty == fy && tx == fx - 1) return open_[ty * n_ + tx] & kEast;
        if (tx == fx && ty == fy + 1) return open_[fy * n_ + fx] & kSouth;
        if (tx == fx && ty == fy - 1) return open_[ty * n_ + tx] & kSouth;
        return false;
    }

    // Moves are single steps along one axis, so the Manhattan distance to the goal is never more
    // than the steps left. Data that is not a PathPoint counts as 0.
    unsigned Estimate(engine::Ref* data) {
        auto* p = engine::as<PathPoint>(data);
        return p ? static_cast<unsigned>(AStarUtil::ManhattanDistance(p->point(), Goal())) : 0;
    }

    // A neighbour that the search already holds as a leaf is updated in place and left out of the
    // result. The returned array has only the nodes made here.
    engine::Array* Children(PathNode* node, AStarUtil* search) {
        auto* children = engine::Array::create();
        const Point at = engine::as<PathPoint>(node->data())->point();
        for (Point step : {Point(1, 0), Point(0, 1), Point(-1, 0), Point(0, -1)}) {
            Point next = at + step;
            if (!search->IsPossibleCoordToMove(at, next)) continue;
            PathPoint* data = PathPoint::create(next);
            if (search->IsVisitedData(data)) continue;
            PathNode* child = search->GetLeafNodeByData(data);
            bool made = child == nullptr;
            if (made) {
                child = PathNode::create();
                child->set_data(data);
                child->set_parent(node);
                child->set_leaf(true);
                child->set_admissible_distance(search->AdmissibleDistance(data));
            }
            // The cost grows from the larger of the two nodes: a parent at 4 and a child at 0 make
            // the child 5.
            unsigned larger = std::max(node->cost_distance(), child->cost_distance());
            child->set_cost_distance(larger + 1);
            if (made) children->addObject(child);
        }
        return children;
    }

    Point Goal() const { return Point(static_cast<float>(n_ - 1), static_cast<float>(n_ - 1)); }
    int size() const { return n_; }

private:
    int n_;
    std::vector<std::uint8_t> open_;
};

void BM_MazeSearch(benchmark::State& state) {
    auto maze = engine::makeRef<Maze>(static_cast<int>(state.range(0)));
    const unsigned cells = static_cast<unsigned>(maze->size() * maze->size());
    std::size_t length = 0, closed = 0;
    for (auto _ : state) {
        auto search = engine::makeRef<AStarUtil>();
        // No route can visit more cells than the maze has, so the cell count is enough for both
        // limits: 4096 for n = 64.
        search->set_max_path_cost(cells);
        search->set_max_closed_nodes(cells);
        engine::Array* path =
            search->Search(kPM_PATH_DATA_TYPE_POINT, PathPoint::create(Point(0, 0)), maze->Goal(), maze.get(),
                           isPossibleCoordFunc(&Maze::CanMove), admissibleDistanceFunc(&Maze::Estimate),
                           possibleChildrenFunc(&Maze::Children));
        // Both counts are taken before the search is dropped and the pool drained, since nothing
        // here owns the path array.
        length = path->count();
        closed = search->path_nodes()->count();
        search.reset();
        engine::AutoreleasePool::drainMain();
    }
    if (length == 0) state.SkipWithError("maze not solved");
    state.counters["path"] = static_cast<double>(length);
    state.counters["closed"] = static_cast<double>(closed);
}
// The argument is the side of the maze, so the runs cover 256, 1024 and 4096 cells.
BENCHMARK(BM_MazeSearch)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
