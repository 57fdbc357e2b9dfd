// An hour of the game's virtual clock in one headless process, played as
// rounds of its screens (main menu, settings, collections, episode list,
// place screen, a puzzle replay through the frame, back to the menu),
// sampling every virtual minute the resident memory (/proc/self/statm) and
// the engine's texture cache, and the allocator's bytes in use. Counters:
// rss_mib and textures at minutes 1, 10, 30 and 60, their growth from the
// end of the first round to the end of the hour, and the heap in use at
// minutes 1 and 60; the whole table is printed with LONG_SESSION_TABLE=1.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/textures/TextureCache.h"
#include "support/game/ScreenRound.h"

namespace {

constexpr double kSessionSeconds = 60 * 60;
constexpr double kMinute = 60;

struct Sample {
    double minute = 0;
    double rss_mib = 0;
    std::size_t textures = 0;
    double texture_mib = 0;
    // What the allocator has handed out and not had back: growth here is
    // the program's, growth of rss alone the allocator's.
    double heap_mib = 0;
};

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

Sample Take(double minute) {
    const engine::TextureCache::Usage usage = engine::TextureCache::shared().usage();
    const struct mallinfo2 heap = mallinfo2();
    return {minute, ResidentMiB(), usage.textures, static_cast<double>(usage.pixelBytes) / (1024.0 * 1024.0),
            static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)};
}

void BM_LongSessionOfMixedPlay(benchmark::State& state) {
    std::vector<Sample> samples;
    Sample after_first_round;
    std::size_t missed = 0;
    std::size_t failed_checks = 0;
    for (auto _ : state) {
        samples.clear();
        failed_checks = 0;
        testing_support::GameSession game;
        testing_support::ScreenRound round(game);
        game.Launch();
        if (!round.ReachMainMenu()) {
            state.SkipWithError("the main menu did not come");
            return;
        }
        double next_minute = kMinute;
        int rounds = 0;
        while (game.h().Now() < kSessionSeconds) {
            round.Play(rounds % 2 == 1);
            // What the test environment records is the harness's, not the
            // game's: counted and let go.
            failed_checks += game.h().AssertTexts().size();
            game.ui().ClearRecords();
            if (++rounds == 1) after_first_round = Take(game.h().Now() / kMinute);
            while (game.h().Now() >= next_minute && next_minute <= kSessionSeconds) {
                samples.push_back(Take(next_minute / kMinute));
                next_minute += kMinute;
            }
        }
        missed = round.missed().size();
        state.counters["rounds"] = rounds;
    }
    if (samples.empty()) return;
    auto at = [&](std::size_t minute) { return samples[std::min(minute, samples.size()) - 1]; };
    for (std::size_t minute : {1, 10, 30, 60}) {
        char name[32];
        std::snprintf(name, sizeof name, "rss_mib_min_%02zu", minute);
        state.counters[name] = at(minute).rss_mib;
        std::snprintf(name, sizeof name, "textures_min_%02zu", minute);
        state.counters[name] = static_cast<double>(at(minute).textures);
    }
    state.counters["rss_growth_after_round_1"] = samples.back().rss_mib - after_first_round.rss_mib;
    state.counters["heap_mib_min_01"] = at(1).heap_mib;
    state.counters["heap_mib_min_60"] = at(60).heap_mib;
    state.counters["heap_growth_after_min_1"] = samples.back().heap_mib - at(1).heap_mib;
    state.counters["texture_growth_after_round_1"] =
        static_cast<double>(samples.back().textures) - static_cast<double>(after_first_round.textures);
    state.counters["missed_screens"] = static_cast<double>(missed);
    state.counters["failed_checks"] = static_cast<double>(failed_checks);
    if (std::getenv("LONG_SESSION_TABLE")) {
        std::printf("minute  rss_mib  heap_mib  textures  texture_mib\n");
        std::printf("round1  %7.1f  %8.2f  %8zu  %11.2f\n", after_first_round.rss_mib, after_first_round.heap_mib,
                    after_first_round.textures, after_first_round.texture_mib);
        for (const Sample& s : samples)
            std::printf("%6.0f  %7.1f  %8.2f  %8zu  %11.2f\n", s.minute, s.rss_mib, s.heap_mib, s.textures,
                        s.texture_mib);
    }
}

}  // namespace

BENCHMARK(BM_LongSessionOfMixedPlay)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
