#pragma once

// A mask builder for tests of puzzles that wait for opacity masks: its one
// worker thread starts only when the gate opens, so a test decides whether
// the masks can arrive before a puzzle goes. Install it on the shared
// cache with Install(); the default builder comes back with Restore(), which
// PuzzleEnvironment's end does for any test that installed one.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "utils/textures/pm_alpha_map_builder.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace testing_support {

class GatedMaskBuilder : public PMAlphaMapBuilder {
public:
    GatedMaskBuilder() : PMAlphaMapBuilder(1), gate_(std::make_shared<Gate>()) {}
    // The worker must be able to see the builder stop.
    ~GatedMaskBuilder() override { Open(); }

    // Installs a closed builder on the shared cache; answers it.
    static GatedMaskBuilder* Install() {
        auto builder = std::make_unique<GatedMaskBuilder>();
        GatedMaskBuilder* raw = builder.get();
        PMAlphaMapCache::SharedCache()->set_builder(std::move(builder));
        return raw;
    }
    static void Restore() { PMAlphaMapCache::SharedCache()->set_builder(std::make_unique<PMAlphaMapBuilder>()); }
    // Restore() when a gated builder is installed: a closed one left behind
    // would hold back every later test's masks.
    static void RestoreIfInstalled() {
        if (dynamic_cast<GatedMaskBuilder*>(PMAlphaMapCache::SharedCache()->builder())) Restore();
    }

    void Open() {
        std::lock_guard<std::mutex> lock(gate_->mutex);
        gate_->open = true;
        gate_->opened.notify_all();
    }

protected:
    bool StartThread(std::function<void()> body, std::thread& out) override {
        // The gate is shared so that it outlives this object while the
        // thread leaves its wait.
        std::shared_ptr<Gate> gate = gate_;
        out = std::thread([gate, body] {
            {
                std::unique_lock<std::mutex> lock(gate->mutex);
                gate->opened.wait(lock, [&] { return gate->open; });
            }
            body();
        });
        return true;
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<Gate> gate_;
};

}  // namespace testing_support
