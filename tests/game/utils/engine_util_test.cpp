/*
 * Checks small helpers for points, integer arrays and text arrays. Ints and Texts build the
 * inputs, and several tests mix integers with texts to show that the helpers compare type as well
 * as content. Bad text arguments are expected to produce one captured report and leave the array
 * unchanged. The arrays are autoreleased, so the fixture drains the pool after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "engine/base/Values.h"
#include "support/PlatformCapture.h"
#include "utils/engine_util.h"

namespace {

class EngineUtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::drainMain(); }
    testing_support::PlatformCapture capture_;
};

// The result belongs to the autorelease pool, so tests use it without releasing it, and only until
// TearDown.
engine::Array* Ints(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int v : values) array->addObject(engine::Integer::create(v));
    return array;
}

engine::Array* Texts(std::initializer_list<const char*> values) {
    engine::Array* array = engine::Array::create();
    for (const char* v : values) array->addObject(engine::String::create(v));
    return array;
}

}  // namespace

TEST_F(EngineUtilTest, StringFromPointForms) {
    struct Case {
        engine::Point point;
        bool whole;
        const char* expected;
    };
    // Whole form drops the fraction, so -0.5 becomes 0 without a minus sign. Values beyond int are
    // held at its limits and a NaN becomes 0, where a plain cast would be undefined. The other
    // form prints six decimals.
    const Case cases[] = {
        {{3.9f, -2.7f}, true, "{3,-2}"},  // truncated toward zero
        {{-0.5f, 12.0f}, true, "{0,12}"},
        {{0, 0}, true, "{0,0}"},
        {{1.5f, -2.0f}, false, "{1.500000,-2.000000}"},
        {{1e20f, -1e20f}, true, "{2147483647,-2147483648}"},
        {{std::nanf(""), 4.0f}, true, "{0,4}"},
    };
    for (const Case& c : cases) EXPECT_STREQ(StringFromPoint(c.point, c.whole), c.expected);
}

TEST_F(EngineUtilTest, PointTextRoundTripsThroughTheEngineParser) {
    // 4.2 and -7.9 are cut to "{4,-7}", which the parser reads back as whole coordinates.
    engine::Point p = engine::pointFromString(StringFromPoint(engine::Point(4.2f, -7.9f), true));
    EXPECT_EQ(p, engine::Point(4, -7));
}

TEST_F(EngineUtilTest, IntArrayEqualityLooksOnlyAtTheFirstArraysLength) {
    struct Case {
        engine::Array* a;
        engine::Array* b;
        bool expected;
    };
    engine::Array* mixed = Ints({1});
    // The text "2" sits where the other array has the integer 2. It must not count as equal.
    mixed->addObject(engine::String::create("2"));
    // The comparison runs over the first array only, so {1,2} matches {1,2,3} but not {1}, and an
    // empty first array matches {5}. Swapping the arguments can therefore change the answer. A
    // null on either side gives false.
    const Case cases[] = {
        {Ints({1, 2}), Ints({1, 2}), true}, {Ints({1, 2}), Ints({1, 2, 3}), true},
        {Ints({1, 2}), Ints({1}), false},   {Ints({1, 2}), Ints({1, 3}), false},
        {Ints({}), Ints({}), true},         {Ints({}), Ints({5}), true},
        {Ints({1, 2}), mixed, false},       {nullptr, Ints({1}), false},
        {Ints({1}), nullptr, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(isEqualToIntArray(cases[i].a, cases[i].b), cases[i].expected) << "case " << i;
}

TEST_F(EngineUtilTest, ContainsInt) {
    engine::Array* values = Ints({1, 5, -9});
    values->addObject(engine::String::create("4"));
    EXPECT_TRUE(isContainInt(values, 5));
    EXPECT_TRUE(isContainInt(values, -9));
    EXPECT_FALSE(isContainInt(values, 4));  // a text is not an integer
    EXPECT_FALSE(isContainInt(nullptr, 1));
}

TEST_F(EngineUtilTest, GetPosDoublesTheHalfScaleGrid) {
    engine::Array* xs = Ints({1, 2, 3});
    engine::Array* ys = Ints({4, -5, 6});
    // Index 1 picks 2 and -5, and doubling gives (4, -10).
    EXPECT_EQ(GetPos(xs, ys, 1), engine::Point(4, -10));
    // Index 3 is one past the end, and each missing coordinate counts as 0. With no y array at
    // all, the x is still used: 1 doubled is 2.
    EXPECT_EQ(GetPos(xs, ys, 3), engine::Point(0, 0));
    EXPECT_EQ(GetPos(xs, nullptr, 0), engine::Point(2, 0));
}

TEST_F(EngineUtilTest, AddUniqueStringAppendsOnlyNewTexts) {
    engine::Array* keys = Texts({"p_a"});
    EXPECT_TRUE(AddUniqueStringToArray("p_b", keys));
    EXPECT_FALSE(AddUniqueStringToArray("p_a", keys));
    // Refused because the first call above has already appended it.
    EXPECT_FALSE(AddUniqueStringToArray("p_b", keys));
    ASSERT_EQ(keys->count(), 2u);
    EXPECT_STREQ(engine::as<engine::String>(keys->objectAtIndex(1))->getCString(), "p_b");
    EXPECT_TRUE(IsContainString("p_b", keys));
    // Whole texts are compared, so a shared prefix is not a match.
    EXPECT_FALSE(IsContainString("p_", keys));
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(EngineUtilTest, ContainStringSkipsNonTextElements) {
    engine::Array* values = Ints({1});
    // The integer 1 comes first and is passed over; the match is this text behind it.
    values->addObject(engine::String::create("1"));
    EXPECT_TRUE(IsContainString("1", values));
    EXPECT_FALSE(IsContainString("2", values));
}

TEST_F(EngineUtilTest, BadStringArgumentsAreReportedAndChangeNothing) {
    struct Case {
        const char* text;
        bool with_array;
    };
    // Null text, empty text and a missing array are each bad on their own. The last case has two
    // faults and still gives a single report.
    const Case cases[] = {{nullptr, true}, {"", true}, {"p_a", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        engine::Array* keys = c.with_array ? Texts({"p_a"}) : nullptr;

        // Cleared before each call so that the count of one belongs to that call alone.
        capture_.clear();
        EXPECT_FALSE(IsContainString(c.text, keys));
        ASSERT_EQ(capture_.assertTexts().size(), 1u);
        EXPECT_EQ(capture_.assertTexts()[0].rfind("utils/engine_util function:IsContainString line:", 0), 0u)
            << capture_.assertTexts()[0];

        capture_.clear();
        EXPECT_FALSE(AddUniqueStringToArray(c.text, keys));
        // One report, naming this function, shows that it checks its own arguments and does not
        // add a second report from IsContainString.
        ASSERT_EQ(capture_.assertTexts().size(), 1u);
        EXPECT_EQ(
            capture_.assertTexts()[0].rfind("utils/engine_util function:AddUniqueStringToArray line:", 0), 0u)
            << capture_.assertTexts()[0];
        if (keys) {
            // The array began with one text, so a count of 1 means nothing was appended.
            EXPECT_EQ(keys->count(), 1u);
        }
        // Bad arguments are reported as asserts but must not end up as fatal errors.
        EXPECT_TRUE(capture_.fatals().empty());
    }
}
