// The costliest steps of the tile and line puzzles on their largest demo
// boards and on boards of four times as many cells: the sliding tiles'
// scramble (a walk of the gap with a distance sum after each pass) and the
// connect same stroke (the path test on every move of the finger, the
// solved test when the link closes).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "puzzles/cell_puzzle/model/cells_puzzle_model.h"
#include "puzzles/connect_same_block/model/connect_same_block_model.h"
#include "utils/random_util.h"

namespace {

// The models' debug lines are still formatted, but not written: the
// figures are the steps', not the terminal's.
class QuietLog {
public:
    QuietLog() : previous_(engine::setPlatformSinks({[](const std::string&) {}, nullptr, nullptr})) {}
    ~QuietLog() { engine::setPlatformSinks(previous_); }

private:
    engine::PlatformSinks previous_;
};

// Args: side, shuffle num. 4 x 4 with 40 is the largest demo board.
void BM_SlidingTilesScramble(benchmark::State& state) {
    QuietLog quiet;
    std::mt19937 random(2024u);
    RandomUtil::SetSourceForTesting([&random] { return static_cast<std::uint32_t>(random()); });
    CellsPuzzleModel::Params params;
    params.x_size = params.y_size = static_cast<int>(state.range(0));
    params.shuffle_num = static_cast<int>(state.range(1));
    CellsPuzzleModel model;
    for (auto _ : state) {
        model.Build(params);
        model.Shake();
        benchmark::DoNotOptimize(model.AdmissibleDistance());
    }
    RandomUtil::SetSourceForTesting(nullptr);
    state.counters["cells"] = params.x_size * params.y_size;
}
BENCHMARK(BM_SlidingTilesScramble)->Args({4, 40})->Args({8, 40})->Args({8, 160});

// A side x side board with one pair of endpoints at the two ends of a
// snake through every cell; one stroke along the snake joins them and
// solves the board.
struct SnakeBoard {
    std::string input;
    std::vector<int> path;
};

SnakeBoard Snake(int side) {
    SnakeBoard board;
    for (int row = 0; row < side; ++row)
        for (int i = 0; i < side; ++i) board.path.push_back(row * side + (row % 2 ? side - 1 - i : i));
    std::vector<int> values(static_cast<std::size_t>(side) * side, 0);
    values[board.path.front()] = values[board.path.back()] = 1;
    board.input = "{";
    for (std::size_t i = 0; i < values.size(); ++i) board.input += (i ? "," : "") + std::to_string(values[i]);
    board.input += "}";
    return board;
}

// Arg: side. 5 x 5 is the demo board.
void BM_ConnectSameStroke(benchmark::State& state) {
    QuietLog quiet;
    const int side = static_cast<int>(state.range(0));
    const SnakeBoard board = Snake(side);
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    for (const char* key : {"x_num", "y_num", "img_x_num", "img_y_num"})
        args->setObject(engine::Integer::create(side), key);
    args->setObject(engine::String::create("bench"), "asset_name");
    args->setObject(engine::String::create(board.input), "input_arr");
    ConnectSameBlockModel model;
    model.ResetByArgs(args.get());
    bool solved = false;
    for (auto _ : state) {
        model.MakeInitPuzzle();
        model.TouchBegan(board.path.front());
        // A finger reports several moves inside each cell.
        for (int index : board.path)
            for (int i = 0; i < 3; ++i) solved = model.TouchMoved(index) || solved;
        benchmark::DoNotOptimize(solved);
    }
    if (!solved) state.SkipWithError("the stroke did not solve the board");
    state.counters["cells"] = side * side;
}
BENCHMARK(BM_ConnectSameStroke)->Arg(5)->Arg(10);

}  // namespace
BENCHMARK_MAIN();
