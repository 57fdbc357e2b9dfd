// The game run headless at the phone's 720 x 1280 for ten minutes of its
// clock (the splash, then the title with its blinking prompt), its
// resident memory sampled at the end of each minute (counters rss_min_01 ..
// rss_min_10, in MiB), plus the growth from the first minute to the last. A run that stays flat after its
// first minute grows by about nothing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/common/HostOptions.h"
#include "app/headless/HeadlessHost.h"
#include "support/TempDir.h"

namespace {

constexpr long kFramesPerMinute = 60 * 60;
constexpr int kMinutes = 10;

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

void BM_HeadlessGameTenMinutes(benchmark::State& state) {
    testing_support::TempDir writable("headless_memory_bench");
    HostOptions options;
    options.headless = true;
    options.width = 720;
    options.height = 1280;
    options.seconds = kMinutes * 60;
    options.writableDir = writable.path();
    std::vector<double> samples;
    for (auto _ : state) {
        samples.clear();
        int status = RunHeadless(options, [&](long frame, double, Host&) {
            if (frame > 0 && frame % kFramesPerMinute == 0) samples.push_back(residentMiB());
        });
        if (status != 0) {
            state.SkipWithError("the headless run failed");
            return;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "rss_min_%02zu", i + 1);
        state.counters[name] = samples[i];
    }
    if (samples.size() >= 2) state.counters["growth_after_min_1"] = samples.back() - samples.front();
}

}  // namespace

BENCHMARK(BM_HeadlessGameTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
