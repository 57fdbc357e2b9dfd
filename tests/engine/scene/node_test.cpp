/*
 * Checks the scene tree on live nodes: child order, tags, parent links, stage entry and exit,
 * timers and actions, coordinate conversion, bounding boxes and visiting. Tests build a small tree
 * and drive it directly through onEnter, tick or visit, with no window or running loop. Logging
 * nodes write into the fixture's log, so the order of its lines is the evidence, and it is cleared
 * between steps that are judged separately. Roots are held in a RefPtr, while children are plain
 * pointers kept alive by their parent or the autorelease pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../scene_test_support.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;
using scene_test::LogNode;
using Names = std::vector<std::string>;

namespace {

class NodeTest : public scene_test::EngineTest {
protected:
    // Nodes keep a bare pointer to this vector. TearDown drains the autorelease pool before the
    // fixture's members are destroyed, so nodes still in the pool die while it exists.
    std::vector<std::string> log;
};

// Gives the tags as strings in the order of getChildren(), so one comparison checks both which
// children are there and how they are sorted.
Names tagsOf(const Node* parent) {
    Names out;
    for (const Node* c : parent->getChildren()) out.push_back(std::to_string(c->getTag()));
    return out;
}

// The tolerance absorbs float rounding, since a 90 degree rotation does not give exact zeros and
// ones.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

// Adding z 0, -1, 0, 1, 0 must give tag 2 first, then 1, 3, 5 in the order they came, then 4.
TEST_F(NodeTest, ChildrenSortByZWithTiesInOrderOfAddition) {
    RefPtr<Node> parent(Node::create());
    // tag = order of addition
    for (auto [z, tag] : std::vector<std::pair<int, int>>{{0, 1}, {-1, 2}, {0, 3}, {1, 4}, {0, 5}})
        parent->addChild(Node::create(), z, tag);
    EXPECT_EQ(tagsOf(parent.get()), (Names{"2", "1", "3", "5", "4"}));
    // Reordering moves a child to the end of its new z.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tagsOf(parent.get()), (Names{"2", "3", "5", "1", "4"}));
    // Tag 4 drops from z 1 to z -1 and lands after tag 2, which already had that z.
    parent->reorderChild(parent->getChildByTag(4), -1);
    EXPECT_EQ(tagsOf(parent.get()), (Names{"2", "4", "3", "5", "1"}));
}

// The front node is added first but has the higher z, so a search in order of addition would find
// the wrong one.
TEST_F(NodeTest, ChildByTagIsTheFirstMatchInDrawingOrder) {
    RefPtr<Node> parent(Node::create());
    Node* back = Node::create();
    Node* front = Node::create();
    parent->addChild(front, 1, 7);
    parent->addChild(back, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), back);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // Takes away a single match, so the other node with tag 7 becomes the result.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), front);
}

TEST_F(NodeTest, ParentPointersFollowAddRemoveAndTheParentsEnd) {
    RefPtr<Node> child(Node::create());
    {
        RefPtr<Node> parent(Node::create());
        parent->addChild(child.get());
        EXPECT_EQ(child->getParent(), parent.get());
        // A child with a parent is refused elsewhere, and so is a cycle.
        RefPtr<Node> other(Node::create());
        other->addChild(child.get());
        EXPECT_EQ(other->getChildrenCount(), 0u);
        // The parent has no parent of its own here, so this refusal can only come from the cycle
        // check.
        child->addChild(parent.get());
        EXPECT_EQ(child->getChildrenCount(), 0u);
    }
    // Leaving the scope dropped the RefPtr, but the pool still holds the reference from create().
    // The child outlives its parent through its own RefPtr and must not keep a dangling parent
    // pointer.
    AutoreleasePool::drainMain();  // the parent goes
    EXPECT_EQ(child->getParent(), nullptr);

    RefPtr<Node> parent(Node::create());
    parent->addChild(child.get());
    child->removeFromParent();
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// LogNode records its line before calling the base class, so a parent's line comes before those of
// its children both on entering and on exiting.
TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    RefPtr<LogNode> root(LogNode::create(&log, "root"));
    LogNode* child = LogNode::create(&log, "child");
    root->addChild(child);
    child->addChild(LogNode::create(&log, "grandchild"));
    root->onEnter();
    EXPECT_EQ(log, (Names{"enter root", "enter child", "enter grandchild"}));
    EXPECT_TRUE(child->getChildren()[0]->isRunning());
    log.clear();
    // The root is already running, so a child added now must enter at once, without another
    // onEnter on the root.
    root->addChild(LogNode::create(&log, "late"));
    EXPECT_EQ(log, (Names{"enter late"}));
    log.clear();
    root->removeChild(child);
    EXPECT_EQ(log, (Names{"exit child", "exit grandchild"}));
    log.clear();
    root->removeAllChildrenWithCleanup(true);
    // The children are gone by now, so the root's exit adds only its own line.
    root->onExit();
    EXPECT_EQ(log, (Names{"exit late", "exit root"}));
}

// The timer and action sit on a grandchild, which shows that cleanup goes down the whole removed
// subtree. With cleanup they must be gone, without it they must carry on once the subtree is back
// on stage.
TEST_F(NodeTest, RemovalWithCleanupStopsTimersAndActionsForGood) {
    struct Case {
        bool cleanup;
        bool expectTimersAndActions;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        RefPtr<Node> parent(Node::create());
        parent->onEnter();
        RefPtr<LogNode> child(LogNode::create(&log, "child"));
        parent->addChild(child.get());
        LogNode* grandchild = LogNode::create(&log, "grandchild");
        child->addChild(grandchild);
        std::vector<float> steps;
        grandchild->runAction(scene_test::RecordingAction::create(10, &steps));
        grandchild->schedule(floatHandler(&LogNode::tickTimer));

        child->removeFromParentAndCleanup(c.cleanup);
        // Back under a running parent, the subtree is on stage again. Silence after this means the
        // timer was removed, not merely paused.
        parent->addChild(child.get());
        // Drops the enter and exit lines, so that a log with anything in it means the timer fired.
        log.clear();
        tick(0.1f);
        tick(0.1f);
        bool timerFired = !log.empty();
        EXPECT_EQ(timerFired, c.expectTimersAndActions) << "cleanup " << c.cleanup;
        EXPECT_EQ(!steps.empty(), c.expectTimersAndActions) << "cleanup " << c.cleanup;
        parent->onExit();
        // The action holds a pointer to this pass's steps vector. Cleanup ends it before the
        // vector goes out of scope and the next pass ticks the same action manager.
        parent->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(NodeTest, DestroyedNodeLeavesNoTimersOrActionsBehind) {
    Node* node = Node::create();
    node->retain();
    // Empties the pool so that the retain above is the only reference left, and the release below
    // destroys the node on the spot.
    AutoreleasePool::drainMain();
    node->onEnter();
    node->schedule(floatHandler(&Node::update), 0);
    node->scheduleUpdate();
    node->onExit();
    node->release();  // never cleaned up
    EXPECT_FALSE(scheduler().isScheduled(floatHandler(&Node::update), node));
    // These ticks have no expectation of their own: an entry left behind would call into the
    // destroyed node here.
    tick(0.1f);
    tick(0.1f);
}

// The anchor is a fraction of the size, and the position says where that anchor point lands in the
// parent. Rotation is in degrees, positive clockwise with y pointing up.
struct ConversionCase {
    const char* name;
    Point anchor;
    Size size;
    Point position;
    float scaleX, scaleY, rotation;
    Point local;  // a point in node space
    Point world;  // the same point in world space
};

class NodeConversions : public NodeTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NodeConversions, NodeAndWorldSpaceRoundTrip) {
    const ConversionCase& c = GetParam();
    RefPtr<Node> node(Node::create());
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    expectNear(node->convertToWorldSpace(c.local), c.world);
    expectNear(node->convertToNodeSpace(c.world), c.local);
    // The AR variants measure from the anchor point instead of the bottom left corner. In
    // SeparateScales the anchor is at (50, 25), so local (60, 35) becomes (10, 10).
    Point ap = node->getAnchorPointInPoints();
    expectNear(node->convertToNodeSpaceAR(c.world), c.local - ap);
    expectNear(node->convertToWorldSpaceAR(c.local - ap), c.world);
    Touch touch;
    touch.startAt(c.world);
    expectNear(node->convertTouchToNodeSpace(&touch), c.local);
    expectNear(node->convertTouchToNodeSpaceAR(&touch), c.local - ap);
}

// Each world point is the local one minus the anchor, scaled, rotated, then moved by the position.
// SeparateScales: (60, 35) - (50, 25) = (10, 10), scaled to (20, 5), plus (100, 100) gives (120,
// 105). ScaleAndRotation shows that scaling comes first: (1, 1) becomes (2, 3), turns
// anticlockwise to (-3, 2), and plus (5, 5) gives (2, 7).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeConversions,
    ::testing::Values(
        ConversionCase{"Translation", {0, 0}, {100, 50}, {10, 20}, 1, 1, 0, {5, 5}, {15, 25}},
        ConversionCase{
            "AnchorAtTheCentre", {0.5f, 0.5f}, {100, 50}, {100, 100}, 1, 1, 0, {50, 25}, {100, 100}},
        ConversionCase{
            "SeparateScales", {0.5f, 0.5f}, {100, 50}, {100, 100}, 2, 0.5f, 0, {60, 35}, {120, 105}},
        ConversionCase{"RotationIsClockwise", {0, 0}, {10, 10}, {0, 0}, 1, 1, 90, {1, 0}, {0, -1}},
        ConversionCase{
            "RotationAboutTheAnchor", {0.5f, 0.5f}, {10, 10}, {50, 50}, 1, 1, 90, {10, 5}, {50, 45}},
        ConversionCase{"ScaleAndRotation", {0, 0}, {10, 10}, {5, 5}, 2, 3, -90, {1, 1}, {2, 7}}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// The child's offset is scaled with it: (1, 1) + (10, 10) = (11, 11), doubled to (22, 22), plus
// (100, 0) gives (122, 22).
TEST_F(NodeTest, WorldSpaceComposesTheParents) {
    RefPtr<Node> parent(Node::create());
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    parent->addChild(child);
    expectNear(child->convertToWorldSpace(Point(1, 1)), Point(122, 22));
    expectNear(child->convertToNodeSpace(Point(122, 22)), Point(1, 1));
}

TEST_F(NodeTest, ScenesAndLayersArePlacedByTheirBottomLeftCorner) {
    RefPtr<Layer> layer(Layer::create());
    layer->setContentSize(Size(100, 100));
    layer->setPosition(10, 20);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // The anchor keeps its value of one half; the flag only takes it out of the placement.
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    expectNear(layer->convertToWorldSpace(Point()), Point(10, 20));
    EXPECT_TRUE(RefPtr<Scene>(Scene::create())->isIgnoreAnchorPointForPosition());

    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 100));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(10, 20);
    // Half the size is taken off the position: 10 - 50 = -40 and 20 - 50 = -30. Setting the flag
    // below puts the corner itself at (10, 20).
    expectNear(node->convertToWorldSpace(Point()), Point(-40, -30));
    node->ignoreAnchorPointForPosition(true);
    expectNear(node->convertToWorldSpace(Point()), Point(10, 20));
}

TEST_F(NodeTest, BoundingBoxIsTheRectangleInTheParent) {
    RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(200, 100);
    node->setScale(2);
    // Scaled to 200 by 100 and centred on (200, 100), the box starts at (100, 50).
    EXPECT_EQ(node->boundingBox(), Rect(100, 50, 200, 100));
    node->setRotation(90);
    // A quarter turn swaps the sides to 100 by 200 around the same centre, so the origin moves to
    // (150, 0).
    Rect r = node->boundingBox();
    EXPECT_NEAR(r.origin.x, 150, 1e-3f);
    EXPECT_NEAR(r.origin.y, 0, 1e-3f);
    EXPECT_NEAR(r.size.width, 100, 1e-3f);
    EXPECT_NEAR(r.size.height, 200, 1e-3f);
}

TEST_F(NodeTest, OpacityAndColourBelongToTheNodeAlone) {
    RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    parent->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(parent->getOpacity(), 100);
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getColor(), Color3B());
}

// Children with a negative z are drawn before their parent, the others after it. The z only counts
// among siblings: "behind front" has the lowest z of all, yet it is drawn after the root, just
// before its own parent.
TEST_F(NodeTest, VisitDrawsInZOrderAndSkipsHiddenSubtrees) {
    RefPtr<LogNode> root(LogNode::create(&log, "root"));
    root->setPosition(10, 0);
    LogNode* front = LogNode::create(&log, "front");
    LogNode* back = LogNode::create(&log, "back");
    LogNode* hidden = LogNode::create(&log, "hidden");
    root->addChild(front, 1);
    root->addChild(back, -1);
    root->addChild(hidden, 0);
    hidden->addChild(LogNode::create(&log, "under hidden"));
    hidden->setVisible(false);
    front->addChild(LogNode::create(&log, "behind front"), -5);
    front->setPosition(5, 5);
    front->setScale(2);
    // A null renderer will do because LogNode::draw never touches it.
    root->visit(nullptr);
    EXPECT_EQ(log, (Names{"draw back", "draw root", "draw behind front", "draw front"}));
    EXPECT_EQ(front->getVisitTransform(), front->nodeToWorldTransform());
    Node* grand = front->getChildren()[0];
    EXPECT_EQ(grand->getVisitTransform(), grand->nodeToWorldTransform());

    // Visiting a subtree alone still gives world transforms.
    log.clear();
    // Moving the root changes the world transform of front, so a transform kept from the first
    // visit would no longer match.
    root->setPosition(0, 0);
    front->visit(nullptr);
    EXPECT_EQ(front->getVisitTransform(), front->nodeToWorldTransform());
}

namespace {

// Its exit step removes (or moves elsewhere) another node, as a view that
// takes its overlay down with it.
class SiblingRemover : public LogNode {
public:
    using LogNode::LogNode;
    // Hides the inherited create(), which would build a plain LogNode without the exit step below.
    static SiblingRemover* create(Names* log, std::string name) {
        auto* n = new SiblingRemover(log, std::move(name));
        n->init();
        n->autorelease();
        return n;
    }
    // Logs its own exit first, so the lines of the nodes it removes follow it.
    void onExit() override {
        LogNode::onExit();
        if (victim) victim->removeFromParent();
        if (moveTo) {
            Node* moved = moveVictim;
            // The old parent may hold the only reference, so this one keeps the node alive until
            // the new parent has taken its own.
            moved->retain();
            moved->removeFromParentAndCleanup(false);
            moveTo->addChild(moved);
            moved->release();
        }
    }
    // These pointers own nothing, so the nodes must still be alive when the exit step runs.
    Node* victim = nullptr;
    Node* moveVictim = nullptr;
    Node* moveTo = nullptr;
};

}  // namespace

// Both passes must give the same exits. In the first, the exit of first takes second out ahead of
// its turn, and third moves the last child away; in the other, third removes a sibling that has
// already left, which must not log a second exit.
TEST_F(NodeTest, RemovingAllChildrenSurvivesExitStepsThatRemoveSiblings) {
    for (bool later : {true, false}) {
        log.clear();
        bool firstGone = false, secondGone = false, thirdGone = false;
        RefPtr<Node> parent(Node::create());
        RefPtr<Node> elsewhere(Node::create());
        parent->onEnter();
        // The parent holds the only references.
        SiblingRemover* first = SiblingRemover::create(&log, "first");
        LogNode* second = LogNode::create(&log, "second");
        SiblingRemover* third = SiblingRemover::create(&log, "third");
        LogNode* moved = LogNode::create(&log, "moved");
        first->gone_ = &firstGone;
        second->gone_ = &secondGone;
        third->gone_ = &thirdGone;
        parent->addChild(first);
        parent->addChild(second);
        parent->addChild(third);
        parent->addChild(moved);
        // One removes a sibling not yet reached, the other one already gone.
        if (later) {
            first->victim = second;
            third->moveVictim = moved;
            third->moveTo = elsewhere.get();
        } else {
            third->victim = second;
        }
        AutoreleasePool::drainMain();

        parent->removeAllChildrenWithCleanup(true);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_TRUE(firstGone && secondGone && thirdGone) << "later " << later;
        // Every child left once.
        Names exits;
        // The log also holds the enter lines from adding children to a running parent, so only
        // lines that begin with "exit " are kept.
        for (const std::string& line : log)
            if (line.rfind("exit ", 0) == 0) exits.push_back(line);
        EXPECT_EQ(exits, (Names{"exit first", "exit second", "exit third", "exit moved"})) << "later " << later;
        if (later) {
            // Only checked in this pass: in the other one the parent held the last reference to
            // this node.
            EXPECT_EQ(moved->getParent(), elsewhere.get());
        }
        parent->onExit();
    }
}
