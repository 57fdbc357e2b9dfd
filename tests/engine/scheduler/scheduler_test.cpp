/*
 * Checks when timers and per-frame updates fire, in what order, and what happens when callbacks
 * change the schedule in the middle of an update. Tests with a local Scheduler feed it fixed time
 * steps and read what a Recorder noted; those about nodes use the director's scheduler, because
 * that is where nodes register. A new timer spends its first tick starting its clock, so every
 * expected tick number is counted from there, whereas per-frame updates already run on the first
 * tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;
using scene_test::EngineTest;

class SchedulerTest : public EngineTest {};

namespace {

// A plain (non-node) target that records the tick number of each firing.
struct Recorder : Ref {
    // Set by the test's loop before each update and not by the recorder, so firings carry the
    // number of the tick they fell in.
    int tick = 0;
    std::vector<int> fired;
    std::vector<float> args;
    std::vector<std::string> log;
    // Not owned. It must be set before a callback that schedules or unschedules can run.
    Scheduler* scheduler = nullptr;

    void onTimer(float dt) {
        fired.push_back(tick);
        args.push_back(dt);
    }
    // Logs before changing the schedule, so its own line is there even when it removes itself
    // along with the rest.
    void a(float) {
        log.push_back("a");
        if (unscheduleSiblingFromA) scheduler->unscheduleSelector(floatHandler(&Recorder::b), this);
        if (unscheduleAllFromA) scheduler->unscheduleAllForTarget(this);
    }
    void b(float) { log.push_back("b"); }
    // The count drops on every call: with 1, the first call schedules again and the second finds 0
    // and stops.
    void once(float) {
        log.push_back("once");
        if (rescheduleFromOnce-- > 0)
            scheduler->scheduleSelector(floatHandler(&Recorder::once), this, 0, 0, 0, false);
    }
    void selfRemoving(float) {
        log.push_back("self");
        scheduler->unscheduleSelector(floatHandler(&Recorder::selfRemoving), this);
    }
    void updateZero(float) { log.push_back("update 0"); }

    bool unscheduleSiblingFromA = false;
    bool unscheduleAllFromA = false;
    int rescheduleFromOnce = 0;
};

// The repeat counts the firings after the first one, so 1 means two in all. The delay takes the
// place of the interval before the first firing.
struct TimerCase {
    const char* name;
    float interval;
    unsigned int repeat;
    float delay;
    float dt;
    int ticks;
    std::vector<int> expected;  // tick numbers (1-based) that fire
};

}  // namespace

class SchedulerTimers : public EngineTest, public ::testing::WithParamInterface<TimerCase> {};

// DelayThenInterval, traced: tick 1 starts the clock, ticks 2 and 3 add up to the 0.5 delay and
// fire on 3, then the 0.25 interval fires on 4 and 5, which makes three firings for a repeat of 2.
// An interval shorter than the step fires once a tick and does not catch up.
TEST_P(SchedulerTimers, FireOnTheExpectedTicks) {
    const TimerCase& c = GetParam();
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    s.scheduleSelector(floatHandler(&Recorder::onTimer), r.get(), c.interval, c.repeat, c.delay, false);
    // The recorder's own field is the loop counter, so onTimer stamps each firing with the current
    // tick.
    for (r->tick = 1; r->tick <= c.ticks; ++r->tick) s.update(c.dt);
    EXPECT_EQ(r->fired, c.expected) << c.name;
    bool finite = c.repeat != kRepeatForever;
    // A finite timer is done after repeat + 1 firings and must then be gone. With repeat 1, two
    // firings are more than 1, so it must no longer be scheduled.
    EXPECT_EQ(s.isScheduled(floatHandler(&Recorder::onTimer), r.get()),
              !finite || r->fired.size() <= c.repeat)
        << c.name;
}

// dt is a power of two so the sums are exact. The first tick after
// scheduling only starts a timer's clock.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTimers,
    ::testing::Values(
        TimerCase{"IntervalZeroFirstFiresOnSecondTick", 0, kRepeatForever, 0, 0.25f, 5, {2, 3, 4, 5}},
        TimerCase{"IntervalHalfSecond", 0.5f, kRepeatForever, 0, 0.25f, 7, {3, 5, 7}},
        TimerCase{"RepeatOneFiresTwice", 0.5f, 1, 0, 0.25f, 9, {3, 5}},
        TimerCase{"IntervalBelowDtFiresOnceATick", 0.1f, kRepeatForever, 0, 0.25f, 4, {2, 3, 4}},
        TimerCase{"DelayThenInterval", 0.25f, 2, 0.5f, 0.25f, 8, {3, 4, 5}},
        TimerCase{"OnceAfterADelay", 0, 0, 0.5f, 0.25f, 6, {3}},
        TimerCase{"OnceWithoutDelay", 0, 0, 0, 0.25f, 4, {2}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

// The callback gets 0.25 + 0.25 = 0.5 and not the last step. Of the five ticks, one starts the
// clock and two pairs follow, hence two firings.
TEST_F(SchedulerTest, TimerGetsTheTimeSinceItsLastFiring) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    s.scheduleSelector(floatHandler(&Recorder::onTimer), r.get(), 0.5f, false);
    for (int i = 0; i < 5; ++i) s.update(0.25f);
    EXPECT_EQ(r->args, (std::vector<float>{0.5f, 0.5f}));
}

TEST_F(SchedulerTest, SchedulingAgainOnlyUpdatesTheInterval) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    s.scheduleSelector(floatHandler(&Recorder::onTimer), r.get(), 10.0f, 0, 0, false);
    // A shorter interval, but the repeat count of the first call stays.
    s.scheduleSelector(floatHandler(&Recorder::onTimer), r.get(), 0.25f, kRepeatForever, 0, false);
    for (r->tick = 1; r->tick <= 5; ++r->tick) s.update(0.25f);
    // With the new 0.25 interval it fires on tick 2, and with the old repeat count of 0 it never
    // fires again.
    EXPECT_EQ(r->fired, (std::vector<int>{2}));
}

TEST_F(SchedulerTest, SelectorUnschedulesItselfInsideItsCallback) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    r->scheduler = &s;
    s.scheduleSelector(floatHandler(&Recorder::selfRemoving), r.get(), 0, false);
    s.scheduleSelector(floatHandler(&Recorder::b), r.get(), 0, false);
    for (int i = 0; i < 4; ++i) s.update(0.1f);
    // On tick 2 the first timer removes itself and b must still run in that same tick, so the
    // removal may not make the walk skip the next timer.
    EXPECT_EQ(r->log, (std::vector<std::string>{"self", "b", "b", "b"}));
}

TEST_F(SchedulerTest, CallbackUnschedulesASiblingBeforeItRuns) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    r->scheduler = &s;
    r->unscheduleSiblingFromA = true;
    s.scheduleSelector(floatHandler(&Recorder::a), r.get(), 0, false);
    s.scheduleSelector(floatHandler(&Recorder::b), r.get(), 0, false);
    for (int i = 0; i < 3; ++i) s.update(0.1f);
    // Timers of a target run in the order they were scheduled, so a comes first on tick 2 and b
    // never runs. On tick 3, a unschedules b again, which must do nothing.
    EXPECT_EQ(r->log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(SchedulerTest, CallbackUnschedulesEverythingOfItsTarget) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    r->scheduler = &s;
    r->unscheduleAllFromA = true;
    s.scheduleSelector(floatHandler(&Recorder::a), r.get(), 0, false);
    s.scheduleSelector(floatHandler(&Recorder::b), r.get(), 0, false);
    s.scheduleUpdate(r.get(), floatHandler(&Recorder::updateZero), 0, false);
    for (int i = 0; i < 4; ++i) s.update(0.1f);
    // The per-frame update runs on tick 1, while the timers only start their clocks, and on tick 2
    // ahead of a. Then a removes everything, so ticks 3 and 4 add nothing.
    EXPECT_EQ(r->log, (std::vector<std::string>{"update 0", "update 0", "a"}));
    EXPECT_FALSE(s.isScheduled(floatHandler(&Recorder::b), r.get()));
}

// The call inside the callback must start a new timer. It may not be taken as a change to the one
// that is finishing, nor be dropped together with it.
TEST_F(SchedulerTest, OneShotCanScheduleItselfAgainFromItsCallback) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    r->scheduler = &s;
    r->rescheduleFromOnce = 1;
    s.scheduleSelector(floatHandler(&Recorder::once), r.get(), 0, 0, 0, false);
    for (int i = 0; i < 6; ++i) s.update(0.1f);
    // Ticks 2 and 4: the new timer's first tick only starts its clock.
    EXPECT_EQ(r->log, (std::vector<std::string>{"once", "once"}));
}

// Lower priorities run first, and equal ones in the order they were added.
TEST_F(SchedulerTest, PerFrameUpdatesRunByPriorityBeforeTimers) {
    struct Order : Ref {
        std::vector<std::string>* out;
        std::string name;
        void run(float) { out->push_back(name); }
        void timer(float) { out->push_back(name + " timer"); }
    };
    Scheduler s;
    std::vector<std::string> order;
    std::vector<RefPtr<Order>> targets;
    for (auto [name, priority] :
         std::vector<std::pair<std::string, int>>{{"p5", 5}, {"p-1", -1}, {"p0a", 0}, {"p0b", 0}}) {
        targets.push_back(RefPtr<Order>::adopt(new Order));
        targets.back()->out = &order;
        targets.back()->name = name;
        s.scheduleUpdate(targets.back().get(), floatHandler(&Order::run), priority, false);
    }
    // The timer belongs to the target with the lowest priority value, yet it must come after p5:
    // timers wait for all per-frame updates.
    s.scheduleSelector(floatHandler(&Order::timer), targets[1].get(), 0, false);
    s.update(0.1f);
    // The first update only started the timer's clock, so the order is judged on the second.
    order.clear();
    s.update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p0a", "p0b", "p5", "p-1 timer"}));
}

TEST_F(SchedulerTest, NodeTimersPauseOffStageAndOthersDoNot) {
    std::vector<std::string> log;
    RefPtr<scene_test::LogNode> parent(scene_test::LogNode::create(&log, "parent"));
    RefPtr<scene_test::LogNode> child(scene_test::LogNode::create(&log, "child"));
    RefPtr<Recorder> plain = RefPtr<Recorder>::adopt(new Recorder);
    // Scheduled off stage: registered paused.
    child->schedule(floatHandler(&scene_test::LogNode::tickTimer));
    scheduler().scheduleSelector(floatHandler(&Recorder::onTimer), plain.get(), 0, false);
    parent->addChild(child.get());
    tick(0.1f);
    tick(0.1f);
    EXPECT_TRUE(scheduler().isTargetPaused(child.get()));
    // The plain target has no stage to leave, so it fires on every tick after its first: 1 after
    // two ticks, and 5 after all six.
    EXPECT_EQ(plain->fired.size(), 1u);

    parent->onEnter();
    // Drops the enter lines. The ticks spent paused did not count for the child, so its clock
    // starts only now.
    log.clear();
    tick(0.1f);  // starts the child's clock
    tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"timer child"}));

    parent->onExit();
    log.clear();
    tick(0.1f);
    tick(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(plain->fired.size(), 5u);
}

TEST_F(SchedulerTest, TimeScaleMultipliesDt) {
    Scheduler s;
    RefPtr<Recorder> r = RefPtr<Recorder>::adopt(new Recorder);
    s.setTimeScale(2);
    s.scheduleSelector(floatHandler(&Recorder::onTimer), r.get(), 0.5f, false);
    for (r->tick = 1; r->tick <= 3; ++r->tick) s.update(0.25f);
    // Each step counts as 0.25 * 2 = 0.5, a whole interval. Unscaled, the first firing would come
    // on tick 3.
    EXPECT_EQ(r->fired, (std::vector<int>{2, 3}));
}

namespace {
// Its timer callback gives up the parent's reference, the last one the test leaves, and then still
// writes to a member.
class SelfRemovingNode : public Node {
public:
    void remove(float) {
        removeFromParentAndCleanup(true);
        // Still inside a member of the node: it must be alive.
        ++calls;
    }
    bool* gone = nullptr;
    int calls = 0;
    ~SelfRemovingNode() override { *gone = true; }
};
}  // namespace

// The first tick starts the clock and the second runs remove. The node has to live until the
// callback returns and be destroyed by the end of that tick, without waiting for a pool drain.
TEST_F(SchedulerTest, NodeRemovingItselfFromItsTimerIsSafe) {
    bool gone = false;
    RefPtr<Node> parent(Node::create());
    auto* node = new SelfRemovingNode;
    node->gone = &gone;
    parent->addChild(node);
    node->release();  // the parent holds the only reference
    parent->onEnter();
    node->schedule(floatHandler(&SelfRemovingNode::remove));
    tick(0.1f);
    tick(0.1f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    parent->onExit();
}
