/*
 * Feeds touches to a TouchDispatcher and compares a shared string log with the expected sequence
 * of callbacks, so order, missing calls and extra calls all show up as one mismatch. The recording
 * delegates append a line per phase and can run a hook inside began or moved, which is how
 * registrations are changed in the middle of a dispatch. Some tests drive the fixture's own
 * dispatcher by hand. Those with layers use the director's dispatcher instead, either by calling
 * onEnter and onExit directly or by queueing touches and running the main loop on a real scene.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class TouchTest : public scene_test::EngineTest {
protected:
    // Separate from the director's dispatcher: layers register with that one, so the layer tests
    // must fetch it from director() and leave this one unused.
    TouchDispatcher dispatcher;
    std::vector<std::string> log;
    RefPtr<Touch> touch = RefPtr<Touch>::adopt(new Touch);

    // Sends all three phases with the same Touch object, since claims made in began belong to that
    // touch. Moved and ended are sent even when nobody claimed it, so a log holding only began
    // lines proves that unclaimed phases reach no one.
    void tap() {
        dispatcher.touchBegan(touch.get());
        dispatcher.touchMoved(touch.get());
        dispatcher.touchEnded(touch.get());
    }
};

struct Delegate : Ref, TouchDelegate {
    Delegate(std::vector<std::string>* log, std::string name, bool claims)
        : log(log), name(std::move(name)), claims(claims) {}
    bool onTouchBegan(Touch*) override {
        log->push_back(name + " began");
        // The hook runs after the line is logged and before claims is read. A delegate whose hook
        // unregisters it therefore still returns its answer to the dispatcher afterwards.
        if (onBegan) onBegan();
        return claims;
    }
    void onTouchMoved(Touch*) override {
        log->push_back(name + " moved");
        if (onMoved) onMoved();
    }
    void onTouchEnded(Touch*) override { log->push_back(name + " ended"); }
    void onTouchCancelled(Touch*) override { log->push_back(name + " cancelled"); }

    std::vector<std::string>* log;
    std::string name;
    // Returned from onTouchBegan: true asks for the later phases of the touch. Tests flip it
    // between touches to tell a fresh claim from a leftover one.
    bool claims;
    // Empty by default, and calling an empty std::function throws, hence the checks before each
    // call. Assigning nullptr disarms a hook again.
    std::function<void()> onBegan, onMoved;
};

struct Reg {
    std::string name;
    int priority;
    bool swallows;
    bool claims;
};

// One row of the ordering table: the registrations to make and the whole log one tap must leave.
// The name becomes part of the test name, where googletest accepts only letters, digits and
// underscores.
struct OrderCase {
    const char* name;
    std::vector<Reg> registrations;  // in registration order
    std::vector<std::string> expected;
};

}  // namespace

class TouchOrder : public TouchTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TouchOrder, ServesDelegatesInPriorityOrder) {
    std::vector<RefPtr<Delegate>> delegates;
    for (const Reg& r : GetParam().registrations) {
        delegates.push_back(RefPtr<Delegate>::adopt(new Delegate(&log, r.name, r.claims)));
        dispatcher.addTargetedDelegate(delegates.back().get(), r.priority, r.swallows);
    }
    tap();
    EXPECT_EQ(log, GetParam().expected);
}

// Lower values are asked first, and at equal values the latest registration is. Swallowing takes
// effect only together with a claim: when top at -10 swallows but declines, below at 0 is still
// asked and gets moved and ended. The INT_MIN and INT_MAX row would expose an order computed by
// subtracting priorities, which overflows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchOrder,
    ::testing::Values(
        OrderCase{"LowerPriorityFirst",
                  {{"p5", 5, false, false}, {"pm1", -1, false, false}, {"p0", 0, false, false}},
                  {"pm1 began", "p0 began", "p5 began"}},
        OrderCase{"EqualPriorityLaterRegistrationFirst",
                  {{"a", -128, false, false}, {"b", -128, false, false}, {"c", -128, false, false}},
                  {"c began", "b began", "a began"}},
        OrderCase{"ExtremePriorities",
                  {{"max", INT_MAX, false, false}, {"zero", 0, false, false}, {"min", INT_MIN, false, false}},
                  {"min began", "zero began", "max began"}},
        OrderCase{"ClaimingSwallowerHidesTheTouch",
                  {{"below", 0, false, true}, {"top", -10, true, true}},
                  {"top began", "top moved", "top ended"}},
        OrderCase{"SwallowerThatDoesNotClaimLetsItPass",
                  {{"below", 0, false, true}, {"top", -10, true, false}},
                  {"top began", "below began", "below moved", "below ended"}},
        OrderCase{"NonSwallowingClaimantsShareTheTouch",
                  {{"below", 0, false, true}, {"top", -10, false, true}},
                  {"top began", "below began", "top moved", "below moved", "top ended", "below ended"}},
        OrderCase{"OnlyClaimantsGetTheLaterPhases",
                  {{"claims", 0, false, true}, {"declines", -10, false, false}},
                  {"declines began", "claims began", "claims moved", "claims ended"}},
        OrderCase{"LaterSwallowerAtEqualPriorityBlocksTheEarlier",
                  {{"popup", -128, true, true}, {"blocker", -128, true, true}},
                  {"blocker began", "blocker moved", "blocker ended"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(TouchTest, DelegateAddedDuringDispatchWaitsForTheNextTouch) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", false));
    RefPtr<Delegate> early = RefPtr<Delegate>::adopt(new Delegate(&log, "early", false));
    dispatcher.addTargetedDelegate(a.get(), 0, false);
    // Priority -5 sorts ahead of a at 0, so this inserts before the entry being served. The
    // running dispatch must neither call early nor call a twice because of the shift.
    a->onBegan = [&] { dispatcher.addTargetedDelegate(early.get(), -5, false); };
    dispatcher.touchBegan(touch.get());
    // The registration is visible at once; only delivery waits.
    EXPECT_TRUE(dispatcher.isRegistered(early.get()));
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    // Disarmed so that the second touch does not register early again. Both delegates decline, so
    // the same Touch can begin twice with no ended in between.
    a->onBegan = nullptr;
    log.clear();
    dispatcher.touchBegan(touch.get());
    EXPECT_EQ(log, (std::vector<std::string>{"early began", "a began"}));
}

TEST_F(TouchTest, DelegateRemovedDuringDispatchGetsNoFurtherCallbacks) {
    RefPtr<Delegate> first = RefPtr<Delegate>::adopt(new Delegate(&log, "first", true));
    RefPtr<Delegate> second = RefPtr<Delegate>::adopt(new Delegate(&log, "second", true));
    dispatcher.addTargetedDelegate(first.get(), 0, false);
    dispatcher.addTargetedDelegate(second.get(), 1, false);
    // The first removes the second before the second's turn, then itself
    // after claiming: neither gets moved or ended.
    first->onBegan = [&] {
        dispatcher.removeDelegate(second.get());
        // The hook's owner still returns true after this. A claim from a delegate that is no
        // longer registered brings it no further phases.
        dispatcher.removeDelegate(first.get());
    };
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"first began"}));
    // Removals made during a dispatch must also be finished by its end, not just hidden from
    // delivery.
    EXPECT_EQ(dispatcher.delegateCount(), 0u);
}

TEST_F(TouchTest, PriorityChangeDuringDispatchAppliesAfterIt) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", false));
    RefPtr<Delegate> b = RefPtr<Delegate>::adopt(new Delegate(&log, "b", false));
    dispatcher.addTargetedDelegate(a.get(), 0, false);
    dispatcher.addTargetedDelegate(b.get(), 1, false);
    // Moves b from behind a to in front of it while a is being served. The current touch keeps the
    // order a, b and must still reach b exactly once; the next one runs b at -1, then a at 0.
    a->onBegan = [&] { dispatcher.setPriority(-1, b.get()); };
    dispatcher.touchBegan(touch.get());
    a->onBegan = nullptr;
    dispatcher.touchBegan(touch.get());
    // The log is not cleared between the touches: the first two entries belong to the first touch,
    // the last two to the second.
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "b began", "a began"}));
}

TEST_F(TouchTest, RemovingAndAddingAgainDuringDispatchMakesTheLatestRegistration) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", false));
    RefPtr<Delegate> b = RefPtr<Delegate>::adopt(new Delegate(&log, "b", false));
    dispatcher.addTargetedDelegate(a.get(), 0, false);
    dispatcher.addTargetedDelegate(b.get(), 0, false);
    // At equal priority b, registered later, is asked first, so a's turn is still to come when it
    // is removed and added again. The new registration misses the running touch, and being the
    // latest it then leads the next one: b, then a, b.
    b->onBegan = [&] {
        dispatcher.removeDelegate(a.get());
        dispatcher.addTargetedDelegate(a.get(), 0, false);
    };
    dispatcher.touchBegan(touch.get());
    b->onBegan = nullptr;
    dispatcher.touchBegan(touch.get());
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "b began"}));
}

TEST_F(TouchTest, DelegateLivesUntilItsOwnCallbackReturns) {
    bool gone = false;
    struct Mortal : Delegate {
        using Delegate::Delegate;
        bool* gone = nullptr;
        // Writes through gone, so the flag must be set before destruction and must outlive the
        // object.
        ~Mortal() override { *gone = true; }
    };
    // Held by a raw pointer instead of a RefPtr so that the test can give up its own reference.
    // After the tap d dangles and only the flag may be read.
    auto* d = new Mortal(&log, "d", true);
    d->gone = &gone;
    dispatcher.addTargetedDelegate(d, 0, true);
    d->release();  // the dispatcher holds the only reference
    EXPECT_FALSE(gone);
    // Unregistering drops that reference, from inside the callback.
    d->onMoved = [&] {
        dispatcher.removeDelegate(d);
        // Reads d after its registration is gone. If the dispatcher dropped its last reference
        // inside removeDelegate, both d and the closure now running, which d owns, would already
        // be destroyed.
        log.push_back(d->name + " still alive");
    };
    tap();
    EXPECT_TRUE(gone);
    EXPECT_EQ(log, (std::vector<std::string>{"d began", "d moved", "d still alive"}));
}

TEST_F(TouchTest, SwitchedOffDispatcherDeliversNothing) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", true));
    dispatcher.addTargetedDelegate(a.get(), 0, true);
    // No touch is in progress here, so there is no claim to cancel and the log stays completely
    // empty.
    dispatcher.setDispatchEvents(false);
    tap();
    EXPECT_TRUE(log.empty());
}

namespace {

// A popup-like layer that closes itself (removal with cleanup from its
// parent, which holds the only reference) from its own touch callback.
class Popup : public Layer {
public:
    // Must be set before the popup is destroyed, because the destructor writes through it without
    // a check.
    bool* gone = nullptr;
    std::vector<std::string>* log = nullptr;
    bool closeInBegan = false;
    ~Popup() override { *gone = true; }
    bool onTouchBegan(Touch*) override {
        log->push_back("popup began");
        // Closing comes before the return, so the claim is reported by a layer that has already
        // left its parent and its dispatcher.
        if (closeInBegan) close();
        return true;
    }
    void onTouchEnded(Touch*) override {
        close();
        // Reads the log member after close has dropped the parent's reference, which works only
        // while the dispatcher keeps its own until the callback returns.
        log->push_back("popup ended after close");
    }
    void close() { removeFromParentAndCleanup(true); }
};

}  // namespace

class PopupTouch : public scene_test::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupTouch, PopupClosedFromItsOwnCallbackLivesUntilTheCallbackReturns) {
    std::vector<std::string> log;
    bool gone = false;
    RefPtr<Scene> scene(Scene::create());
    RefPtr<Delegate> below = RefPtr<Delegate>::adopt(new Delegate(&log, "below", true));
    // Claims and swallows at priority 0, behind the popup at -128. Its absence from both expected
    // logs shows that the closed popup still hid the touch.
    director().getTouchDispatcher()->addTargetedDelegate(below.get(), 0, true);
    auto* popup = new Popup;
    popup->init();
    popup->gone = &gone;
    popup->log = &log;
    popup->closeInBegan = GetParam();
    popup->setTouchPriority(-128);
    // The popup is not on the stage yet, so this only records the wish; registration follows when
    // the running scene takes it in.
    popup->setTouchEnabled(true);
    scene->addChild(popup);
    // addChild took its own reference, so after this release the parent is the popup's owner and
    // removal can free it.
    popup->release();
    director().runWithScene(scene.get());
    director().mainLoop(0);
    EXPECT_TRUE(director().getTouchDispatcher()->isRegistered(popup));

    director().queueTouchBegan(Point(5, 5));
    director().queueTouchEnded(Point(5, 5));
    // Delivers both queued events in one frame, so the ended event follows directly on a began
    // that may have closed the popup.
    director().mainLoop(0.1);
    // From here popup may not be dereferenced; the flag lives in the test's own frame.
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Closed in began it still swallowed that touch, and got no ended.
    if (GetParam())
        EXPECT_EQ(log, (std::vector<std::string>{"popup began"}));
    else
        EXPECT_EQ(log, (std::vector<std::string>{"popup began", "popup ended after close"}));
}

INSTANTIATE_TEST_SUITE_P(WhenClosed, PopupTouch, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InBegan" : "InEnded");
                         });

TEST_F(TouchTest, LayerRegistersOnStageWithItsSettings) {
    RefPtr<Layer> layer(Layer::create());
    TouchDispatcher& d = *director().getTouchDispatcher();
    // A layer is registered only while it is both touch-enabled and on the stage. The test enters
    // each state from the other: enabled before entering, switched off and on while inside, then
    // leaving while still enabled.
    layer->setTouchEnabled(true);
    EXPECT_FALSE(d.isRegistered(layer.get()));
    layer->onEnter();
    EXPECT_TRUE(d.isRegistered(layer.get()));
    Touch t;
    // A plain Layer declines, so a subclass must override began to receive later phases.
    EXPECT_FALSE(layer->onTouchBegan(&t));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(d.isRegistered(layer.get()));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(d.isRegistered(layer.get()));
    layer->onExit();
    EXPECT_FALSE(d.isRegistered(layer.get()));
}

TEST_F(TouchTest, LayerPriorityChangeMovesARegisteredLayer) {
    struct Named : Layer {
        std::vector<std::string>* log;
        std::string name;
        bool onTouchBegan(Touch*) override {
            log->push_back(name);
            return false;
        }
    };
    TouchDispatcher& d = *director().getTouchDispatcher();
    RefPtr<Named> a = RefPtr<Named>::adopt(new Named);
    RefPtr<Named> b = RefPtr<Named>::adopt(new Named);
    // Each layer is fully set up before onEnter registers it. Because a enters before b, b is the
    // later registration and leads at equal priority.
    for (auto [layer, name] : {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}}) {
        layer->init();
        layer->log = &log;
        layer->name = name;
        layer->setTouchEnabled(true);
        layer->onEnter();
    }
    d.touchBegan(touch.get());
    b->setTouchPriority(5);
    d.touchBegan(touch.get());
    // The first touch gives b, a. Raising b to 5 puts it behind a, which keeps the default, so the
    // second gives a, b.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "a", "b"}));
    // The layers were entered by hand with no parent to take them off, so they must also leave by
    // hand or the director's dispatcher would keep them registered.
    a->onExit();
    b->onExit();
}

namespace {

// A draggable piece that brings itself to the top of another parent (leaving
// and entering the stage, so unregistering and registering again) from its
// own touch callback, as dragged puzzle pieces do.
class Piece : public Layer {
public:
    std::vector<std::string>* log = nullptr;
    // Null means stay put when a moved event arrives. The began path does not check it, so
    // moveInBegan needs a target.
    Node* moveTo = nullptr;
    bool moveInBegan = false;
    bool onTouchBegan(Touch*) override {
        log->push_back("began");
        if (moveInBegan) moveToTop();
        return true;
    }
    void onTouchMoved(Touch*) override {
        log->push_back("moved");
        // The parent check makes this happen once: the first moved event changes the parent, and
        // later ones find it already there.
        if (!moveInBegan && moveTo && getParent() != moveTo) moveToTop();
    }
    void onTouchEnded(Touch*) override { log->push_back("ended"); }
    void onTouchCancelled(Touch*) override { log->push_back("cancelled"); }
    void moveToTop() {
        // Holds the piece between the two calls, because the old parent gives up its reference in
        // the first and the new parent takes one only in the second.
        RefPtr<Node> keep(this);
        removeFromParentAndCleanup(false);
        moveTo->addChild(this, 10);
    }
};

}  // namespace

class ReparentedPiece : public scene_test::EngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReparentedPiece, KeepsItsTouchAfterMovingItselfToAnotherParent) {
    std::vector<std::string> log;
    RefPtr<Scene> scene(Scene::create());
    Node* board = Node::create();
    Node* top = Node::create();
    scene->addChild(board);
    scene->addChild(top);
    auto* piece = new Piece;
    piece->init();
    piece->log = &log;
    piece->moveTo = top;
    piece->moveInBegan = GetParam();
    piece->setTouchEnabled(true);
    board->addChild(piece);
    piece->release();
    director().runWithScene(scene.get());
    director().mainLoop(0);

    director().queueTouchBegan(Point(5, 5));
    director().queueTouchMoved(Point(6, 6));
    director().queueTouchMoved(Point(7, 7));
    // All three events run in one frame, so with the move made in the first moved event the second
    // must find the piece under its new registration. Began is not sent again, yet the claim still
    // holds.
    director().mainLoop(0.1);
    EXPECT_EQ(piece->getParent(), top);
    director().queueTouchMoved(Point(8, 8));
    director().queueTouchEnded(Point(8, 8));
    director().mainLoop(0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));

    // The claim was the touch's only: the next touch starts afresh.
    log.clear();
    // Both are reset together, so the second touch moves nothing and its log shows only plain
    // delivery.
    piece->moveTo = nullptr;
    piece->moveInBegan = false;
    director().queueTouchBegan(Point(5, 5));
    director().queueTouchEnded(Point(5, 5));
    director().mainLoop(0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

INSTANTIATE_TEST_SUITE_P(WhenMoved, ReparentedPiece, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "InBegan" : "InMoved");
                         });

TEST_F(TouchTest, ClaimSurvivesReregistrationBetweenEventsButNotTheTouchsEnd) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", true));
    dispatcher.addTargetedDelegate(a.get(), 0, true);
    dispatcher.touchBegan(touch.get());
    // Taken off and put back while the finger is down (outside any callback).
    dispatcher.removeDelegate(a.get());
    // Nobody is registered, so this event is lost, which is why the expected log has one moved
    // line for two moved events.
    dispatcher.touchMoved(touch.get());
    dispatcher.addTargetedDelegate(a.get(), 0, true);
    dispatcher.touchMoved(touch.get());
    dispatcher.touchEnded(touch.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a moved", "a ended"}));

    // Taken off during a touch and put back only after it ended: the old
    // claim is gone with that touch.
    log.clear();
    a->claims = true;
    dispatcher.touchBegan(touch.get());
    dispatcher.removeDelegate(a.get());
    // The claimant is absent when the touch ends, and the dispatcher must still forget the claim.
    // The same Touch object begins again below, so a kept claim would match it.
    dispatcher.touchEnded(touch.get());
    // Declining makes a leftover claim visible: any moved or ended line after the second began
    // could come only from the old one.
    a->claims = false;
    dispatcher.addTargetedDelegate(a.get(), 0, true);
    dispatcher.touchBegan(touch.get());
    dispatcher.touchMoved(touch.get());
    dispatcher.touchEnded(touch.get());
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a began"}));
}

TEST_F(TouchTest, SwitchingDispatchOffMidTouchCancelsTheClaimsForGood) {
    RefPtr<Delegate> a = RefPtr<Delegate>::adopt(new Delegate(&log, "a", true));
    RefPtr<Delegate> b = RefPtr<Delegate>::adopt(new Delegate(&log, "b", true));
    dispatcher.addTargetedDelegate(a.get(), 0, false);
    dispatcher.addTargetedDelegate(b.get(), 1, false);
    dispatcher.touchBegan(touch.get());
    // Switched off from inside a callback, as a transition blocks input.
    a->onMoved = [&] { dispatcher.setDispatchEvents(false); };
    dispatcher.touchMoved(touch.get());
    dispatcher.touchEnded(touch.get());  // not delivered
    a->onMoved = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "a moved", "a cancelled", "b cancelled"}));

    // The next touch reaches only those that claim it.
    log.clear();
    dispatcher.setDispatchEvents(true);
    // Both decline now, so a moved or ended line would mean that a claim had outlived the
    // switch-off.
    a->claims = false;
    b->claims = false;
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began"}));
}
