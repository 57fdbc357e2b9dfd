// The shared readers of the puzzles' parameters: which kinds each accepts,
// what absent keys, a null dictionary and bad items give.
#include "puzzles/puzzle_args.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "support/PlatformCapture.h"

namespace {

// One value of each kind the readers must tell apart, under keys that the case tables refer to.
// The dictionary comes back in a RefPtr, which the caller has to keep for as long as it uses the
// raw pointer from get().
engine::RefPtr<engine::Dictionary> Args() {
    auto args = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    args->setObject(engine::Integer::create(7), "int");
    args->setObject(engine::Double::create(-2.9), "real");
    args->setObject(engine::Double::create(1e12), "huge");
    args->setObject(engine::Double::create(-1e12), "-huge");
    args->setObject(engine::String::create("12abc"), "text");
    args->setObject(engine::String::create("{3,-1,x}"), "braced");
    args->setObject(engine::String::create("3,4"), "unbraced");
    engine::Array* mixed = engine::Array::create();
    mixed->addObject(engine::Integer::create(1));
    mixed->addObject(engine::Double::create(2.7));
    mixed->addObject(engine::String::create("5"));
    mixed->addObject(engine::Array::create());
    args->setObject(mixed, "mixed");
    engine::Array* ints = engine::Array::create();
    for (int v : {4, 5, 6}) ints->addObject(engine::Integer::create(v));
    ints->addObject(engine::String::create("x"));
    args->setObject(ints, "ints_then_text");
    return args;
}

// Put into the output before each read. No reader gives 99 for these values, so finding it
// afterwards means the output was left alone.
constexpr int kUnset = 99;

// The readers differ in what they accept: Int takes integers only, Number takes reals too, and
// NumberOrText also takes texts. A real loses its fraction towards zero, so -2.9 gives -2 and not
// -3. A text is read up to its first character that is no digit: 12abc gives 12, and {3,-1,x}
// gives 0 because it starts with a brace.
TEST(PuzzleArgsTest, ScalarReadersTakeTheirKindsOnlyAndLeaveTheOutputOtherwise) {
    auto args = Args();
    const struct {
        const char* key;
        bool null_args;
        bool is_int;
        bool is_number;
        int number;
        bool is_number_or_text;
        int number_or_text;
    } cases[] = {
        {"int", false, true, true, 7, true, 7},
        {"real", false, false, true, -2, true, -2},
        // Held within int rather than cast out of range.
        {"huge", false, false, true, INT_MAX, true, INT_MAX},
        {"-huge", false, false, true, INT_MIN, true, INT_MIN},
        {"text", false, false, false, kUnset, true, 12},
        {"braced", false, false, false, kUnset, true, 0},
        {"mixed", false, false, false, kUnset, false, kUnset},
        {"absent", false, false, false, kUnset, false, kUnset},
        {"int", true, false, false, kUnset, false, kUnset},
    };
    for (const auto& c : cases) {
        // A null dictionary must act like an absent key, even for a key that Args does hold.
        const engine::Dictionary* from = c.null_args ? nullptr : args.get();
        SCOPED_TRACE(std::string(c.key) + (c.null_args ? " (null args)" : ""));
        int out = kUnset;
        EXPECT_EQ(puzzle_args::Int(from, c.key, out), c.is_int);
        EXPECT_EQ(out, c.is_int ? 7 : kUnset);
        // Set again before each reader, or a value left by the one before could pass for this
        // one's result.
        out = kUnset;
        EXPECT_EQ(puzzle_args::Number(from, c.key, out), c.is_number);
        EXPECT_EQ(out, c.number);
        out = kUnset;
        EXPECT_EQ(puzzle_args::NumberOrText(puzzle_args::Value(from, c.key), out), c.is_number_or_text);
        EXPECT_EQ(out, c.number_or_text);
        // IntOf returns its fallback where NumberOrText fails, so with kUnset as the fallback one
        // column serves both.
        EXPECT_EQ(puzzle_args::IntOf(puzzle_args::Value(from, c.key), kUnset), c.number_or_text);
    }
}

// A rule that refuses whatever it is given. With a count of 0 the list still reads as empty, which
// shows that no item's failure was counted.
bool FailsAnyItem(const engine::Ref*, std::vector<int>&) {
    return false;
}

// A rule turns one item into an int or fails the whole list. For the mixed array, IntegerItem
// fails at the real 2.7, NumberOrMinusOneItem gives 1, 2, -1, -1, and IntOfItem gives 1, 2, 5, 0,
// reading the text and taking 0 for the inner array.
TEST(PuzzleArgsTest, IntListReadsBracedTextsAndArraysByEachRule) {
    auto args = Args();
    // What the output holds before each read, to tell a list that was replaced from one that was
    // added to or left alone.
    const std::vector<int> kKept{42};
    const struct {
        const char* key;
        bool null_args;
        puzzle_args::ItemRule rule;
        std::size_t count;
        bool read;
        std::vector<int> values;
    } cases[] = {
        // A braced text's items follow atoi's rules, whatever the rule.
        {"braced", false, puzzle_args::IntegerItem, puzzle_args::kAllItems, true, {3, -1, 0}},
        {"unbraced", false, puzzle_args::IntegerItem, puzzle_args::kAllItems, false, {}},
        {"text", false, puzzle_args::IntOfItem, puzzle_args::kAllItems, false, {}},
        {"int", false, puzzle_args::IntOfItem, puzzle_args::kAllItems, false, {}},
        // A real, a text and an array among the items.
        {"mixed", false, puzzle_args::IntegerItem, puzzle_args::kAllItems, false, {}},
        {"mixed", false, puzzle_args::NumberOrMinusOneItem, puzzle_args::kAllItems, true, {1, 2, -1, -1}},
        {"mixed", false, puzzle_args::IntOfItem, puzzle_args::kAllItems, true, {1, 2, 5, 0}},
        {"mixed", false, FailsAnyItem, 0, true, {}},
        // A count reads that many and no further; a longer count fails.
        {"ints_then_text", false, puzzle_args::IntegerItem, 3, true, {4, 5, 6}},
        {"ints_then_text", false, puzzle_args::IntegerItem, puzzle_args::kAllItems, false, {}},
        {"ints_then_text", false, puzzle_args::IntOfItem, 5, false, {}},
        {"absent", false, puzzle_args::IntOfItem, puzzle_args::kAllItems, false, {}},
        {"braced", true, puzzle_args::IntOfItem, puzzle_args::kAllItems, false, {}},
    };
    for (const auto& c : cases) {
        const engine::Dictionary* from = c.null_args ? nullptr : args.get();
        SCOPED_TRACE(std::string(c.key) + " count " + std::to_string(c.count) +
                     (c.null_args ? " (null args)" : ""));
        std::vector<int> out = kKept;
        EXPECT_EQ(puzzle_args::IntList(puzzle_args::Value(from, c.key), out, c.rule, c.count), c.read);
        // A failed read must not leave half a list. In ints_then_text the items 4, 5 and 6 pass
        // before the text fails the rule, and the output must still be just 42. A successful read
        // replaces the 42.
        EXPECT_EQ(out, c.read ? c.values : kKept);
    }
}

// Array reports a value of the wrong kind only if it is given a source path. A missing key or a
// null dictionary is no error even then, so a parameter may be left out without a report.
TEST(PuzzleArgsTest, ArrayAndTextTakeTheirKindOnly) {
    auto args = Args();
    // Gathers the reports from here on, so the silent calls have to come before the one that
    // reports.
    testing_support::PlatformCapture capture;
    EXPECT_EQ(puzzle_args::Array(args.get(), "mixed"), args->objectForKey("mixed"));
    EXPECT_EQ(puzzle_args::Array(args.get(), "text"), nullptr);
    EXPECT_EQ(puzzle_args::Array(args.get(), "absent", "tests/puzzle_args"), nullptr);
    EXPECT_EQ(puzzle_args::Array(nullptr, "mixed", "tests/puzzle_args"), nullptr);
    EXPECT_TRUE(capture.assertTexts().empty());
    // Another kind with a source path is reported where it was asked for.
    EXPECT_EQ(puzzle_args::Array(args.get(), "text", "tests/puzzle_args"), nullptr);
    ASSERT_EQ(capture.assertTexts().size(), 1u);
    // rfind from position 0 tests how the text begins. TestBody is the function that googletest
    // makes of this test, so the report names the caller and not the reader. The number after
    // line: is left open, so edits above do not break the test.
    EXPECT_EQ(capture.assertTexts()[0].rfind("tests/puzzle_args function:TestBody line:", 0), 0u)
        << capture.assertTexts()[0];

    EXPECT_STREQ(puzzle_args::Text(args.get(), "text"), "12abc");
    EXPECT_EQ(puzzle_args::Text(args.get(), "int"), nullptr);
    // The fallback stands in for a value of the wrong kind as well as for a missing one; without a
    // fallback the result is null.
    EXPECT_STREQ(puzzle_args::Text(args.get(), "mixed", "none"), "none");
    EXPECT_STREQ(puzzle_args::Text(args.get(), "absent", ""), "");
    EXPECT_EQ(puzzle_args::Text(nullptr, "text"), nullptr);
}

}  // namespace
