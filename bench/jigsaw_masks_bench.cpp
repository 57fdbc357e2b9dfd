// The opacity masks of the demo jigsaw's atlas (the build's generated art:
// a 609 x 672 background, the outline picture and six pieces): the whole
// background request through the cache, as the puzzle makes it, with one
// worker and with the pool, and the same build on the calling thread.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "config/template/singleton_template.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "utils/textures/pm_alpha_map_builder.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace {

const char kAtlas[] = "p_jigsaw_1";

class Waiter : public engine::Ref {
public:
    void Done() { done = true; }
    bool done = false;
};

void UseBuildContent() {
    engine::FileUtils::shared().setSearchPaths({BUILD_CONTENT_DIR "/"});
}

// range(0): the worker bound (0: one per core).
void BM_JigsawMasksInTheBackground(benchmark::State& state) {
    UseBuildContent();
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    cache->set_builder(std::make_unique<PMAlphaMapBuilder>(static_cast<unsigned>(state.range(0))));
    double now = 0;
    auto waiter = engine::makeRef<Waiter>();
    for (auto _ : state) {
        waiter->done = false;
        cache->AddAlphaMapByAtlasNameAsync(kAtlas, waiter.get(), engine::voidHandler(&Waiter::Done));
        if (cache->pending_request_count() == 0) {
            state.SkipWithError("the atlas could not be read");
            break;
        }
        while (!waiter->done) {
            cache->builder()->WaitForFinished(std::chrono::milliseconds(1));
            engine::Director::shared().mainLoop(now += 1.0 / 60);
        }
    }
    Singleton<PMAlphaMapCache>::Purge();
}
BENCHMARK(BM_JigsawMasksInTheBackground)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_JigsawMasksOnThisThread(benchmark::State& state) {
    UseBuildContent();
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    for (auto _ : state) {
        if (!cache->AddAlphaMapByAltasName(kAtlas)) {
            state.SkipWithError("the atlas could not be read");
            break;
        }
    }
    Singleton<PMAlphaMapCache>::Purge();
}
BENCHMARK(BM_JigsawMasksOnThisThread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
