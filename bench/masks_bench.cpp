// Opacity masks of an atlas of 64 frames of 256 x 256 (a 2048 x 2048
// texture): the builder's wall time with one worker against the pool, and
// the whole request through the cache (plist, PNG decode, build, merge and
// callback on the main thread). Then the same for the demo jigsaw's atlas
// (the build's generated art: a 609 x 672 background, the outline picture
// and six pieces) as the puzzle makes it, and its build on the calling
// thread.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/template/singleton_template.h"
#include "engine/director/Director.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "utils/textures/pm_alpha_map_builder.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace {

constexpr int kColumns = 8;
constexpr int kFrameSize = 256;
constexpr int kTextureSize = kColumns * kFrameSize;

std::shared_ptr<const engine::Image> atlasImage() {
    static std::shared_ptr<const engine::Image> image = [] {
        auto img = std::make_shared<engine::Image>();
        img->width = kTextureSize;
        img->height = kTextureSize;
        img->rgba.resize(static_cast<std::size_t>(kTextureSize) * kTextureSize * 4);
        for (int y = 0; y < kTextureSize; ++y)
            for (int x = 0; x < kTextureSize; ++x) {
                // A round piece in every cell: opaque inside, clear outside.
                int dx = x % kFrameSize - kFrameSize / 2, dy = y % kFrameSize - kFrameSize / 2;
                img->rgba[(static_cast<std::size_t>(y) * kTextureSize + x) * 4 + 3] =
                    dx * dx + dy * dy < 100 * 100 ? 255 : 0;
            }
        return img;
    }();
    return image;
}

std::vector<PMAlphaMapBuilder::AsyncArgument> atlasFrames() {
    std::vector<PMAlphaMapBuilder::AsyncArgument> frames;
    for (int r = 0; r < kColumns; ++r)
        for (int c = 0; c < kColumns; ++c)
            frames.push_back(PMAlphaMapBuilder::AsyncArgument{
                "piece_" + std::to_string(r * kColumns + c) + ".png", static_cast<unsigned>(c * kFrameSize),
                static_cast<unsigned>(r * kFrameSize), kFrameSize, kFrameSize});
    return frames;
}

// The builder alone; range(0) is the worker bound (0: one per core).
void BM_BuildAtlasMasks(benchmark::State& state) {
    PMAlphaMapBuilder builder(static_cast<unsigned>(state.range(0)));
    auto image = atlasImage();
    auto frames = atlasFrames();
    for (auto _ : state) {
        builder.Submit(image, frames);
        std::vector<PMAlphaMapBuilder::FinishedJob> done;
        while (done.empty()) {
            builder.WaitForFinished(std::chrono::milliseconds(100));
            done = builder.TakeFinished();
        }
        benchmark::DoNotOptimize(done);
    }
    state.counters["workers"] = static_cast<double>(builder.worker_count());
    state.counters["cores"] = PMAlphaMapBuilder::CoreCount();
}
BENCHMARK(BM_BuildAtlasMasks)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One frame on the calling thread: the scan itself.
void BM_BuildOneFrame(benchmark::State& state) {
    auto image = atlasImage();
    std::vector<std::uint8_t> bits;
    for (auto _ : state) {
        PMAlphaMap::BuildBitsByImageByFrame(*image, kFrameSize, kFrameSize, kFrameSize, kFrameSize, bits);
        benchmark::DoNotOptimize(bits.data());
    }
}
BENCHMARK(BM_BuildOneFrame)->Unit(benchmark::kMicrosecond);

class Waiter : public engine::Ref {
public:
    void Done() { done = true; }
    bool done = false;
};

// The whole request of the atlas through the cache, driven by the main
// loop, once an iteration; range(0) is the worker bound (0: one per core).
void RequestThroughTheCache(benchmark::State& state, const char* atlas) {
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    cache->set_builder(std::make_unique<PMAlphaMapBuilder>(static_cast<unsigned>(state.range(0))));
    double now = 0;
    auto waiter = engine::makeRef<Waiter>();
    for (auto _ : state) {
        waiter->done = false;
        cache->AddAlphaMapByAtlasNameAsync(atlas, waiter.get(), engine::voidHandler(&Waiter::Done));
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

void BM_CacheRequest(benchmark::State& state) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("masks_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    engine::writePngFile(dir + "/bench_atlas.png", *atlasImage());
    {
        std::ofstream plist(dir + "/bench_atlas.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
                 "version=\"1.0\"><dict><key>frames</key><dict>";
        for (const auto& f : atlasFrames())
            plist << "<key>" << f.frame_name << "</key><dict><key>frame</key><string>{{" << f.x << "," << f.y
                  << "},{" << f.width << "," << f.height << "}}</string></dict>";
        plist << "</dict><key>metadata</key><dict><key>realTextureFileName</key><string>bench_atlas.png</"
                 "string>"
                 "</dict></dict></plist>\n";
    }
    engine::FileUtils::shared().setSearchPaths({dir + "/"});
    RequestThroughTheCache(state, "bench_atlas");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CacheRequest)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

const char kJigsawAtlas[] = "p_jigsaw_1";

void BM_JigsawMasksInTheBackground(benchmark::State& state) {
    engine::FileUtils::shared().setSearchPaths({BUILD_CONTENT_DIR "/"});
    RequestThroughTheCache(state, kJigsawAtlas);
}
BENCHMARK(BM_JigsawMasksInTheBackground)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_JigsawMasksOnThisThread(benchmark::State& state) {
    engine::FileUtils::shared().setSearchPaths({BUILD_CONTENT_DIR "/"});
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    for (auto _ : state) {
        if (!cache->AddAlphaMapByAltasName(kJigsawAtlas)) {
            state.SkipWithError("the atlas could not be read");
            break;
        }
    }
    Singleton<PMAlphaMapCache>::Purge();
}
BENCHMARK(BM_JigsawMasksOnThisThread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
