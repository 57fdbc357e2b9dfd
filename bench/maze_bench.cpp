// The random maze's work per play: carving a maze (cells, passages and the
// walls' order) and finding its way out from the entrance, at the demo's
// largest board (8 x 10 cells), at four and at sixteen times its cells.
// Both run once per maze, inside one frame: the target is well under
// 1/60 s at the board's sizes.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/base/Ref.h"
#include "puzzles/maze_puzzle/model/maze_grid.h"
#include "puzzles/maze_puzzle/model/maze_path_finder.h"

namespace {

MazeGrid::RandomSource Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int max) { return std::uniform_int_distribution<int>(0, max)(*engine); };
}

void BM_MazeGenerate(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    auto random = Seeded(7);
    for (auto _ : state) {
        MazeGrid grid;
        benchmark::DoNotOptimize(grid.Generate(w, h, random));
    }
    state.counters["cells"] = w * h;
}

void BM_MazeAnswer(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    MazeGrid grid;
    grid.Generate(w, h, Seeded(7));
    std::size_t steps = 0;
    for (auto _ : state) {
        engine::AutoreleasePool pool;
        auto finder = engine::makeRef<MazePathFinder>(&grid);
        steps = finder->FindPath(0, grid.last_index()).size();
        benchmark::DoNotOptimize(steps);
    }
    state.counters["cells"] = w * h;
    state.counters["steps"] = static_cast<double>(steps);
}

BENCHMARK(BM_MazeGenerate)->Args({8, 10})->Args({16, 20})->Args({32, 40})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MazeAnswer)->Args({8, 10})->Args({16, 20})->Args({32, 40})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
