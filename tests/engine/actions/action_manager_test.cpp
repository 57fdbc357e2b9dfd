/*
 * Steps the action manager by hand and checks when actions start, finish, pause and stop, and who
 * keeps them and their nodes alive meanwhile. The fixture supplies a node that is already on
 * stage, and a test queues actions on it with runAction and then calls actions().update(dt) once
 * per frame. RecordingAction writes its update values into a vector owned by the test, while
 * CallAction runs a lambda in the middle of a step, so that a test can stop actions or remove
 * nodes while the manager is still going through them. Checks on destruction come after a drain of
 * the autorelease pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../scene_test_support.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"

using namespace engine;
using scene_test::EngineTest;
using scene_test::RecordingAction;

namespace {

class ActionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        // The node must be on stage, or its actions would stay paused and the updates in the tests
        // would not step them.
        node->onEnter();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the node leaves the stage and its reference goes before the
        // base fixture is torn down.
        node->onExit();
        node.reset();
        EngineTest::TearDown();
    }
    RefPtr<Node> node;
};

// An instant action that runs a function of the test, like a call-back.
class CallAction : public ActionInstant {
public:
    template <class F>
    static CallAction* create(F f) {
        auto* a = new CallAction;
        a->fn_ = f;
        // The caller gets no reference of its own, so the action lasts past the next drain only if
        // a node runs it or a RefPtr holds it.
        a->autorelease();
        return a;
    }
    // Passes itself to the function, which may stop this action or remove its node. The increment
    // afterwards writes to a member, so the manager has to hold the action until update returns.
    void update(float) override {
        fn_(this);
        // Still inside the action after the call: it must be alive.
        ++calls;
    }
    int calls = 0;

private:
    std::function<void(CallAction*)> fn_;
};

}  // namespace

TEST_F(ActionTest, IntervalRunsFromZeroToOneThenIsRemoved) {
    std::vector<float> t;
    auto* a = RecordingAction::create(0.5f, &t);
    node->runAction(a);
    // With 0.5 s to run, the four updates of 0.25 s give 0, 0.5 and 1; the action is removed at 1,
    // so the fourth update adds no value.
    for (int i = 0; i < 4; ++i) actions().update(0.25f);
    // The first step shows the start; its dt belongs to the time before it.
    EXPECT_EQ(t, (std::vector<float>{0, 0.5f, 1}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(a->stops, 1);
    EXPECT_EQ(a->getTarget(), nullptr);
}

TEST_F(ActionTest, ActionRunsAgainFromItsBeginningAfterFinishOrStop) {
    std::vector<float> t;
    // The RefPtr keeps the action after the manager drops it, so the same object can be run again.
    RefPtr<RecordingAction> a(RecordingAction::create(0.5f, &t));
    node->runAction(a.get());
    for (int i = 0; i < 3; ++i) actions().update(0.25f);
    t.clear();
    node->runAction(a.get());
    actions().update(0.25f);
    actions().update(0.25f);
    EXPECT_EQ(t, (std::vector<float>{0, 0.5f}));

    // Stopped at half its time. The next run must report 0 first, not go on from 0.5.
    node->stopAction(a.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    t.clear();
    node->runAction(a.get());
    for (int i = 0; i < 3; ++i) actions().update(0.25f);
    EXPECT_EQ(t, (std::vector<float>{0, 0.5f, 1}));
}

TEST_F(ActionTest, ZeroDurationFinishesOnItsFirstStep) {
    std::vector<float> t;
    auto* a = RecordingAction::create(0, &t);
    node->runAction(a);
    EXPECT_FALSE(a->isDone());
    actions().update(0.25f);
    // The start value 0 is skipped: with no duration, the first step goes straight to 1.
    EXPECT_EQ(t, (std::vector<float>{1}));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOfANodeOffStageWaitForItsEnter) {
    std::vector<float> t;
    RefPtr<Node> off(Node::create());
    // The action is taken on at once, but its target counts as paused until onEnter. Leaving the
    // stage pauses it again, so the value count stays at 1.
    off->runAction(RecordingAction::create(1, &t));
    actions().update(0.25f);
    EXPECT_TRUE(t.empty());
    EXPECT_TRUE(actions().isTargetPaused(off.get()));
    off->onEnter();
    actions().update(0.25f);
    EXPECT_EQ(t.size(), 1u);
    off->onExit();
    actions().update(0.25f);
    EXPECT_EQ(t.size(), 1u);
}

TEST_F(ActionTest, CallbackRemovingItsOwnNodeKeepsTheFrameGoing) {
    bool gone = false;
    auto* victim = new scene_test::LogNode(nullptr, "victim");
    victim->gone_ = &gone;
    node->addChild(victim);
    victim->release();  // the parent holds the only reference
    std::vector<float> later, other;
    // Cleanup stops the victim's actions, including the one whose call-back is running, and the
    // parent gives up its reference, all inside the manager's update.
    auto* call = CallAction::create([victim](CallAction*) { victim->removeFromParentAndCleanup(true); });
    victim->runAction(call);
    // Queued behind the call-back on the same node: cleanup stops it.
    victim->runAction(RecordingAction::create(1, &later));
    // Another node's action after it still steps this frame.
    RefPtr<Node> bystander(Node::create());
    bystander->onEnter();
    bystander->runAction(RecordingAction::create(1, &other));

    actions().update(0.1f);
    // The raw pointer can still be read here because create put the action into the pool, which is
    // drained further down.
    EXPECT_EQ(call->calls, 1);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(other.size(), 1u);
    // References parked in the pool can outlast the update, so the node's end is checked after the
    // drain.
    AutoreleasePool::drainMain();
    EXPECT_TRUE(gone);
    bystander->onExit();
}

TEST_F(ActionTest, StoppingActionsFromACallbackIsSafe) {
    std::vector<float> sibling, own;
    RefPtr<RecordingAction> next(RecordingAction::create(1, &sibling));
    // Stops the action queued behind it first and then itself. The sibling gets no update in this
    // frame, yet its stop is still called once.
    auto* stopper = CallAction::create([&](CallAction* self) {
        node->stopAction(next.get());
        node->stopAction(self);
    });
    node->runAction(stopper);
    node->runAction(next.get());
    actions().update(0.1f);
    EXPECT_EQ(stopper->calls, 1);
    EXPECT_TRUE(sibling.empty());
    EXPECT_EQ(next->stops, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallbackCanRestartTheNodesActions) {
    std::vector<float> t;
    RefPtr<RecordingAction> again(RecordingAction::create(1, &t));
    // Replaces the node's actions while the manager is stepping that node. The new action is not
    // stepped in the frame that added it: the two later updates give 0 and 0.5, not 0.5 and 1.
    auto* restart = CallAction::create([&](CallAction*) {
        node->stopAllActions();
        node->runAction(again.get());
    });
    node->runAction(restart);
    actions().update(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    actions().update(0.5f);
    actions().update(0.5f);
    EXPECT_EQ(t, (std::vector<float>{0, 0.5f}));
}

TEST_F(ActionTest, TagsFindAndStopTheFirstMatch) {
    std::vector<float> t;
    auto* a = RecordingAction::create(1, &t);
    auto* b = RecordingAction::create(1, &t);
    a->setTag(7);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a);
    // Both actions carry tag 7. The search goes in the order they were added and stops one match,
    // so b is found next.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
}

TEST_F(ActionTest, ManagerKeepsTargetAliveWhileItHasActions) {
    bool gone = false;
    std::vector<float> t;
    auto* loose = new scene_test::LogNode(nullptr, "loose");
    loose->gone_ = &gone;
    loose->onEnter();
    loose->runAction(RecordingAction::create(0.2f, &t));
    // Gives up the test's reference, so the node now lives through the manager. The 0.2 s action
    // takes three updates of 0.1 s, as the first one shows the start.
    loose->release();
    actions().update(0.1f);
    EXPECT_FALSE(gone);
    actions().update(0.1f);
    actions().update(0.1f);  // finished: the manager lets go
    AutoreleasePool::drainMain();
    EXPECT_TRUE(gone);
}
