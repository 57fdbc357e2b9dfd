/*
 * Runs the StringUtil helpers over tables of inputs and expected results, with null, empty and
 * malformed text among them. PlatformCapture collects log lines and fatal reports, so a test can
 * count a fatal and carry on. The tests do not release the lists and padded numbers they get, as
 * TearDown drains the autorelease pool, whereas itoa hands over a buffer that the caller must
 * free.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "support/PlatformCapture.h"
#include "utils/string_util.h"

namespace {

class StringUtilTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::drainMain(); }
    testing_support::PlatformCapture capture_;
};

std::vector<int> IntsOf(const engine::Array* array) {
    std::vector<int> out;
    for (engine::Ref* obj : *array) {
        auto* value = engine::as<engine::Integer>(obj);
        // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void. A
        // wrong element is reported and left out.
        EXPECT_NE(value, nullptr);
        if (value) out.push_back(value->getValue());
    }
    return out;
}

std::vector<std::string> TextsOf(const engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Ref* obj : *array) {
        auto* value = engine::as<engine::String>(obj);
        EXPECT_NE(value, nullptr);
        if (value) out.push_back(value->str());
    }
    return out;
}

struct IntListCase {
    const char* text;
    std::optional<std::vector<int>> expected;  // nullopt: not a list
};

struct WordListCase {
    const char* text;
    std::optional<std::vector<std::string>> expected;
};

}  // namespace

TEST_F(StringUtilTest, IsEqualComparesLengthAndBytes) {
    EXPECT_TRUE(StringUtil::isEqual("abc", "abc"));
    EXPECT_TRUE(StringUtil::isEqual("", ""));
    EXPECT_FALSE(StringUtil::isEqual("abc", "abd"));
    EXPECT_FALSE(StringUtil::isEqual("ab", "abc"));
    EXPECT_FALSE(StringUtil::isEqual("abc", "ab"));
    EXPECT_TRUE(capture_.fatals().empty());
}

TEST_F(StringUtilTest, IsEqualWithNullIsFatal) {
    EXPECT_FALSE(StringUtil::isEqual(nullptr, "a"));
    EXPECT_FALSE(StringUtil::isEqual("a", nullptr));
    EXPECT_EQ(capture_.fatals().size(), 2u);
}

TEST_F(StringUtilTest, IsRegMatchUsesExtendedSyntaxUnanchored) {
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    // A pattern may match anywhere unless it is anchored. The text "a+" fails ^a+$ because its
    // plus sign is not another a. A pattern that does not compile, or a null argument, gives
    // false.
    const Case cases[] = {
        {"p_maze_1", "^p_maze_", true}, {"p_maze_1", "maze", true},  // unanchored search
        {"p_maze_1", "^maze", false},   {"aaa", "^a+$", true},  // "+" is a quantifier only in extended syntax
        {"a+", "^a+$", false},          {"p_hanoi_12", "_(1|2)[0-9]$", true},
        {"anything", "(", false},  // does not compile
        {"anything", "[a-", false},     {nullptr, "a", false},
        {"a", nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtil::isRegMatch(c.text, c.pattern), c.expected)
            << (c.text ? c.text : "null") << " ~ " << (c.pattern ? c.pattern : "null");
}

TEST_F(StringUtilTest, Utf8LeadBytes) {
    struct Case {
        unsigned char byte;
        int size;
        bool ascii;
    };
    // The top bits decide: 110 in front means 2 bytes and 1110 means 3. 0xF0, which leads a 4-byte
    // sequence in UTF-8, gives 0 like a continuation byte, so a caller that steps by the size must
    // handle 0.
    const Case cases[] = {
        {'A', 1, true},   {0x00, 1, true},  {0x7F, 1, true},
        {0xC3, 2, false}, {0xDF, 2, false}, {0xED, 3, false},  // lead byte of a Korean syllable
        {0xE0, 3, false}, {0x80, 0, false}, {0xBF, 0, false},  // continuation bytes
        {0xF0, 0, false}, {0xFF, 0, false},
    };
    for (const Case& c : cases) {
        char ch = static_cast<char>(c.byte);
        EXPECT_EQ(StringUtil::GetUTF8Size(ch), c.size) << int(c.byte);
        EXPECT_EQ(StringUtil::IsASCIIChar(ch), c.ascii) << int(c.byte);
    }
}

TEST_F(StringUtilTest, IntListParsing) {
    // Both braces are required; without them the result is nullptr, not an empty list. Inside,
    // each comma separates items, and an item that does not start with a number counts as 0, so
    // "{}" holds one empty item and yields 0.
    const IntListCase cases[] = {
        {"{3,10,-2}", std::vector<int>{3, 10, -2}},
        {"3,10", std::nullopt},
        {"{}", std::vector<int>{0}},
        {"{5}", std::vector<int>{5}},
        {"{ 7, 8}", std::vector<int>{7, 8}},  // atoi skips leading blanks
        {"{a}", std::vector<int>{0}},
        {"{1,,2}", std::vector<int>{1, 0, 2}},
        {"{4x,2}", std::vector<int>{4, 2}},  // trailing characters ignored
        {"{1,2", std::nullopt},
        {"1,2}", std::nullopt},
        {"{", std::nullopt},
        {"}", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const IntListCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        engine::Array* values = StringUtil::GetIntValFromStringSplit(c.text);
        if (!c.expected) {
            EXPECT_EQ(values, nullptr);
            continue;
        }
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(IntsOf(values), *c.expected);
    }
}

TEST_F(StringUtilTest, WordListParsingKeepsBlanks) {
    // Items are cut at each comma and kept as they are, so "{a,}" has an empty second item. Just
    // the outermost braces are removed, and nested ones end up inside the words.
    const WordListCase cases[] = {
        {"{p_a, p_b}", std::vector<std::string>{"p_a", " p_b"}},
        {"{a,}", std::vector<std::string>{"a", ""}},
        {"{}", std::vector<std::string>{""}},
        {"{x}", std::vector<std::string>{"x"}},
        {"{ a ,b }", std::vector<std::string>{" a ", "b "}},
        {"{{1,2},{3,4}}", std::vector<std::string>{"{1", "2}", "{3", "4}"}},  // no nesting
        {"p_a,p_b", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const WordListCase& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "null");
        engine::Array* values = StringUtil::GetStringValFromStringSplit(c.text);
        if (!c.expected) {
            EXPECT_EQ(values, nullptr);
            continue;
        }
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(TextsOf(values), *c.expected);
    }
}

TEST_F(StringUtilTest, ListItemsAreLogged) {
    StringUtil::GetIntValFromStringSplit("{3,-2}");
    StringUtil::GetStringValFromStringSplit("{p_a, p_b}");
    // The prefix ends with a blank and the word " p_b" brings its own, hence the two blanks in the
    // last line.
    const std::vector<std::string> expected = {" <<<<< 3", " <<<<< -2", " <<<<< p_a", " <<<<<  p_b"};
    EXPECT_EQ(capture_.logs(), expected);
}

TEST_F(StringUtilTest, IntListsFromTextArraySkipUnbracedElements) {
    engine::Array* texts = engine::Array::create();
    texts->addObject(engine::String::create("{1,2}"));
    texts->addObject(engine::String::create("7"));
    texts->addObject(engine::Integer::create(9));
    texts->addObject(engine::String::create("{3}"));

    engine::Array* lists = StringUtil::GetIntValFromStringArray(texts);
    // "7" has no braces and 9 is not a String, so both are skipped without leaving a gap in the
    // result.
    ASSERT_EQ(lists->count(), 2u);
    EXPECT_EQ(IntsOf(engine::as<engine::Array>(lists->objectAtIndex(0))), (std::vector<int>{1, 2}));
    EXPECT_EQ(IntsOf(engine::as<engine::Array>(lists->objectAtIndex(1))), (std::vector<int>{3}));
    // A null array gives an empty list here, whereas null text gives nullptr in the single-string
    // functions.
    EXPECT_EQ(StringUtil::GetIntValFromStringArray(nullptr)->count(), 0u);
}

TEST_F(StringUtilTest, FillZeroPadsToWidth) {
    struct Case {
        int value;
        int width;
        const char* expected;
    };
    // The width is a minimum: 42 at 5 gains three zeros, 123 at 2 is not cut, and widths of 0 or
    // less add nothing.
    const Case cases[] = {
        {7, 2, "07"},     {123, 2, "123"}, {10, 2, "10"}, {0, 2, "00"},
        {42, 5, "00042"}, {5, 0, "5"},     {5, -3, "5"},  {INT_MAX, 2, "2147483647"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(StringUtil::UpdateFillZeroToInt(c.value, c.width), c.expected)
            << c.value << "/" << c.width;
}

TEST_F(StringUtilTest, FillZeroTextOutlivesLaterCallsUntilDrain) {
    const char* first = StringUtil::UpdateFillZeroToInt(7, 2);
    const char* second = StringUtil::UpdateFillZeroToInt(123, 2);
    // With one shared buffer, first would read "123" by now.
    EXPECT_STREQ(first, "07");
    EXPECT_STREQ(second, "123");
}

TEST_F(StringUtilTest, ItoaCoversTheWholeIntRange) {
    // INT_MIN has no positive counterpart in int, so negating it to extract digits would overflow;
    // INT_MIN + 1 is the neighbour that can be negated.
    const int cases[] = {0, 7, -45, 1000000, INT_MAX, INT_MIN, INT_MIN + 1};
    for (int value : cases) {
        char* text = StringUtil::itoa(value);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), std::to_string(value));
        std::free(text);
    }
}

TEST_F(StringUtilTest, ReverseInPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Odd and even lengths differ in whether a middle character stays put. For empty text
    // &buffer[0] is the terminator, so the function still gets a valid C string.
    const Case cases[] = {{"abc", "cba"}, {"ab", "ba"}, {"a", "a"}, {"", ""}, {"abcd", "dcba"}};
    for (const Case& c : cases) {
        std::string buffer = c.text;
        EXPECT_EQ(StringUtil::reverse(&buffer[0]), static_cast<int>(buffer.size()));
        EXPECT_EQ(buffer, c.expected);
    }
    EXPECT_EQ(StringUtil::reverse(nullptr), 0);
}
