// Frame costs of the scene core: the scheduler tick (timers), the action
// update and the visit of a large scene, and touch dispatch over many
// delegates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
// One timer for every ten nodes: 1,000 timers in the 10,000-node scene.
constexpr int kNodesPerTimer = 10;

// A repeat-forever sequence of two eased actions: a move with an ease-in,
// then a scale with an ease-out.
Action* easedLoop(float duration) {
    return RepeatForever::create(Sequence::create(EaseIn::create(MoveBy::create(duration / 2, Point(40, 20)), 2),
                                                  EaseOut::create(ScaleTo::create(duration / 2, 1.5f), 2)));
}

class TimerNode : public Node {
public:
    void onTimer(float dt) { elapsed += dt; }
    float elapsed = 0;
};

// A running scene of `count` nodes in rows under a few layers of grouping
// nodes, each running its own eased loop; every tenth node has a timer.
RefPtr<Scene> buildScene(int count) {
    Director::shared().reset();
    RefPtr<Scene> scene(Scene::create());
    Node* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0) {
            group = Node::create();
            group->setPosition(static_cast<float>(i % 7), static_cast<float>(i % 11));
            scene->addChild(group);
        }
        auto* node = new TimerNode;
        node->init();
        node->setContentSize(Size(10, 10));
        node->setAnchorPoint(Point(0.5f, 0.5f));
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i / 640));
        node->setRotation(static_cast<float>(i % 4) * 15);
        group->addChild(node, i % 3 - 1);
        node->release();
        node->runAction(easedLoop(2.0f));
        if (i % kNodesPerTimer == 0) node->schedule(floatHandler(&TimerNode::onTimer));
    }
    scene->onEnter();
    Director::shared().getScheduler()->update(0);  // every timer's clock starts
    AutoreleasePool::drainMain();
    return scene;
}

void tearDown(RefPtr<Scene>& scene) {
    scene->onExit();
    scene->cleanup();
    scene.reset();
    Director::shared().reset();
    AutoreleasePool::drainMain();
}

void perNode(benchmark::State& state, int nodes) {
    state.counters["per_node"] = benchmark::Counter(
        nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SchedulerTick(benchmark::State& state) {
    int nodes = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildScene(nodes);
    Scheduler& scheduler = *Director::shared().getScheduler();
    for (auto _ : state) scheduler.update(kFrame);
    perNode(state, nodes);
    tearDown(scene);
}

void BM_ActionUpdate(benchmark::State& state) {
    int nodes = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildScene(nodes);
    ActionManager& actions = *Director::shared().getActionManager();
    for (auto _ : state) actions.update(kFrame);
    perNode(state, nodes);
    tearDown(scene);
}

void BM_Visit(benchmark::State& state) {
    int nodes = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildScene(nodes);
    for (auto _ : state) {
        scene->visit(nullptr);
        benchmark::ClobberMemory();
    }
    perNode(state, nodes);
    tearDown(scene);
}

// The whole update half of a frame: timers, then actions, then the visit.
void BM_FrameWithoutDrawing(benchmark::State& state) {
    int nodes = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildScene(nodes);
    Scheduler& scheduler = *Director::shared().getScheduler();
    ActionManager& actions = *Director::shared().getActionManager();
    for (auto _ : state) {
        scheduler.update(kFrame);
        actions.update(kFrame);
        scene->visit(nullptr);
    }
    perNode(state, nodes);
    tearDown(scene);
}

BENCHMARK(BM_SchedulerTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Visit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutDrawing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct BenchDelegate : Ref, TouchDelegate {
    explicit BenchDelegate(bool claims) : claims(claims) {}
    bool onTouchBegan(Touch*) override { return claims; }
    void onTouchMoved(Touch*) override { ++moves; }
    bool claims;
    int moves = 0;
};

// 500 delegates; in the first form only the last one served claims, so the
// touch passes through all of them in began and reaches one later on; in
// the second every delegate claims without swallowing.
void touchDispatch(benchmark::State& state, bool allClaim) {
    constexpr int kDelegates = 500;
    TouchDispatcher dispatcher;
    std::vector<RefPtr<BenchDelegate>> delegates;
    for (int i = 0; i < kDelegates; ++i) {
        bool last = i == kDelegates - 1;
        delegates.push_back(RefPtr<BenchDelegate>::adopt(new BenchDelegate(allClaim || last)));
        dispatcher.addTargetedDelegate(delegates.back().get(), last ? 1000 : i % 50 - 25, false);
    }
    Touch touch;
    for (auto _ : state) {
        touch.startAt(Point(10, 10));
        dispatcher.touchBegan(&touch);
        touch.moveTo(Point(12, 14));
        dispatcher.touchMoved(&touch);
        dispatcher.touchEnded(&touch);
    }
    dispatcher.removeAllDelegates();
}

void BM_TouchDispatch500(benchmark::State& state) {
    touchDispatch(state, false);
}
void BM_TouchDispatch500AllClaim(benchmark::State& state) {
    touchDispatch(state, true);
}

BENCHMARK(BM_TouchDispatch500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchDispatch500AllClaim)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
