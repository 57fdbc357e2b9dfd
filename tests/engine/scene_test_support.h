#pragma once

// Shared pieces of the scene-core tests: a fixture that gives every test a
// fresh director, and small recording objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace scene_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }
    void TearDown() override { fresh(); }

    static void fresh() {
        engine::Director::shared().reset();
        engine::AutoreleasePool::drainMain();
    }
    static engine::Director& director() { return engine::Director::shared(); }
    static engine::Scheduler& scheduler() { return *engine::Director::shared().getScheduler(); }
    static engine::ActionManager& actions() { return *engine::Director::shared().getActionManager(); }
    // One frame's worth of timers and actions, without the rest of the frame.
    static void tick(float dt) {
        scheduler().update(dt);
        actions().update(dt);
    }
};

// Sets a flag when destroyed.
struct Tracked : engine::Ref {
    explicit Tracked(bool* gone) : gone_(gone) {}
    ~Tracked() override { *gone_ = true; }
    bool* gone_;
};

// A node, scene or layer that records its steps on stage and its draw into a
// shared log.
template <class Base>
class Logged : public Base {
public:
    Logged(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    static Logged* create(std::vector<std::string>* log, std::string name) {
        auto* n = new Logged(log, std::move(name));
        n->init();
        n->autorelease();
        return n;
    }
    ~Logged() override {
        if (gone_) *gone_ = true;
        if (logDestruction_) record("destroyed " + name_);
    }
    void onEnter() override {
        record("enter " + name_);
        Base::onEnter();
    }
    void onExit() override {
        record("exit " + name_);
        Base::onExit();
    }
    void draw(engine::Renderer*) override { record("draw " + name_); }
    void tickTimer(float) { record("timer " + name_); }
    void record(const std::string& line) {
        if (log_) log_->push_back(line);
    }

    bool* gone_ = nullptr;
    bool logDestruction_ = false;

protected:
    std::vector<std::string>* log_;
    std::string name_;
};

using LogNode = Logged<engine::Node>;
using LogScene = Logged<engine::Scene>;
using LogLayer = Logged<engine::Layer>;

// An interval action that records every update(t).
class RecordingAction : public engine::ActionInterval {
public:
    static RecordingAction* create(float duration, std::vector<float>* updates) {
        auto* a = new RecordingAction;
        a->initWithDuration(duration);
        a->updates_ = updates;
        a->autorelease();
        return a;
    }
    void update(float t) override { updates_->push_back(t); }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    int stops = 0;

private:
    std::vector<float>* updates_ = nullptr;
};

}  // namespace scene_test
