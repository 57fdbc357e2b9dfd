#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "support/Harness.h"
#include "utils/engine_scene_util.h"
#include "utils/touch_util.h"

using engine::Point;
using engine::Size;

namespace {

struct Placement {
    const char* name;
    Point anchor;
    float scale;
    float rotation;
};

struct Probe {
    const char* name;
    Point local;  // in the node's own space, content 100 x 50
    bool forMe;   // TouchUtil::isTouchForMe: all edges inside
    bool located; // IsLocatedInNode: right and top edges outside
};

// The two touch tests differ only on the right and top edges; scale,
// rotation, the anchor and the parent's transform all act through the
// conversion into the node's space.
TEST(TouchTestsTest, EdgesInsideForTouchUtilOutsideForLocatedInNode) {
    testing_support::Harness h;
    const Placement placements[] = {
        {"anchor at origin", Point(0, 0), 1, 0},
        {"centred", Point(0.5f, 0.5f), 1, 0},
        {"scaled, top-right anchor", Point(1, 1), 2, 0},
        {"scaled down", Point(0.25f, 0.75f), 0.5f, 0},
    };
    const Probe exact[] = {
        {"right edge", Point(100, 25), true, false},
        {"top edge", Point(50, 50), true, false},
        {"left edge", Point(0, 25), true, true},
        {"bottom-left corner", Point(0, 0), true, true},
        {"inside", Point(99, 49), true, true},
        {"past the right edge", Point(101, 25), false, false},
        {"below", Point(50, -1), false, false},
    };
    const Probe rotatedProbes[] = {
        {"inside near the right edge", Point(99, 25), true, true},
        {"past the right edge", Point(101, 25), false, false},
        {"past the top edge", Point(50, 51), false, false},
    };

    engine::Node* parent = engine::Node::create();
    parent->setPosition(Point(40, 60));
    parent->setScale(2);
    auto touch = engine::makeRef<engine::Touch>();

    auto check = [&](engine::Node* node, const Probe& probe) {
        SCOPED_TRACE(probe.name);
        Point world = node->convertToWorldSpace(probe.local);
        touch->startAt(world);
        EXPECT_EQ(TouchUtil::isTouchForMe(node, touch.get()), probe.forMe);
        EXPECT_EQ(IsLocatedInNode(world, node), probe.located);
        EXPECT_EQ(IsTouchedInNode(touch.get(), node), probe.located);
    };
    auto place = [&](const Placement& p) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(Size(100, 50));
        node->setPosition(Point(200, 300));
        node->setAnchorPoint(p.anchor);
        node->setScale(p.scale);
        node->setRotation(p.rotation);
        parent->addChild(node);
        return node;
    };

    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        engine::Node* node = place(p);
        for (const Probe& probe : exact) check(node, probe);
    }
    // Rotation cannot put a point exactly on an edge in floating point;
    // points near it still show that rotation counts.
    for (float rotation : {90.0f, 30.0f}) {
        SCOPED_TRACE(rotation);
        engine::Node* node = place({"rotated", Point(0.5f, 0.5f), 1.5f, rotation});
        for (const Probe& probe : rotatedProbes) check(node, probe);
    }
}

TEST(TouchTestsTest, NullArgumentsAreNotTouched) {
    testing_support::Harness h;
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(10, 10));
    auto touch = engine::makeRef<engine::Touch>();
    touch->startAt(Point(1, 1));
    EXPECT_FALSE(TouchUtil::isTouchForMe(nullptr, touch.get()));
    EXPECT_FALSE(TouchUtil::isTouchForMe(node, nullptr));
    EXPECT_FALSE(IsLocatedInNode(Point(1, 1), nullptr));
    EXPECT_FALSE(IsTouchedInNode(nullptr, node));
    EXPECT_TRUE(IsTouchedInNode(touch.get(), node));
}

}  // namespace
