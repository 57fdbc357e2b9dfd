/*
 * Checks actions that do their work in a single step, namely visibility changes and call-backs,
 * and the ownership rules around call-back targets. InstantActionsTest steps actions by hand,
 * while StageTest runs them on nodes below a root on stage, through the action manager of the
 * shared Director. Small Ref classes serve as targets that count calls, remove nodes or stop
 * actions, and Mortal counts destructions in an int local to the test. Most tests depend on order:
 * who holds a reference when the action starts, reaches the call and stops.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "action_probes.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Callback.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace action_probes;

namespace {

class InstantActionsTest : public ::testing::Test {
protected:
    void SetUp() override { node = Node::create(); }
    void TearDown() override {
        // The node goes first, then the Director is reset, and the drain comes last to free what
        // both have left in the pool. The Director is shared, so without the reset one test's
        // actions could carry over into the next.
        node = nullptr;
        Director::shared().reset();
        AutoreleasePool::drainMain();
    }

    RefPtr<Node> node;
};

struct VisibilityCase {
    const char* name;
    // A function rather than an action, so that the action is created while the test runs and not
    // when the case table is built.
    std::function<Action*()> make;
    bool before;
    bool after;
};
// Found by the test framework through the argument's type; a failure then shows the case name
// instead of the raw bytes of the struct.
void PrintTo(const VisibilityCase& c, std::ostream* os) {
    *os << c.name;
}

class VisibilityTest : public InstantActionsTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, SetsVisibilityOnFirstStep) {
    // Sets the opposite of the expected result in each case, so an action that does nothing fails.
    node->setVisible(GetParam().before);
    Action* action = GetParam().make();
    action->startWithTarget(node.get());
    action->step(0);
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(node->isVisible(), GetParam().after);
}

// The toggle is tried from both states, as its result depends on the state before. The names
// become part of the test names and must differ.
INSTANTIATE_TEST_SUITE_P(
    Actions, VisibilityTest,
    ::testing::Values(VisibilityCase{"Show", [] { return Show::create(); }, false, true},
                      VisibilityCase{"Hide", [] { return Hide::create(); }, true, false},
                      VisibilityCase{"ShowReversed", [] { return Show::create()->reverse(); }, true, false},
                      VisibilityCase{"HideReversed", [] { return Hide::create()->reverse(); }, false, true},
                      VisibilityCase{"ToggleOff", [] { return ToggleVisibility::create(); }, true, false},
                      VisibilityCase{"ToggleOn", [] { return ToggleVisibility::create(); }, false, true}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return info.param.name; });

TEST_F(InstantActionsTest, CallFuncNPassesTheNodeItRunsOn) {
    RefPtr<Counter> counter = makeRef<Counter>();
    Action* call = CallFuncN::create(counter.get(), memberHandler(&Counter::hitNode));
    call->startWithTarget(node.get());
    call->step(0);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->lastNode, node.get());
}

TEST_F(InstantActionsTest, CallFuncORetainsItsObjectUntilTheActionGoes) {
    int deaths = 0;
    auto* object = new Mortal<Ref>(&deaths);
    RefPtr<Counter> counter = makeRef<Counter>();
    RefPtr<Action> call(CallFuncO::create(counter.get(), objectHandler(&Counter::hitObject), object));
    // Once this reference is gone, the action holds the last one, and the drain shows that none is
    // left in the pool.
    object->release();
    AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 0);

    call->startWithTarget(node.get());
    call->step(0);
    // Stopping does not let the object go, so the action could run again with it; that takes the
    // end of the action itself.
    call->stop();
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->lastObject, object);
    EXPECT_EQ(deaths, 0);

    call = nullptr;
    EXPECT_EQ(deaths, 1);
}

// An object that keeps an action calling back into itself, as a view keeps
// its ending sequence.
class Keeper : public Mortal<Counter> {
public:
    using Mortal<Counter>::Mortal;
    // A strong reference from the target to its action. If the call-back also held its target
    // while idle, the two would keep each other alive.
    RefPtr<Action> kept;
};

TEST_F(InstantActionsTest, KeptCallBackDoesNotKeepItsTargetAlive) {
    int deaths = 0;
    auto* keeper = new Keeper(&deaths);
    keeper->kept =
        Sequence::create(DelayTime::create(1), CallFunc::create(keeper, voidHandler(&Counter::hit)));
    // Frees the pool's references to the new actions, so kept is the last owner of the sequence.
    AutoreleasePool::drainMain();

    runTo(keeper->kept.get(), node.get(), 2);
    // The count of 1 afterwards is the test's own reference: a run that was stopped leaves none on
    // the target. The release then destroys the keeper, and the sequence with it.
    keeper->kept->stop();
    EXPECT_EQ(keeper->calls, 1);
    EXPECT_EQ(keeper->referenceCount(), 1u);
    keeper->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(InstantActionsTest, CallBackTargetIsHeldWhileTheActionRuns) {
    RefPtr<Counter> counter = makeRef<Counter>();
    RefPtr<Action> call(CallFunc::create(counter.get(), voidHandler(&Counter::hit)));
    // Creating the action takes no reference to the target. Starting takes one, 1 to 2, and
    // stopping gives it back.
    EXPECT_EQ(counter->referenceCount(), 1u);
    call->startWithTarget(node.get());
    EXPECT_EQ(counter->referenceCount(), 2u);
    call->step(0);
    call->stop();
    EXPECT_EQ(counter->referenceCount(), 1u);
}

// ---- call-backs that end their own sequence

class Remover : public Counter {
public:
    // Runs in the middle of the step of the very sequence that the removed node is running.
    void removeNode(Node* node) {
        ++calls;
        node->removeFromParent();
    }
    // Stops the sequence from within its own step. Without an action set, it just counts the call.
    void stopAction() {
        ++calls;
        if (action) action->stop();
    }
    // Not owned: the test must keep the action alive for as long as a call can come.
    Action* action = nullptr;
};

// Adds a root node on stage, so that actions on its children are run by the Director's manager
// instead of by hand.
class StageTest : public InstantActionsTest {
protected:
    void SetUp() override {
        InstantActionsTest::SetUp();
        root = Node::create();
        root->onEnter();
        ASSERT_TRUE(root->isRunning());
    }
    void TearDown() override {
        // Leaves the stage while the Director still has its state; the base class resets it
        // afterwards.
        if (root) root->onExit();
        root = nullptr;
        InstantActionsTest::TearDown();
    }
    // One turn of the main loop: step the actions, then drain the pool. Objects let go during the
    // step are gone when it returns, so tests can check deaths right after it.
    void frame(float dt) {
        Director::shared().getActionManager()->update(dt);
        AutoreleasePool::drainMain();
    }

    RefPtr<Node> root;
};

namespace {
int callsOnGoneTargets = 0;
// Counts into a global, so a call that reached it after it went still shows.
struct GlobalCounter : Mortal<Ref> {
    using Mortal<Ref>::Mortal;
    void hit() { ++callsOnGoneTargets; }
    void hitNode(Node*) { ++callsOnGoneTargets; }
    void hitObject(Ref*) { ++callsOnGoneTargets; }
};
}  // namespace

TEST_F(StageTest, CallBackTargetGoneBeforeTheSequenceReachesItIsNotCalled) {
    for (int kind = 0; kind < 3; ++kind) {
        callsOnGoneTargets = 0;
        int deaths = 0;
        auto* target = new GlobalCounter(&deaths);
        CallFunc* call = nullptr;
        // One kind of call-back per round, as the three pass different arguments but must follow
        // the same rule.
        if (kind == 0) call = CallFunc::create(target, voidHandler(&GlobalCounter::hit));
        if (kind == 1) call = CallFuncN::create(target, memberHandler(&GlobalCounter::hitNode));
        if (kind == 2) call = CallFuncO::create(target, objectHandler(&GlobalCounter::hitObject), root.get());
        RefPtr<Node> child(Node::create());
        root->addChild(child.get());
        child->runAction(Sequence::create(DelayTime::create(0.5f), call, DelayTime::create(0.5f)));
        // Timeline: 0.25 s waits in the first delay, 0.75 s is past the call at 0.5 s, and 1.25 s
        // is past the end at 1 s. The sequence finishes although its call had no target left.
        frame(0);
        frame(0.25f);
        target->release();  // its owner lets it go while the call waits
        // The sequence has not started the call yet, so the call holds no reference and the target
        // dies here.
        EXPECT_EQ(deaths, 1);
        frame(0.5f);
        frame(0.5f);
        EXPECT_EQ(callsOnGoneTargets, 0) << "kind " << kind;
        EXPECT_EQ(child->numberOfRunningActions(), 0u);
        root->removeChild(child.get());
    }
}

TEST_F(StageTest, CallBackRemovingItsNodeLetsTheRestOfTheStepRun) {
    int deaths = 0;
    auto* child = new Mortal<Node>(&deaths);
    // The node is made with new instead of Node::create, because Mortal needs its counter, so init
    // is called by hand.
    child->init();
    root->addChild(child);
    child->release();  // the root's reference only

    RefPtr<Remover> remover = makeRef<Remover>();
    RefPtr<Counter> after = makeRef<Counter>();
    RefPtr<ProbeInterval> probe(ProbeInterval::create(1));
    // The step to 0.75 s passes the delay's end at 0.5 s, runs both call-backs and leaves the
    // probe 0.25 s into its run.
    child->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFuncN::create(remover.get(), memberHandler(&Remover::removeNode)),
        CallFunc::create(after.get(), voidHandler(&Counter::hit)), probe.get()));
    frame(0);      // the first step shows the start
    frame(0.75f);  // past the removal, into the probe

    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->stops, 1);  // the removal stopped the sequence after its step
    // The node had to last through the rest of the step; it dies by the end of the same frame.
    EXPECT_EQ(deaths, 1);
    // Would carry the probe past its end at 1.5 s if the sequence were still running.
    frame(1);
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(probe->ends, 0);
}

TEST_F(StageTest, CallBackRemovingItsNodeInsideRepeatIsSafe) {
    int deaths = 0;
    auto* child = new Mortal<Node>(&deaths);
    child->init();
    root->addChild(child);
    child->release();

    RefPtr<Remover> remover = makeRef<Remover>();
    RefPtr<Counter> after = makeRef<Counter>();
    child->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.25f), CallFuncN::create(remover.get(), memberHandler(&Remover::removeNode)),
        CallFunc::create(after.get(), voidHandler(&Counter::hit)))));
    frame(0);
    // One pass lasts 0.25 s, so this step ends the first pass with 0.05 s left over.
    frame(0.3f);
    EXPECT_EQ(remover->calls, 1);
    EXPECT_EQ(after->calls, 1);
    EXPECT_EQ(deaths, 1);
    // Time enough for several more passes; the count stays at 1 because the removal ended the
    // repeat.
    frame(1);
    EXPECT_EQ(remover->calls, 1);
}

TEST_F(InstantActionsTest, CallBackStoppingItsSequenceFinishesWhatIsDue) {
    RefPtr<Remover> stopper = makeRef<Remover>();
    RefPtr<Counter> after = makeRef<Counter>();
    auto* due = ProbeInterval::create(0.25f);
    auto* notDue = ProbeInterval::create(1);
    RefPtr<Action> seq(Sequence::create(
        DelayTime::create(0.25f), CallFunc::create(stopper.get(), voidHandler(&Remover::stopAction)),
        CallFunc::create(after.get(), voidHandler(&Counter::hit)), due, notDue));
    // Set after the sequence is built, since the sequence contains the call-back on this object.
    // The pointer is raw, and seq keeps the action alive.
    stopper->action = seq.get();
    runTo(seq.get(), node.get(), 0.75f);

    EXPECT_EQ(stopper->calls, 1);
    // The stop took effect at once and cleared the target, although the step went on.
    EXPECT_EQ(seq->getTarget(), nullptr);
    // The step that was under way when the sequence stopped still ran the
    // children due at its time.
    EXPECT_EQ(after->calls, 1);
    // This child's span, 0.25 to 0.5 s, lies wholly before the step's end at 0.75 s, so it is run
    // to its end and stopped.
    EXPECT_EQ(due->ends, 1);
    EXPECT_EQ(due->stops, 1);
    EXPECT_EQ(notDue->starts, 0);
}

}  // namespace
