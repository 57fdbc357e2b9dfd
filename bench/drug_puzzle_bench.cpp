// The drug board's region search and solved test, as one line change runs
// them: n x n cells cut into 2 x 2 regions, each region asked for by one
// group of its drugs (so every group is matched, the costliest answer).
// 8 x 8 is the largest board whose cells stay readable on the phone's
// screen; 16 x 16 holds four times its cells and 32 x 32 is the largest
// the puzzle data may ask for.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Dictionary.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_search_manager.h"

namespace {

const char* const kDrugs[] = {"red", "blue", "green", "white"};

engine::RefPtr<DrugPuzzleModel> MakeBoard(int n) {
    std::mt19937 random(777u + static_cast<unsigned>(n));
    std::vector<std::string> drugs(static_cast<std::size_t>(n) * n);
    for (std::string& drug : drugs) drug = kDrugs[random() % 4];
    std::string json = "{\"x_size\": " + std::to_string(n) + ", \"y_size\": " + std::to_string(n) + ", \"drugs\": [";
    for (std::size_t i = 0; i < drugs.size(); ++i) json += (i ? ",\"" : "\"") + drugs[i] + "\"";
    json += "], \"solutions\": [";
    // The last region's group first: each group is tried against every
    // region before its own.
    bool first = true;
    for (int by = n / 2 - 1; by >= 0; --by) {
        for (int bx = n / 2 - 1; bx >= 0; --bx) {
            std::string group;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    group += (group.empty() ? "" : ",") +
                             drugs[static_cast<std::size_t>((2 * by + dy) * n + 2 * bx + dx)];
            json += std::string(first ? "" : ",") + "\"{" + group + "}\"";
            first = false;
        }
    }
    json += "]}";
    engine::RefPtr<engine::Dictionary> args = JsonParser::parseToDictionary(json.c_str());
    auto model = engine::RefPtr<DrugPuzzleModel>::adopt(new DrugPuzzleModel);
    model->init();
    model->ReloadData(args.get());
    // Lines on every inner edge between two regions.
    for (int y = 1; y < 2 * n; ++y) {
        for (int x = 1; x < 2 * n; ++x) {
            const bool vertical = x % 2 == 0 && y % 2 == 1 && x % 4 == 0;
            const bool horizontal = x % 2 == 1 && y % 2 == 0 && y % 4 == 0;
            if (vertical || horizontal) model->AddLineToData(model->MakeLineByLineCoord(DrugPuzzleCoord(x, y)));
        }
    }
    return model;
}

void BM_DrugRegionsSolvedTest(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::RefPtr<DrugPuzzleModel> model = MakeBoard(n);
    if (!model->CheckComplete()) state.SkipWithError("the board is not solved");
    for (auto _ : state) benchmark::DoNotOptimize(model->CheckComplete());
    state.SetComplexityN(static_cast<benchmark::IterationCount>(n) * n);
}
BENCHMARK(BM_DrugRegionsSolvedTest)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Complexity();

void BM_DrugRegionSearch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::RefPtr<DrugPuzzleModel> model = MakeBoard(n);
    for (auto _ : state) benchmark::DoNotOptimize(model->search_manager()->MakeBundles());
    state.SetComplexityN(static_cast<benchmark::IterationCount>(n) * n);
}
BENCHMARK(BM_DrugRegionSearch)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Complexity();

}  // namespace

BENCHMARK_MAIN();
