/*
 * Checks how brace text turns into points, sizes and rectangles, how a rectangle treats its edges
 * and unions, and how affine transforms combine, invert and act on points and rectangles. The two
 * parsing tests walk a table that mixes good and malformed text; malformed text is expected to
 * give zeros, so a caller cannot tell it from a real zero by the value.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"

using namespace engine;

TEST(GeometryTest, PointFromBraceText) {
    struct Case {
        const char* text;
        Point expected;
    } cases[] = {
        {"{3,4}", {3, 4}},
        {"{-1.5, 2.25}", {-1.5f, 2.25f}},
        {"x{7,8}y", {7, 8}},
        {"{1,2,3}", {0, 0}},   // three parts
        {"{1,}", {0, 0}},      // empty part
        {"{,1}", {0, 0}},
        {"{{1,2}}", {0, 0}},   // nested brace
        {"1,2", {0, 0}},       // no braces
        {"{1,2", {0, 0}},      // unclosed
        {"", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(pointFromString(c.text), c.expected) << c.text;
    EXPECT_EQ(sizeFromString("{10,20}"), Size(10, 20));
}

TEST(GeometryTest, RectFromBraceText) {
    struct Case {
        const char* text;
        Rect expected;
    } cases[] = {
        {"{{1,2},{30,40}}", {1, 2, 30, 40}},
        {"{{0.5,-2},{3,4}}", {0.5f, -2, 3, 4}},
        {"{{1,2},{30,40}} trailing", {1, 2, 30, 40}},
        {"{{1,2}{30,40}}", {0, 0, 0, 0}},  // no comma between parts
        {"{{1,2},{30}}", {0, 0, 0, 0}},    // malformed size
        {"{{1,2},{3,4}", {0, 0, 0, 0}},    // only two closing braces
        {"{1,2,3,4}", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(rectFromString(c.text), c.expected) << c.text;
}

TEST(GeometryTest, RectContainsItsBounds) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint({10, 5}));
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_FALSE(r.containsPoint({10.01f, 2}));
    // The union spans x from -5 to 10 and y from 0 to 11, since the second rectangle reaches 1 +
    // 10.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 1, 1, 10)), Rect(-5, 0, 15, 11));
}

TEST(GeometryTest, TransformConcatAndInvert) {
    AffineTransform scale = AffineTransform::make(2, 0, 0, 3, 0, 0);
    AffineTransform move = AffineTransform::make(1, 0, 0, 1, 10, 20);
    AffineTransform t = scale.concat(move);  // scale, then move
    // (1,1) scales to (2,3) and then moves to (12,23); moving first would give (22,63).
    EXPECT_EQ(t.apply({1, 1}), Point(12, 23));
    Point back = t.invert().apply({12, 23});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    EXPECT_EQ(t.applyToRect(Rect(0, 0, 1, 1)), Rect(10, 20, 2, 3));
}
