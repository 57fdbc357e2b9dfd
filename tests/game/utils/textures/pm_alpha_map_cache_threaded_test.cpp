/*
 * Checks that a background request for an atlas's masks ends in one callback on the main thread,
 * made after the masks are stored, and in none once the target or the cache is gone or the atlas
 * cannot be read. A test writes a generated atlas to a temporary folder, lets a MaskTarget request
 * it, and turns the main loop by hand, since results are delivered inside its frames. Stored masks
 * can then be compared pixel by pixel with the pattern that drew the texture. The cache is a
 * singleton, so it is purged before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/template/singleton_template.h"
#include "engine/director/Director.h"
#include "game/utils/textures/mask_fixture.h"
#include "support/PlatformCapture.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace {

using mask_fixture::Frame;
using mask_fixture::gridFrames;
using mask_fixture::patternAlpha;
using mask_fixture::patternImage;
using namespace std::chrono_literals;

// Callbacks that reach a target after its destructor has run.
int callsIntoDestroyedTargets = 0;

// A puzzle stand-in: asks for masks, and cancels its requests when it goes.
class MaskTarget : public engine::Ref {
public:
    explicit MaskTarget(std::vector<Frame> expected = {}) : expected_(std::move(expected)) {}
    // A pending request does not keep its target alive, so the target has to withdraw its requests
    // before it goes; otherwise the cache would later call a dead object.
    ~MaskTarget() override {
        PMAlphaMapCache::CancelSharedRequestsByTarget(this);
        destroyed_ = true;
    }

    // Looks the expected frames up at the moment of the call, which shows that they were cached
    // first. Without expected frames allPresent simply ends up true. onReady comes last, after the
    // notes are taken, because it may free other targets.
    void OnMasksReady() {
        if (destroyed_) ++callsIntoDestroyedTargets;
        ++calls;
        thread = std::this_thread::get_id();
        allPresent = true;
        for (const Frame& f : expected_)
            if (!PMAlphaMapCache::SharedCache()->GetAlphaMapByName(f.name.c_str())) allPresent = false;
        if (onReady) onReady();
    }

    void Request(const char* atlas) {
        PMAlphaMapCache::SharedCache()->AddAlphaMapByAtlasNameAsync(
            atlas, this, engine::voidHandler(&MaskTarget::OnMasksReady));
    }

    int calls = 0;
    bool allPresent = false;
    std::thread::id thread;
    std::function<void()> onReady;

private:
    std::vector<Frame> expected_;
    bool destroyed_ = false;
};

// A builder whose threads never start.
class NoThreadBuilder : public PMAlphaMapBuilder {
protected:
    // Reports failure and drops the work it was given, as when the system refuses a thread, so the
    // builder has to finish its jobs without workers.
    bool StartThread(std::function<void()>, std::thread&) override { return false; }
};

class PMAlphaMapCacheAsyncTest : public testing::Test {
protected:
    void SetUp() override {
        Singleton<PMAlphaMapCache>::Purge();
        callsIntoDestroyedTargets = 0;
    }
    void TearDown() override {
        Singleton<PMAlphaMapCache>::Purge();
        engine::AutoreleasePool::drainMain();
    }

    // Runs frames of the main loop until done() holds, within a bound.
    bool RunFramesUntil(const std::function<bool()>& done, std::chrono::seconds bound = 30s) {
        // The bound is real time because the workers run in real time, while the director gets an
        // invented clock that moves 1/60 second per frame. done() is asked after the frame, so a
        // lambda that returns true runs exactly one frame.
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < deadline) {
            now_ += 1.0 / 60;
            engine::Director::shared().mainLoop(now_);
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    // Until the builder has nothing left, then a few frames more for any
    // callback that might still be on its way.
    void RunFramesUntilQuiet() {
        PMAlphaMapBuilder* builder = PMAlphaMapCache::SharedCache()->builder();
        ASSERT_TRUE(RunFramesUntil([&] { return builder->outstanding_job_count() == 0; }));
        for (int i = 0; i < 5; ++i) RunFramesUntil([] { return true; });
    }

    void ExpectMasksOf(const std::vector<Frame>& frames, int seed) {
        for (const Frame& f : frames) {
            PMAlphaMap* map = PMAlphaMapCache::SharedCache()->GetAlphaMapByName(f.name.c_str());
            ASSERT_NE(map, nullptr) << f.name;
            ASSERT_EQ(map->width(), static_cast<unsigned>(f.w));
            ASSERT_EQ(map->height(), static_cast<unsigned>(f.h));
            // A mask counts from its frame's corner and the pattern from the texture's, hence the
            // added f.x and f.y. For piece_5 at (32, 24) with seed 1, pixel (1, 2) is (33, 26) in
            // the texture: 33 * 31 + 26 * 17 + 7 = 1472, which leaves 9 modulo 11, so its alpha is
            // 220 and the check must be true.
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x)
                    ASSERT_EQ(map->CheckByXByY(x, y), patternAlpha(f.x + x, f.y + y, seed) != 0)
                        << f.name << " " << x << "," << y;
        }
    }

    mask_fixture::ContentFolder content;
    testing_support::PlatformCapture capture;
    double now_ = 1000;
};

TEST_F(PMAlphaMapCacheAsyncTest, OneCallbackOnTheMainThreadAfterAllFramesAreCached) {
    auto frames = gridFrames("piece", 4, 3, 32, 24);
    content.writeAtlas("jigsaw", patternImage(128, 72, 1), frames);
    auto target = engine::makeRef<MaskTarget>(frames);

    target->Request("jigsaw");
    // The callback must not come from inside Request. No frame has run yet, so the request is
    // still pending however fast the workers are.
    EXPECT_EQ(target->calls, 0);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 1u);
    ASSERT_TRUE(RunFramesUntil([&] { return target->calls > 0; }));
    EXPECT_TRUE(target->allPresent);
    EXPECT_EQ(target->thread, std::this_thread::get_id());

    RunFramesUntilQuiet();
    EXPECT_EQ(target->calls, 1);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 0u);
    ExpectMasksOf(frames, 1);
    EXPECT_TRUE(capture.assertTexts().empty());
}

TEST_F(PMAlphaMapCacheAsyncTest, ConcurrentRequestsEachGetTheirOwnCallback) {
    auto jigsaw = gridFrames("jig", 6, 4, 16, 16);
    auto match = gridFrames("match", 3, 3, 20, 12);
    content.writeAtlas("jigsaw", patternImage(96, 64, 2), jigsaw);
    content.writeAtlas("match", patternImage(60, 36, 3), match);
    auto first = engine::makeRef<MaskTarget>(jigsaw);
    auto second = engine::makeRef<MaskTarget>(match);
    auto again = engine::makeRef<MaskTarget>(jigsaw);

    // The jigsaw atlas is asked for twice while its first request is still open, and both targets
    // must get their own call. The textures use different seeds, so masks mixed up between the
    // atlases would fail the comparison below.
    first->Request("jigsaw");
    second->Request("match");
    again->Request("jigsaw");
    ASSERT_TRUE(RunFramesUntil([&] { return first->calls && second->calls && again->calls; }));
    RunFramesUntilQuiet();
    for (MaskTarget* t : {first.get(), second.get(), again.get()}) {
        EXPECT_EQ(t->calls, 1);
        EXPECT_TRUE(t->allPresent);
    }
    ExpectMasksOf(jigsaw, 2);
    ExpectMasksOf(match, 3);
}

TEST_F(PMAlphaMapCacheAsyncTest, TargetDestroyedBeforeItsResultsIsNeverCalledBack) {
    auto frames = gridFrames("big", 8, 8, 64, 64);
    content.writeAtlas("big", patternImage(512, 512, 4), frames);
    auto survivor = engine::makeRef<MaskTarget>();
    {
        auto leaving = engine::makeRef<MaskTarget>();
        leaving->Request("big");
        survivor->Request("big");
        // The player leaves the puzzle while the workers are busy.
    }
    // The destructor of leaving has withdrawn one request at the end of the scope. Both were for
    // the same atlas, so cancelling must go by target and leave the survivor's request standing.
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 1u);
    RunFramesUntilQuiet();
    EXPECT_EQ(callsIntoDestroyedTargets, 0);
    EXPECT_EQ(survivor->calls, 1);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 0u);
}

TEST_F(PMAlphaMapCacheAsyncTest, CancelledRequestLeavesTheCacheAlone) {
    auto frames = gridFrames("solo", 4, 4, 32, 32);
    content.writeAtlas("solo", patternImage(128, 128, 5), frames);
    {
        auto leaving = engine::makeRef<MaskTarget>();
        leaving->Request("solo");
    }
    RunFramesUntilQuiet();
    EXPECT_EQ(callsIntoDestroyedTargets, 0);
    // With its one requester gone, the atlas must not enter the cache, so each lookup gives null
    // even if a worker had already built the mask.
    for (const Frame& f : frames)
        EXPECT_EQ(PMAlphaMapCache::SharedCache()->GetAlphaMapByName(f.name.c_str()), nullptr);
}

TEST_F(PMAlphaMapCacheAsyncTest, CallbackMayDestroyAnotherWaitingTarget) {
    // One worker builds the jobs in order, so the first is called back first.
    PMAlphaMapCache::SharedCache()->set_builder(std::make_unique<PMAlphaMapBuilder>(1));
    content.writeAtlas("a", patternImage(64, 64, 6), gridFrames("a", 2, 2, 32, 32));
    content.writeAtlas("b", patternImage(64, 64, 7), gridFrames("b", 2, 2, 32, 32));
    auto first = engine::makeRef<MaskTarget>();
    // Held by a single reference, so the release in the callback destroys it while its own request
    // may still be open. Its destructor then cancels from inside the cache's delivery, which must
    // cope with its requests changing under it. The null keeps a further call from releasing
    // twice.
    auto* second = new MaskTarget;
    first->onReady = [&] {
        if (second) second->release();
        second = nullptr;
    };

    first->Request("a");
    second->Request("b");
    ASSERT_TRUE(RunFramesUntil([&] { return first->calls > 0; }));
    RunFramesUntilQuiet();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(callsIntoDestroyedTargets, 0);
    EXPECT_EQ(first->calls, 1);
}

TEST_F(PMAlphaMapCacheAsyncTest, CacheGoneWhileBuildingCallsNobody) {
    content.writeAtlas("big", patternImage(512, 256, 8), gridFrames("big", 8, 4, 64, 64));
    auto target = engine::makeRef<MaskTarget>();
    target->Request("big");
    // The purge comes before a frame has run, so nothing can have been delivered yet. The frames
    // afterwards give leftover results a chance to arrive, and none may reach the target.
    Singleton<PMAlphaMapCache>::Purge();
    for (int i = 0; i < 10; ++i) RunFramesUntil([] { return true; });
    EXPECT_EQ(target->calls, 0);
}

TEST_F(PMAlphaMapCacheAsyncTest, FailuresEndTheRequestWithoutCallback) {
    content.writeAtlas("good", patternImage(32, 32, 9), gridFrames("good", 2, 2, 16, 16));
    content.writeText("empty.plist", mask_fixture::atlasPlist({}, "good.png"));
    content.writeText("lost.plist", mask_fixture::atlasPlist(gridFrames("lost", 1, 1, 8, 8), "nowhere.png"));
    content.writeText("garbage.png", "not a png at all");
    content.writeText("broken.plist",
                      mask_fixture::atlasPlist(gridFrames("broken", 1, 1, 8, 8), "garbage.png"));
    struct Case {
        const char* atlas;
        const char* logged;
    };
    // The four atlases fail at different stages: no plist, a plist without frames, a texture that
    // does not exist, and one that cannot be decoded.
    for (Case c : {Case{"missing", "missing.plist"}, Case{"empty", "has no frames"},
                   Case{"lost", "nowhere.png"}, Case{"broken", "garbage.png"}}) {
        SCOPED_TRACE(c.atlas);
        // Otherwise a message from an earlier case could satisfy the check below.
        capture.clear();
        auto target = engine::makeRef<MaskTarget>();
        target->Request(c.atlas);
        // Already zero before a frame has run: these failures are found inside Request, which
        // drops the request at once.
        EXPECT_EQ(PMAlphaMapCache::SharedCache()->pending_request_count(), 0u);
        RunFramesUntilQuiet();
        EXPECT_EQ(target->calls, 0);
        EXPECT_TRUE(capture.logged(c.logged));
        EXPECT_TRUE(capture.assertTexts().empty());
    }
    // The cache is still in working order afterwards.
    auto target = engine::makeRef<MaskTarget>();
    target->Request("good");
    ASSERT_TRUE(RunFramesUntil([&] { return target->calls > 0; }));
}

TEST_F(PMAlphaMapCacheAsyncTest, FailedThreadStartStillCompletesOnTheMainThread) {
    PMAlphaMapCache::SharedCache()->set_builder(std::make_unique<NoThreadBuilder>());
    auto frames = gridFrames("tile", 3, 2, 16, 16);
    content.writeAtlas("tiles", patternImage(48, 32, 10), frames);
    auto target = engine::makeRef<MaskTarget>(frames);

    target->Request("tiles");
    // Even without workers the callback waits for a frame, so callers see the same order of events
    // as with threads.
    EXPECT_EQ(target->calls, 0);
    ASSERT_TRUE(RunFramesUntil([&] { return target->calls > 0; }));
    EXPECT_TRUE(target->allPresent);
    EXPECT_EQ(PMAlphaMapCache::SharedCache()->builder()->worker_count(), 0u);
    EXPECT_TRUE(capture.logged("no worker thread could be started"));
    ExpectMasksOf(frames, 10);
}

TEST_F(PMAlphaMapCacheAsyncTest, FrameOutsideTheTextureGetsAnEmptyMask) {
    auto frames = gridFrames("in", 2, 1, 16, 16);
    auto all = frames;
    // Covers x 24 to 40 and y 8 to 24 in a texture of 32 x 16, so it sticks out by 8 on two sides.
    // It still gets a mask object, one without data that answers false, and the request completes
    // as usual.
    all.push_back(Frame{"out.png", 24, 8, 16, 16});
    content.writeAtlas("edge", patternImage(32, 16, 11), all);
    auto target = engine::makeRef<MaskTarget>(all);

    target->Request("edge");
    ASSERT_TRUE(RunFramesUntil([&] { return target->calls > 0; }));
    EXPECT_TRUE(target->allPresent);
    ExpectMasksOf(frames, 11);
    PMAlphaMap* out = PMAlphaMapCache::SharedCache()->GetAlphaMapByName("out.png");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->map().empty());
    EXPECT_FALSE(out->CheckByXByY(0, 0));
    // Comparing the whole list shows that the outlying frame asserts once and the two inside
    // frames not at all.
    EXPECT_EQ(capture.assertTexts(),
              std::vector<std::string>{"utils/textures/pm_alpha_map function:initByImageByFrame line:55"});
}

TEST_F(PMAlphaMapCacheAsyncTest, WorkerPoolStaysWithinItsBound) {
    content.writeAtlas("many", patternImage(256, 256, 12), gridFrames("many", 8, 8, 32, 32));
    // A bound of 0 allows as many workers as CoreCount() gives. Each round sets a new builder
    // before its request, so the workers counted are its own.
    for (unsigned bound : {2u, 0u}) {
        SCOPED_TRACE(bound);
        PMAlphaMapCache::SharedCache()->set_builder(std::make_unique<PMAlphaMapBuilder>(bound));
        auto target = engine::makeRef<MaskTarget>();
        target->Request("many");
        ASSERT_TRUE(RunFramesUntil([&] { return target->calls > 0; }));
        PMAlphaMapBuilder* builder = PMAlphaMapCache::SharedCache()->builder();
        EXPECT_GE(builder->worker_count(), 1u);
        EXPECT_LE(builder->worker_count(), bound == 0 ? PMAlphaMapBuilder::CoreCount() : bound);
    }
}

}  // namespace
