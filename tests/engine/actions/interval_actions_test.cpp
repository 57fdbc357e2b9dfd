/*
 * Checks the arithmetic and the life cycle of interval actions: moves, fades, scales, rotations,
 * easings, and the composites that run other actions. Actions are started and stepped directly on
 * a node, without a manager, mostly through runTo or runToInSmallSteps. A table of cases fixes the
 * value a node must have at a given time, and both step patterns have to reach it. The other tests
 * use probes and counters to check how often children start, end and stop, in what order, and
 * whether an action can be run a second time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "action_probes.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Callback.h"
#include "engine/scene/Node.h"

using namespace engine;
using namespace action_probes;

namespace {

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override { node = Node::create(); }
    // Actions made in a test are autoreleased and freed here, while the fixture still holds the
    // node.
    void TearDown() override { AutoreleasePool::drainMain(); }

    RefPtr<Node> node;
};

float posX(Node* n) {
    return n->getPositionX();
}
float posY(Node* n) {
    return n->getPositionY();
}
// Opacity moves in whole steps, so half of a fade from 0 to 255 reads 128, not 127.5.
float opacity(Node* n) {
    return n->getOpacity();
}
float rotation(Node* n) {
    return n->getRotation();
}
float scaleX(Node* n) {
    return n->getScaleX();
}
float scaleY(Node* n) {
    return n->getScaleY();
}

struct ValueCase {
    const char* name;
    // Makes a new action per test, so that the two tests of a case share no state and the action
    // is not created before the fixture.
    std::function<Action*()> make;
    // Runs before the action starts, because actions such as MoveBy take their starting value from
    // the node at that moment.
    std::function<void(Node*)> prepare;
    float (*read)(Node*);
    // Time counted after the first step, which shows the start.
    float seconds;
    float expected;
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Stands for "nothing to prepare": prepare is called without a check, and an empty std::function
// would throw.
void noSetup(Node*) {}

// Some values worked out: a fade out at 0.25 s leaves 255 * 0.75 = 191.25, read as 191. EaseIn
// raises the time to the rate, 0.5^2 = 0.25, and EaseOut to its inverse, 0.25^(1/2) = 0.5, so the
// two cancel. Nested easings apply the outer one first: 0.5^3 = 0.125, then 0.125^2 = 1/64. Speed
// 2 over a repeat gives 1.25 * 2 = 2.5 passes of 10, so 25. The bounce inside an EaseIn is read at
// 0.25, where its curve stands at 0.47265625.
const ValueCase kValueCases[] = {
    {"MoveByHalfway", [] { return MoveBy::create(2, Point(100, -50)); }, noSetup, posX, 1, 50},
    {"MoveByFromStart", [] { return MoveBy::create(2, Point(100, -50)); },
     [](Node* n) { n->setPosition(10, 10); }, posY, 1, -15},
    {"MoveToFromStart", [] { return MoveTo::create(1, Point(100, 0)); },
     [](Node* n) { n->setPosition(20, 0); }, posX, 0.25f, 40},
    {"MoveToEnd", [] { return MoveTo::create(1, Point(100, 0)); }, noSetup, posX, 5, 100},
    {"FadeToFromCurrent", [] { return FadeTo::create(1, 0); }, [](Node* n) { n->setOpacity(200); }, opacity,
     0.5f, 100},
    {"FadeInIgnoresCurrent", [] { return FadeIn::create(1); }, [](Node* n) { n->setOpacity(200); }, opacity,
     0.5f, 128},
    {"FadeOutIgnoresCurrent", [] { return FadeOut::create(1); }, [](Node* n) { n->setOpacity(10); }, opacity,
     0.25f, 191},
    {"ScaleToUniform", [] { return ScaleTo::create(1, 3); }, noSetup, scaleY, 0.5f, 2},
    {"ScaleToPerAxis", [] { return ScaleTo::create(1, 0.94f, 1.0f); }, [](Node* n) { n->setScale(0.5f); },
     scaleX, 1, 0.94f},
    {"ScaleByFromStart", [] { return ScaleBy::create(1, 2, 4); }, [](Node* n) { n->setScale(1.5f); }, scaleY,
     1, 6},
    {"RotateByClockwise", [] { return RotateBy::create(1, 90); }, [](Node* n) { n->setRotation(30); },
     rotation, 0.5f, 75},
    // Sequence: 1 s right, then 2 s up, each child from where the last ended.
    {"SequenceInFirst",
     [] { return Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(2, Point(0, 100))); },
     noSetup, posX, 0.5f, 50},
    {"SequenceAtSplit",
     [] { return Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(2, Point(0, 100))); },
     noSetup, posX, 1, 100},
    {"SequenceInSecond",
     [] { return Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(2, Point(0, 100))); },
     noSetup, posY, 2, 50},
    {"SequencePastEnd",
     [] { return Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(2, Point(0, 100))); },
     noSetup, posY, 9, 100},
    // Spawn: the shorter move holds at its end while the fade goes on.
    {"SpawnShortPartway",
     [] { return Spawn::create(MoveBy::create(1, Point(100, 0)), FadeTo::create(2, 0)); }, noSetup, posX,
     0.5f, 50},
    {"SpawnShortHeld", [] { return Spawn::create(MoveBy::create(1, Point(100, 0)), FadeTo::create(2, 0)); },
     noSetup, posX, 1.5f, 100},
    {"SpawnLongPartway", [] { return Spawn::create(MoveBy::create(1, Point(100, 0)), FadeTo::create(2, 0)); },
     noSetup, opacity, 1.5f, 64},
    {"RepeatSecondPass", [] { return Repeat::create(MoveBy::create(1, Point(10, 0)), 3); }, noSetup, posX,
     1.5f, 15},
    {"RepeatAllPasses", [] { return Repeat::create(MoveBy::create(1, Point(10, 0)), 3); }, noSetup, posX, 7,
     30},
    {"SpeedDoubles", [] { return Speed::create(MoveBy::create(1, Point(100, 0)), 2); }, noSetup, posX, 0.25f,
     50},
    {"SpeedOfRepeatForever",
     [] { return Speed::create(RepeatForever::create(MoveBy::create(1, Point(10, 0))), 2); }, noSetup, posX,
     1.25f, 25},
    // Easings over a 1 s move of 100.
    {"EaseInRate2", [] { return EaseIn::create(MoveBy::create(1, Point(100, 0)), 2); }, noSetup, posX, 0.5f,
     25},
    {"EaseOutRate2", [] { return EaseOut::create(MoveBy::create(1, Point(100, 0)), 2); }, noSetup, posX,
     0.25f, 50},
    {"EaseOutOfEaseInCancels",
     [] { return EaseOut::create(EaseIn::create(MoveBy::create(1, Point(100, 0)), 2), 2); }, noSetup, posX,
     0.3f, 30},
    {"EaseInOfEaseIn", [] { return EaseIn::create(EaseIn::create(MoveBy::create(1, Point(100, 0)), 2), 3); },
     noSetup, posX, 0.5f, 100.0f / 64},
    {"EaseInOutFirstHalf", [] { return EaseInOut::create(MoveBy::create(1, Point(100, 0)), 2); }, noSetup,
     posX, 0.25f, 12.5f},
    {"EaseInOutSecondHalf", [] { return EaseInOut::create(MoveBy::create(1, Point(100, 0)), 2); }, noSetup,
     posX, 0.75f, 87.5f},
    {"EaseInOfSequence",
     [] {
         // The easing works on the whole 2 s: 1.5 s is 0.75 of it, squared 0.5625, which is 1.125
         // s into the sequence. The second move is then 0.125 done, so 12.5.
         return EaseIn::create(
             Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(1, Point(0, 100))), 2);
     },
     noSetup, posY, 1.5f, 12.5f},
    {"BounceOutArrives", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); }, noSetup,
     posX, 1 / 2.75f, 100},
    {"BounceOutFirstBounce", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); }, noSetup,
     posX, 0.5f, 76.5625f},
    {"BounceOutSecondLanding", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); },
     noSetup, posX, 2 / 2.75f, 100},
    {"BounceOutSecondTop", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); }, noSetup,
     posX, 2.25f / 2.75f, 93.75f},
    {"BounceOutEnd", [] { return EaseBounceOut::create(MoveBy::create(1, Point(100, 0))); }, noSetup, posX, 1,
     100},
    // The bounce passes 1/1.1 of the time, where the first child ends, and
    // comes back into it: at half time the curve is at 0.765625 of 1.1 s.
    {"BounceOutOfSequenceComesBackIntoMove",
     [] {
         // 0.765625 * 1.1 s = 0.8421875 s, so the move is at 84.21875. In small steps the curve
         // first reaches its end at 0.4 s and then falls back, so the sequence must return to a
         // child it has already finished. One large step goes directly to the same place.
         return EaseBounceOut::create(
             Sequence::create(MoveBy::create(1, Point(100, 0)), DelayTime::create(0.1f)));
     },
     noSetup, posX, 0.55f, 84.21875f},
    {"BounceOutOfSequenceComesBackIntoEasing",
     [] {
         // An easing of rate 1 leaves the curve unchanged, so the expected value is that of the
         // plain move; what counts is that the wrapper can go back too.
         return EaseBounceOut::create(
             Sequence::create(EaseIn::create(MoveBy::create(1, Point(100, 0)), 1), DelayTime::create(0.1f)));
     },
     noSetup, posX, 0.55f, 84.21875f},
    {"BounceOutOfSequenceComesBackIntoSpawn",
     [] {
         // A spawn with a single child, again with the plain move's value: the spawn has to take
         // its child back from the end.
         return EaseBounceOut::create(
             Sequence::create(Spawn::create(MoveBy::create(1, Point(100, 0))), DelayTime::create(0.1f)));
     },
     noSetup, posX, 0.55f, 84.21875f},
    {"BounceOutOfSequenceComesBackIntoRepeat",
     [] {
         // Going back lands in the second pass: 0.8421875 s is 0.3421875 s into it, so 50 +
         // 34.21875.
         return EaseBounceOut::create(Sequence::create(Repeat::create(MoveBy::create(0.5f, Point(50, 0)), 2),
                                                       DelayTime::create(0.1f)));
     },
     noSetup, posX, 0.55f, 84.21875f},
    {"BounceOutInEaseIn",
     [] { return EaseIn::create(EaseBounceOut::create(MoveBy::create(1, Point(100, 0))), 2); }, noSetup, posX,
     0.5f, 47.265625f},
};

float tolerance(float expected) {
    // A thousandth of the expected value, but at least 0.001: 0.1 for 100, and 0.001 for 0.94 or
    // 0. The many small steps add up rounding errors that an exact comparison would not forgive.
    return 1e-3f * std::max(1.0f, std::fabs(expected));
}

class ValueAtTimeTest : public ActionsTest, public ::testing::WithParamInterface<ValueCase> {};

// With ManySmallSteps this shows that the outcome depends on the time reached and not on how it
// was divided. A single step may jump over several children or passes, which must still take
// effect.
TEST_P(ValueAtTimeTest, OneLargeStep) {
    const ValueCase& c = GetParam();
    c.prepare(node.get());
    runTo(c.make(), node.get(), c.seconds);
    EXPECT_NEAR(c.read(node.get()), c.expected, tolerance(c.expected));
}

TEST_P(ValueAtTimeTest, ManySmallSteps) {
    const ValueCase& c = GetParam();
    c.prepare(node.get());
    runToInSmallSteps(c.make(), node.get(), c.seconds);
    EXPECT_NEAR(c.read(node.get()), c.expected, tolerance(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Actions, ValueAtTimeTest, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST_F(ActionsTest, BounceOverSequenceRunsChildrenAgainButFiresCallBacksOnce) {
    // The probe ends at 1/1.1 of the time, which the bounce passes, comes
    // back below (to 0.75) and passes again.
    RefPtr<Counter> counter = makeRef<Counter>();
    auto* probe = ProbeInterval::create(1);
    auto* bounce = EaseBounceOut::create(Sequence::create(
        probe, CallFunc::create(counter.get(), voidHandler(&Counter::hit)), DelayTime::create(0.1f)));
    // Small steps are needed here, as one large step would go directly to the end and miss the way
    // back.
    runToInSmallSteps(bounce, node.get(), 1.1f);
    EXPECT_EQ(counter->calls, 1);
    // Going back moves the probe to an earlier value without starting it again, and the call-back
    // it passes does not fire twice.
    EXPECT_EQ(probe->starts, 1);
    // The probe's end lies at 1/1.1, about 0.909 of the curve. The first dip, to 0.75, falls below
    // that and gives a second end; the later dips, from 0.9375 up, stay above it.
    EXPECT_EQ(probe->ends, 2);
    auto firstEnd = std::find(probe->updates.begin(), probe->updates.end(), 1.0f);
    ASSERT_NE(firstEnd, probe->updates.end());
    // The lowest point of the dip is 0.75 * 1.1 = 0.825 of the probe's 1 s; the limit of 0.85
    // leaves room for steps that miss the exact bottom.
    EXPECT_LT(*std::min_element(firstEnd, probe->updates.end()), 0.85f);
}

// ---- sequence boundaries

struct StepPlan {
    const char* name;
    float dt;
};
void PrintTo(const StepPlan& c, std::ostream* os) {
    *os << c.name;
}

class SequenceBoundaryTest : public ActionsTest, public ::testing::WithParamInterface<StepPlan> {};

TEST_P(SequenceBoundaryTest, FirstEndsAndStopsBeforeSecondStarts) {
    EventLog log;
    auto* a = ProbeInterval::create(1, "a", &log);
    auto* b = ProbeInterval::create(0.5f, "b", &log);
    auto* c = ProbeInterval::create(0.75f, "c", &log);
    auto* seq = Sequence::create(a, b, c);
    seq->startWithTarget(node.get());
    seq->step(0);
    // The cap keeps a sequence that does not finish from hanging the test; the 0.01 s steps need
    // about 225 for the 2.25 s.
    for (int i = 0; i < 1000 && !seq->isDone(); ++i) seq->step(GetParam().dt);
    ASSERT_TRUE(seq->isDone());
    // The manager would stop a finished action; stepped by hand, the test has to do it.
    seq->stop();

    // A child ends and stops before the next one starts, even when a single step covers several of
    // them, so the next child sees the node as the last one left it.
    const EventLog expected = {"a start", "a end",   "a stop", "b start", "b end",
                               "b stop",  "c start", "c end",  "c stop"};
    EXPECT_EQ(log, expected);
    for (ProbeInterval* p : {a, b, c}) {
        EXPECT_EQ(p->ends, 1);
        for (float t : p->updates) {
            EXPECT_GE(t, 0.0f);
            EXPECT_LE(t, 1.0f);
        }
    }
}

// The children change at 1 and 1.5 s. Steps of 0.25 s land exactly on both, steps of 0.7 s jump
// over them, and a step of 10 s passes the three children at once.
INSTANTIATE_TEST_SUITE_P(Actions, SequenceBoundaryTest,
                         ::testing::Values(StepPlan{"Tiny", 0.01f}, StepPlan{"OnSplits", 0.25f},
                                           StepPlan{"Uneven", 0.7f}, StepPlan{"PastEverything", 10}),
                         [](const ::testing::TestParamInfo<StepPlan>& info) { return info.param.name; });

TEST_F(ActionsTest, SequenceSecondChildStartsFromWhereFirstLeftNode) {
    node->setPosition(5, 5);
    // One step of 1.5 s crosses the change at 1 s. The first move must be brought to (50, 5)
    // before the second reads its start; half of the second then gives y = 5 + 5.
    runTo(Sequence::create(MoveTo::create(1, Point(50, 5)), MoveBy::create(1, Point(0, 10))), node.get(),
          1.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(ActionsTest, SpawnDurationIsLongestAndEachChildEndsOnce) {
    auto* shortOne = ProbeInterval::create(0.5f);
    auto* longOne = ProbeInterval::create(2);
    auto* spawn = Spawn::create(shortOne, longOne);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 2);

    spawn->startWithTarget(node.get());
    spawn->step(0);
    spawn->step(1);
    // The short child is over at 0.5 s and ends in this step. The spawn goes on to 2 s without
    // ending it a second time.
    EXPECT_EQ(shortOne->ends, 1);
    EXPECT_EQ(longOne->ends, 0);
    EXPECT_FLOAT_EQ(longOne->updates.back(), 0.5f);
    spawn->step(1);
    EXPECT_TRUE(spawn->isDone());
    EXPECT_EQ(shortOne->ends, 1);
    EXPECT_EQ(longOne->ends, 1);
    spawn->stop();
    EXPECT_EQ(shortOne->stops, 1);
    EXPECT_EQ(longOne->stops, 1);
}

TEST_F(ActionsTest, NullEntriesAreLeftOutAndAnEmptyListGivesNull) {
    // The null is dropped instead of ending the list: the delay behind it still counts, 1 + 2 = 3
    // s.
    auto* seq = Sequence::create(DelayTime::create(1), nullptr, DelayTime::create(2));
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getActionCount(), 2u);
    EXPECT_FLOAT_EQ(seq->getDuration(), 3);
    EXPECT_EQ(Sequence::create({}), nullptr);
    EXPECT_EQ(Spawn::createWithArray(Array::create()), nullptr);

    auto* array = Array::create();
    array->addObject(DelayTime::create(1));
    // An Array can hold other Ref objects too; the entry that is not an action is left out like a
    // null.
    array->addObject(Node::create());  // not an action
    array->addObject(DelayTime::create(0.5f));
    ASSERT_NE(Sequence::createWithArray(array), nullptr);
    EXPECT_EQ(Sequence::createWithArray(array)->getActionCount(), 2u);
}

// ---- repeats

class RepeatCountTest : public ActionsTest, public ::testing::WithParamInterface<StepPlan> {};

TEST_P(RepeatCountTest, EachPassEndsOnceAndInstantsFireOncePerPass) {
    RefPtr<Counter> before = makeRef<Counter>();
    RefPtr<Counter> after = makeRef<Counter>();
    auto* probe = ProbeInterval::create(0.5f);
    // A pass has an instant action at both of its edges. Where one pass ends and the next begins,
    // the after call of the old pass and the before call of the new one fall at the same time, and
    // neither may be lost or doubled.
    auto* repeat =
        Repeat::create(Sequence::create(CallFunc::create(before.get(), voidHandler(&Counter::hit)), probe,
                                        CallFunc::create(after.get(), voidHandler(&Counter::hit))),
                       3);
    EXPECT_FLOAT_EQ(repeat->getDuration(), 1.5f);
    repeat->startWithTarget(node.get());
    repeat->step(0);
    for (int i = 0; i < 1000 && !repeat->isDone(); ++i) repeat->step(GetParam().dt);
    ASSERT_TRUE(repeat->isDone());
    // The third stop of the probe is due by here; the two before it came as the earlier passes
    // gave way to the next.
    repeat->stop();

    EXPECT_EQ(before->calls, 3);
    EXPECT_EQ(after->calls, 3);
    EXPECT_EQ(probe->starts, 3);
    EXPECT_EQ(probe->ends, 3);
    EXPECT_EQ(probe->stops, 3);
}

// Passes end at 0.5, 1 and 1.5 s. Steps of 0.5 s land on these times, steps of 0.35 s cross them
// with time left over, and a step of 100 s takes the three passes at once.
INSTANTIATE_TEST_SUITE_P(Actions, RepeatCountTest,
                         ::testing::Values(StepPlan{"Tiny", 0.01f}, StepPlan{"OnePassAStep", 0.5f},
                                           StepPlan{"Uneven", 0.35f}, StepPlan{"AllAtOnce", 100}),
                         [](const ::testing::TestParamInfo<StepPlan>& info) { return info.param.name; });

TEST_F(ActionsTest, RepeatOfAnInstantFiresEveryPassOnTheFirstStep) {
    RefPtr<Counter> counter = makeRef<Counter>();
    auto* repeat = Repeat::create(CallFunc::create(counter.get(), voidHandler(&Counter::hit)), 4);
    repeat->startWithTarget(node.get());
    // The passes take no time, so a step of 0 is enough for the four of them.
    repeat->step(0);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(counter->calls, 4);
}

TEST_F(ActionsTest, RepeatForeverRestartsAndCarriesLeftoverTime) {
    RefPtr<Counter> counter = makeRef<Counter>();
    auto* forever = RepeatForever::create(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create(counter.get(), voidHandler(&Counter::hit))));
    forever->startWithTarget(node.get());
    forever->step(0);
    // Eight steps of 0.125 s make exactly 1 s, as the value is exact in binary, so two passes of
    // 0.5 s are over.
    for (int i = 0; i < 8; ++i) forever->step(0.125f);
    EXPECT_EQ(counter->calls, 2);
    // Passes end at 1.5 and 2 s within this one step. The remaining 0.25 s counts towards the next
    // pass, which is why another 0.25 s completes the fifth.
    forever->step(1.25f);  // 2.25 s in all
    EXPECT_EQ(counter->calls, 4);
    forever->step(0.25f);  // 2.5 s
    EXPECT_EQ(counter->calls, 5);
    EXPECT_FALSE(forever->isDone());
}

TEST_F(ActionsTest, RepeatForeverOfMoveByKeepsGoing) {
    // Two full passes and a half: 10 + 10 + 5. Each pass starts from where the one before left the
    // node.
    runTo(RepeatForever::create(MoveBy::create(1, Point(10, 0))), node.get(), 2.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3);
}

// ---- rotation and reverses

struct RotateCase {
    const char* name;
    // The halfway value is the raw rotation, not brought into 0 to 360: from 350 to 10 the turn is
    // +20 and passes 360, and from 0 to 270 it is -90 and passes -45.
    float from, to, halfway;
};
void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateToTest : public ActionsTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateToTest, TurnsTheShorterWayAndEndsOnTheAngle) {
    const RotateCase& c = GetParam();
    node->setRotation(c.from);
    auto* rotate = RotateTo::create(1, c.to);
    runTo(rotate, node.get(), 0.5f);
    EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3);
    rotate->step(0.5f);
    // The end is the angle as given, not the start plus the turn: from 350 the sum would be 370,
    // but the node reads 10.
    EXPECT_FLOAT_EQ(node->getRotation(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Actions, RotateToTest,
                         ::testing::Values(RotateCase{"ClockwiseThroughZero", 350, 10, 360},
                                           RotateCase{"AnticlockwiseThroughZero", 10, 350, 0},
                                           RotateCase{"QuarterBack", 0, 270, -45},
                                           RotateCase{"WoundUpStart", 720, 30, 735},
                                           RotateCase{"NegativeTarget", 170, -170, 180}),
                         [](const ::testing::TestParamInfo<RotateCase>& info) { return info.param.name; });

TEST_F(ActionsTest, ScaleByReverseComesBack) {
    node->setScale(2);
    auto* scale = ScaleBy::create(1, 3, 0.5f);
    runTo(scale, node.get(), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 6);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1);
    // The reverse uses the inverse factors: 6 * 1/3 = 2 and 1 * 2 = 2.
    runTo(scale->reverse(), node.get(), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2);
    // A factor of 0 has no inverse, so there is no reverse, and callers have to check for null.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

TEST_F(ActionsTest, SequenceReverseRunsReversedChildrenInReverseOrder) {
    // The call-back has neither target nor handler; it is there to show that an instant child does
    // not prevent the reverse and adds no time.
    auto* seq = Sequence::create(MoveBy::create(1, Point(100, 0)), MoveBy::create(2, Point(0, 40)),
                                 CallFunc::create(nullptr, nullptr));
    auto* back = as<Sequence>(seq->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 3);
    // The place where the forward sequence would have ended from (0, 0), so the way back leads to
    // the origin.
    node->setPosition(100, 40);
    runTo(back, node.get(), 2);  // the upward move undone first
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    back->step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);

    // A MoveTo has no reverse, and one such child makes the whole sequence irreversible.
    EXPECT_EQ(Sequence::create(DelayTime::create(1), MoveTo::create(1, Point()))->reverse(), nullptr);
}

TEST_F(ActionsTest, SpawnReverseEndsShorterChildWithTheSpawn) {
    auto* back = as<Spawn>(Spawn::create(MoveBy::create(1, Point(100, 0)), FadeIn::create(2))->reverse());
    ASSERT_NE(back, nullptr);
    node->setPosition(100, 0);
    // The fade in, reversed, is a fade out over 2 s and stands at half after 1 s. The 1 s move
    // waits through the first second so that both end together, mirroring the forward run where
    // both began together.
    runTo(back, node.get(), 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);  // still waiting
    EXPECT_EQ(node->getOpacity(), 128);
    back->step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
}

// ---- zero durations

struct ZeroCase {
    const char* name;
    std::function<Action*()> make;
    // The x position after one step of 0 from x = 0, which shows that the full effect is applied
    // and not just the done state.
    float expectedX;
};
void PrintTo(const ZeroCase& c, std::ostream* os) {
    *os << c.name;
}

class ZeroDurationTest : public ActionsTest, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(ZeroDurationTest, FinishesOnFirstStep) {
    Action* action = GetParam().make();
    action->startWithTarget(node.get());
    // Even without a duration, the action is not done until it has been stepped; otherwise it
    // could be dropped before taking effect.
    EXPECT_FALSE(action->isDone());
    action->step(0);
    EXPECT_TRUE(action->isDone());
    EXPECT_FLOAT_EQ(node->getPositionX(), GetParam().expectedX);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ZeroDurationTest,
    ::testing::Values(ZeroCase{"MoveBy", [] { return MoveBy::create(0, Point(7, 0)); }, 7},
                      ZeroCase{"Delay", [] { return DelayTime::create(0); }, 0},
                      ZeroCase{"Sequence",
                               [] {
                                   // Both children run within the one step, the second from where
                                   // the first ended: 7 + 1 = 8. The repeat adds up its passes in
                                   // the same way, 3 * 2 = 6.
                                   return Sequence::create(MoveBy::create(0, Point(7, 0)),
                                                           MoveBy::create(0, Point(1, 0)));
                               },
                               8},
                      ZeroCase{"Spawn", [] { return Spawn::create(MoveTo::create(0, Point(3, 0))); }, 3},
                      ZeroCase{"Repeat", [] { return Repeat::create(MoveBy::create(0, Point(2, 0)), 3); }, 6},
                      ZeroCase{"Eased", [] { return EaseIn::create(MoveBy::create(0, Point(4, 0)), 3); }, 4}),
    [](const ::testing::TestParamInfo<ZeroCase>& info) { return info.param.name; });

// ---- running again

TEST_F(ActionsTest, FinishedActionRunsAgainFromItsBeginning) {
    EventLog log;
    RefPtr<Counter> counter = makeRef<Counter>(&log, "call");
    auto* a = ProbeInterval::create(1, "a", &log);
    // Held by a RefPtr so the same sequence can run twice; it keeps its children, which makes the
    // raw pointer to the probe usable throughout.
    RefPtr<Action> seq(Sequence::create(a, MoveBy::create(1, Point(10, 0)),
                                        CallFunc::create(counter.get(), voidHandler(&Counter::hit))));
    runTo(seq.get(), node.get(), 5);
    ASSERT_TRUE(seq->isDone());
    // Ends the first run before the second start, as the manager would do with a finished action.
    seq->stop();
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);

    log.clear();
    runTo(seq.get(), node.get(), 0.5f);
    EXPECT_FALSE(seq->isDone());
    // The log holds the new start and nothing more: no end, stop or call is left over from the
    // first run.
    EXPECT_EQ(log, EventLog{"a start"});
    EXPECT_FLOAT_EQ(a->updates.back(), 0.5f);
    // Takes the time to 5.5 s, past the end at 2 s, so the move and the call-back run within this
    // step.
    seq->step(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);  // the move starts where the node is now
    EXPECT_EQ(counter->calls, 2);
}

TEST_F(ActionsTest, StoppedActionRunsAgainFromItsBeginning) {
    auto* a = ProbeInterval::create(1);
    auto* b = ProbeInterval::create(1);
    RefPtr<Action> repeat(Repeat::create(Sequence::create(a, b), 2));
    // The first pass takes 2 s and ends both probes; the second is 0.5 s into a when the stop
    // comes.
    runTo(repeat.get(), node.get(), 2.5f);  // second pass, in a
    repeat->stop();
    // One stop at the end of the first pass and one from the repeat's own stop. The probe b was
    // not running again yet, so it is not stopped a second time.
    EXPECT_EQ(a->stops, 2);
    EXPECT_EQ(b->stops, 1);
    EXPECT_EQ(repeat->getTarget(), nullptr);

    runTo(repeat.get(), node.get(), 0.25f);
    // Two starts came from the first run. The third, with 0.25 as its latest value, shows that the
    // new run begins at the first pass instead of resuming the second.
    EXPECT_EQ(a->starts, 3);
    EXPECT_FLOAT_EQ(a->updates.back(), 0.25f);
    repeat->step(10);
    // One pass ended in the first run, both in the second.
    EXPECT_EQ(a->ends, 1 + 2);
    EXPECT_EQ(b->ends, 1 + 2);
}

TEST_F(ActionsTest, EasedActionRestartsItsInnerAction) {
    RefPtr<Action> eased(EaseIn::create(MoveBy::create(1, Point(100, 0)), 2));
    runTo(eased.get(), node.get(), 0.5f);
    eased->stop();
    // The first run left the node at 25. A MoveBy starts from where the node is, so the position
    // is cleared to make the second run end at 100.
    node->setPosition(0, 0);
    // With 0 seconds just the first step is taken. An inner move that had kept its progress would
    // not show 0 here.
    runTo(eased.get(), node.get(), 0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    eased->step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

}  // namespace
