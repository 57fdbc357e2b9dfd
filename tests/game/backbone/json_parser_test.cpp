/*
 * Feeds JSON text through the reader into engine containers and through the writer back to compact
 * text, and checks values, member order, log lines and pool contents on the way. Many reading
 * cases compare the rewritten text instead of walking the tree, so they depend on the writer too;
 * other tests look at the object types directly. Parsed trees are autoreleased, so the fixture
 * drains the main pool after a test, and some loops drain between cases. Tests that look at logs
 * must create their PlatformCapture before the read they check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "support/PlatformCapture.h"

using engine::Array;
using engine::AutoreleasePool;
using engine::Dictionary;
using engine::Ref;
using engine::RefPtr;

namespace {

// The reader logs this line and then kReplaceLog for one replaced character, so tests count two
// entries per replacement. Whole entries are compared in places, which makes the trailing blank of
// kReplaceLog significant.
const char kRawControlLog[] = "[Reader] ParseString() - error: Incorrect unescaped character in string";
const char kReplaceLog[] = "replace to ' '(0x20) ";

// An engine object the converter has no JSON form for.
struct Opaque : Ref {};

class JsonParserTest : public ::testing::Test {
protected:
    // Runs after the test body has returned, so its local RefPtrs are already gone. A raw pointer
    // from a parse is good until this drain or an earlier explicit one, unless something else
    // holds the object.
    void TearDown() override { AutoreleasePool::drainMain(); }

    // Reads and writes back; "<null>" when the text does not parse.
    static std::string roundTrip(const std::string& text) {
        // The tree stays in the pool after the return. A tree that parsed but could not be written
        // gives "" rather than "<null>", which keeps the two failures apart.
        Ref* root = JsonParser::parseToObject(text.c_str());
        return root ? JsonParser::writeFromObject(root) : "<null>";
    }

    static std::string text(Ref* obj) {
        // The cast gives null for an object of another type, and the marker text turns that into a
        // failed comparison instead of a null dereference.
        auto* s = engine::as<engine::String>(obj);
        return s ? s->str() : "<not text>";
    }
};

struct ReadCase {
    const char* name;
    std::string json;
    std::string written;
};

// Reading, seen through the compact form written back.
TEST_F(JsonParserTest, ReadsDocumentsIntoContainers) {
    const std::vector<ReadCase> cases = {
        {"members keep document order", R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
        {"null members and elements are left out", R"({"x":null,"y":[null,1,null],"z":{"n":null}})",
         R"({"y":[1],"z":{}})"},
        {"true and false read as 1 and 0", R"([true,false])", "[1,0]"},
        {"whole numbers beyond 32 bits are left out",
         R"({"a":99999999999999999999,"b":2147483648,"c":-2147483649,"d":7,"e":-99999999999})", R"({"d":7})"},
        {"32-bit bounds are kept", R"([2147483647,-2147483648,0,-0])", "[2147483647,-2147483648,0,0]"},
        {"fractions and exponents read as reals", R"([1e2,2.5,-0.5,1E-3,3e+1])",
         "[100.0,2.5,-0.5,0.001,30.0]"},
        {"a repeated member keeps the later value at the later place", R"({"a":1,"b":2,"a":3})",
         R"({"b":2,"a":3})"},
        {"a repeated container member is replaced too", R"({"a":{"x":1},"b":0,"a":[2]})",
         R"({"b":0,"a":[2]})"},
        {"white space around the root is fine", " \t\r\n[ 1 , {\"k\" : \"v\"} ]\n ", R"([1,{"k":"v"}])"},
        {"empty containers", R"({"a":[],"b":{}})", R"({"a":[],"b":{}})"},
        {"escapes decode to UTF-8", R"(["\u00e9\u3131","\ud83d\ude00","\"\\\/\b\f\n\r\t"])",
         "[\"\xC3\xA9\xE3\x84\xB1\",\"\xF0\x9F\x98\x80\",\"\\\"\\\\/\\b\\f\\n\\r\\t\"]"},
        {"an escaped zero stays in the text", R"(["a\u0000b"])", R"(["a\u0000b"])"},
        {"text after an escape moves up intact",
         R"(["\u00e9 then a run of plain text longer than a word\t!"])",
         "[\"\xC3\xA9 then a run of plain text longer than a word\\t!\"]"},
        {"pretty-printed documents read", "{\r\n\t\"a\" :\n\t[\n\t\t1,\n\t\t2\n\t]\r\n}\r\n",
         R"({"a":[1,2]})"},
        {"Korean text is kept byte for byte", u8R"({"이름":"안녕하세요, 세계"})",
         u8R"({"이름":"안녕하세요, 세계"})"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(roundTrip(c.json), c.written) << c.name;
        // roundTrip returned its own string, so nothing still points into the tree and it can go
        // before the next case.
        AutoreleasePool::drainMain();
    }
}

TEST_F(JsonParserTest, ScalarsBecomeTheirObjectTypes) {
    auto* array = engine::as<Array>(JsonParser::parseToObject(R"([1,2.5,"s",false,-7])"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 5u);
    auto* one = engine::as<engine::Integer>(array->objectAtIndex(0));
    auto* real = engine::as<engine::Double>(array->objectAtIndex(1));
    // Element 3 is the false of the input: it arrives as an Integer, so a caller cannot tell it
    // from a written 0.
    auto* zero = engine::as<engine::Integer>(array->objectAtIndex(3));
    auto* minus = engine::as<engine::Integer>(array->objectAtIndex(4));
    // The casts give null on a wrong type, so they must be checked before getValue is called
    // through them.
    ASSERT_TRUE(one && real && zero && minus);
    EXPECT_EQ(one->getValue(), 1);
    EXPECT_EQ(real->getValue(), 2.5);
    EXPECT_EQ(text(array->objectAtIndex(2)), "s");
    EXPECT_EQ(zero->getValue(), 0);
    EXPECT_EQ(minus->getValue(), -7);

    // 1e2 is a real even though its value is whole.
    auto* exp = engine::as<Array>(JsonParser::parseToObject("[1e2]"));
    ASSERT_NE(exp, nullptr);
    EXPECT_TRUE(engine::is<engine::Double>(exp->objectAtIndex(0)));
}

TEST_F(JsonParserTest, DictionaryListsKeysInDocumentOrder) {
    Dictionary* dict = JsonParser::parseToDictionary(R"({"zeta":1,"alpha":2,"mid":3,"alpha":4})");
    ASSERT_NE(dict, nullptr);
    // "alpha" stood second at first. Its repeat removes that entry and appends a new one, so the
    // order becomes zeta, mid, alpha and the value is 4, not 2.
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"zeta", "mid", "alpha"}));
    auto* alpha = engine::as<engine::Integer>(dict->objectForKey("alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getValue(), 4);
}

TEST_F(JsonParserTest, LargeObjectsKeepOrderAndFindEveryKey) {
    std::string json = "{";
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so the 40 products modulo 40 are all different. The keys run
        // key_0, key_17, key_34, key_11 and so on, an order that sorting would not reproduce; the
        // last is key_23 with the value 39.
        keys.push_back("key_" + std::to_string((i * 17) % 40));
        json += (i ? ",\"" : "\"") + keys.back() + "\":" + std::to_string(i);
    }
    json += "}";
    Dictionary* dict = JsonParser::parseToDictionary(json.c_str());
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->allKeys(), keys);
    auto* last = engine::as<engine::Integer>(dict->objectForKey(keys.back()));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getValue(), 39);
}

TEST_F(JsonParserTest, RawControlCharacterInStringReadsAsBlankAndLogs) {
    testing_support::PlatformCapture capture;
    // Three raw control characters are in this text: a line break and a tab in a value, and 0x01
    // in a key. The key is therefore found as "k y", and the log holds three pairs of lines.
    Dictionary* dict = JsonParser::parseToDictionary("{\"text\":\"line one\nline\ttwo\",\"k\x01y\":1}");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(text(dict->objectForKey("text")), "line one line two");
    EXPECT_NE(dict->objectForKey("k y"), nullptr);
    const std::vector<std::string> expected = {kRawControlLog, kReplaceLog,    kRawControlLog,
                                               kReplaceLog,    kRawControlLog, kReplaceLog};
    EXPECT_EQ(capture.logs(), expected);
}

// The scan for raw control characters must follow quotes and escapes as the
// reader does.
TEST_F(JsonParserTest, RawControlScanFollowsEscapesAndQuotes) {
    struct Case {
        std::string json;
        std::string value;
        std::size_t replaced;
    };
    // In the first case the text is a, backslash, quote, line break, b. A scan that took the
    // escaped quote for the end of the string would leave the break unreplaced. In the second the
    // two backslashes form one escape, so the break after them is a plain raw character. The last
    // case has its tab after sixteen ordinary letters.
    const std::vector<Case> cases = {
        {"[\"a\\\"\nb\"]", "a\" b", 1},  // escaped quote does not end the string
        {"[\"a\\\\\n\"]", "a\\ ", 1},    // escaped backslash does not escape the break
        {"[\n\t\"a\"\r\n]", "a", 0},     // breaks between values are white space
        {"[\"\",\n\"b\"]", "", 0},       // empty string closes at once
        {"[\"abcdefghijklmnop\tqrstuvwxyz0123\"]", "abcdefghijklmnop qrstuvwxyz0123", 1},
    };
    for (const Case& c : cases) {
        testing_support::PlatformCapture capture;
        auto* array = engine::as<Array>(JsonParser::parseToObject(c.json.c_str()));
        ASSERT_NE(array, nullptr) << c.json;
        EXPECT_EQ(text(array->objectAtIndex(0)), c.value) << c.json;
        // One replacement logs two lines, so a case with replaced == 0 must log nothing at all.
        EXPECT_EQ(capture.logs().size(), 2 * c.replaced) << c.json;
        AutoreleasePool::drainMain();
    }
}

TEST_F(JsonParserTest, RawControlCharacterOutsideStringFailsTheRead) {
    testing_support::PlatformCapture capture;
    // 0x01 is not JSON white space, and blanks are substituted inside strings only, so it reaches
    // the reader unchanged and stops it.
    EXPECT_EQ(JsonParser::parseToObject("[1,\x01 2]"), nullptr);
    EXPECT_FALSE(capture.logged(kRawControlLog));
    EXPECT_TRUE(capture.logged("parse error"));
}

TEST_F(JsonParserTest, TextsThatDoNotParseGiveNullAndLogTheError) {
    // Besides broken syntax, the list holds valid JSON scalars such as 42 and "text": the root has
    // to be an object or an array. 2e308 and 1e400 are well formed but exceed the largest double,
    // about 1.8e308, and fail the whole read instead of being left out as oversized whole numbers
    // are.
    const std::vector<std::string> cases = {
        "",
        " \n\t ",
        "42",
        "\"text\"",
        "true",
        "null",
        "{} x",
        "{}{}",
        "[1] [2]",
        "[1,]",
        "{\"a\":1",
        "{\"a\" 1}",
        "{'a':1}",
        "[\"unterminated]",
        "[\"bad escape \\x\"]",
        "[\"lone surrogate \\ud800\"]",
        "[1e400]",
        "[2e308]",
        "[01]",
        "[NaN]",
        "[\"break then error\n\\q\"]",
    };
    for (const std::string& json : cases) {
        // A new capture for this case, so that the error line found below cannot come from an
        // earlier text.
        testing_support::PlatformCapture capture;
        // Taken before the read, so the later comparison holds whatever the pool already
        // contained.
        const std::size_t pooled = AutoreleasePool::current().size();
        EXPECT_EQ(JsonParser::parseToObject(json.c_str()), nullptr) << json;
        EXPECT_TRUE(capture.logged("[JsonParser] parse error")) << json;
        // No partial tree is left behind, not even in the pool.
        EXPECT_EQ(AutoreleasePool::current().size(), pooled) << json;
    }
}

TEST_F(JsonParserTest, FailedReadLogsOnlyReplacementsBeforeTheError) {
    testing_support::PlatformCapture capture;
    // Replacement goes along with reading. The break in "a\nb" is replaced and logged, the bare x
    // then stops the read, and the break in "c\nd" is not reached: two lines plus the error make
    // three.
    EXPECT_EQ(JsonParser::parseToObject("[\"a\nb\", x, \"c\nd\"]"), nullptr);
    EXPECT_EQ(capture.logs().size(), 3u);  // one replacement, then the error
    EXPECT_EQ(capture.logs()[0], kRawControlLog);
    EXPECT_EQ(capture.logs()[1], kReplaceLog);
}

TEST_F(JsonParserTest, NestingIsLimited) {
    // A depth of 3 gives [[[]]], so the number passed is the number of arrays open at the
    // innermost point.
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The limit is inclusive: kMaxDepth levels are accepted and one more is refused.
    EXPECT_NE(JsonParser::parseToObject(nested(JsonParser::kMaxDepth).c_str()), nullptr);
    testing_support::PlatformCapture capture;
    EXPECT_EQ(JsonParser::parseToObject(nested(JsonParser::kMaxDepth + 1).c_str()), nullptr);
    // The limit has to take effect on the way down. A reader that went one call deeper per bracket
    // without it could run out of stack on such a text.
    EXPECT_EQ(JsonParser::parseToObject(nested(100000).c_str()), nullptr);
    EXPECT_TRUE(capture.logged("nested deeper"));
}

TEST_F(JsonParserTest, TreeIsAutoreleasedAndLivesWhileTheRootIsKept) {
    Dictionary* dict = JsonParser::parseToDictionary(R"({"list":["a"]})");
    ASSERT_NE(dict, nullptr);
    auto* list = engine::as<Array>(dict->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    // Dictionary, list and string are in the pool individually, besides being held by their
    // parent.
    EXPECT_TRUE(AutoreleasePool::current().contains(dict));
    EXPECT_TRUE(AutoreleasePool::current().contains(list));
    EXPECT_TRUE(AutoreleasePool::current().contains(list->objectAtIndex(0)));

    // The reference must be taken before the drain, which would otherwise free the root and the
    // tree under it.
    RefPtr<Dictionary> kept(dict);
    AutoreleasePool::drainMain();
    EXPECT_EQ(kept->referenceCount(), 1u);
    // With the pool's references gone, the list is held by its dictionary alone. The raw list
    // pointer therefore stays usable as long as kept does.
    EXPECT_EQ(list->referenceCount(), 1u);
    EXPECT_EQ(text(list->objectAtIndex(0)), "a");
}

TEST_F(JsonParserTest, ParseToDictionaryRefusesAnArrayRoot) {
    // Null stands for three different things here: a root of the wrong kind, text that does not
    // parse and no text at all. A caller cannot tell them apart by the result.
    EXPECT_EQ(JsonParser::parseToDictionary("[1,2]"), nullptr);
    EXPECT_EQ(JsonParser::parseToDictionary("not json"), nullptr);
    EXPECT_EQ(JsonParser::parseToDictionary(nullptr), nullptr);
    EXPECT_NE(JsonParser::parseToDictionary("{}"), nullptr);
}

TEST_F(JsonParserTest, LengthBoundedTextNeedNotBeTerminated) {
    // Only the first seven bytes are the document.
    const std::string buffer = R"({"a":1}{"b":2})";
    // {"a":1} is seven bytes long. Read without the bound, the second object would count as
    // trailing text and fail the read.
    Dictionary* dict = JsonParser::parseToDictionary(buffer.data(), 7);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->allKeys(), std::vector<std::string>{"a"});

    // Cut inside a string: the read fails instead of running past the end.
    const std::string cut = "[\"abc\"]";
    // The first four bytes are ["ab, so the string is still open where the text ends.
    EXPECT_EQ(JsonParser::parseToObject(cut.data(), 4), nullptr);

    // A zero byte ends the text as it does for a terminated one.
    const std::string zero("[1]\0[2]", 7);
    // The string was built with an explicit length of 7, which keeps the zero byte and the [2]
    // behind it in the buffer. The length passed covers them, yet reading stops after [1].
    EXPECT_EQ(JsonParser::writeFromObject(JsonParser::parseToObject(zero.data(), zero.size())), "[1]");

    // A raw break inside a bounded text is replaced like anywhere else.
    testing_support::PlatformCapture capture;
    const std::string raw = "[\"a\nb\"]...";
    // Seven bytes cover the bracketed text with its raw break; the three dots lie outside and
    // would fail the read.
    auto* array = engine::as<Array>(JsonParser::parseToObject(raw.data(), 7));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(text(array->objectAtIndex(0)), "a b");
    EXPECT_TRUE(capture.logged(kRawControlLog));
}

TEST_F(JsonParserTest, WritesMembersInKeyOrder) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(engine::Integer::create(1), "c");
    dict->setObject(engine::String::create("x"), "a");
    dict->setObject(engine::Double::create(2.5), "b");
    // The order is that of insertion, c, a, b, and not alphabetical.
    EXPECT_EQ(JsonParser::writeFromObject(dict), R"({"c":1,"a":"x","b":2.5})");

    // The temporary text lives until the end of this statement, which is long enough for the parse
    // but not for keeping a pointer into it.
    Dictionary* back = JsonParser::parseToDictionary(JsonParser::writeFromObject(dict).c_str());
    ASSERT_NE(back, nullptr);
    auto* real = engine::as<engine::Double>(back->objectForKey("b"));
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(real->getValue(), 2.5);
}

TEST_F(JsonParserTest, WritesRealsSoTheyReadBackEqual) {
    // Values such as -1.0 and 1e21 need a fraction or exponent in the written form. As plain whole
    // numbers, -1 would come back as an Integer and 1e21 would be left out for exceeding 32 bits.
    const std::vector<double> values = {
        2.5,           0.1,  -0.0,    1e300, 5e-324,
        123456789.125, -1.0, 1.0 / 3, 1e21,  std::numeric_limits<double>::max()};
    for (double v : values) {
        Array* array = Array::create();
        array->addObject(engine::Double::create(v));
        const std::string written = JsonParser::writeFromObject(array);
        auto* back = engine::as<Array>(JsonParser::parseToObject(written.c_str()));
        ASSERT_NE(back, nullptr) << written;
        auto* real = engine::as<engine::Double>(back->objectAtIndex(0));
        ASSERT_NE(real, nullptr) << written;
        // The comparison is exact, so the writer must give enough digits to restore the same
        // double; 1.0 / 3 takes more than the six that default stream output prints.
        EXPECT_EQ(real->getValue(), v) << written;
        // -0.0 == 0.0 is true, so a lost minus sign would pass the comparison above.
        EXPECT_EQ(std::signbit(real->getValue()), std::signbit(v)) << written;
    }
}

TEST_F(JsonParserTest, WritesEscapesAndIntegerBounds) {
    Array* array = Array::create();
    array->addObject(engine::String::create("q\"b\\n\n\x01"));
    // The smallest int has no positive counterpart in int, so a writer that negated it before
    // printing the digits would overflow.
    array->addObject(engine::Integer::create(std::numeric_limits<int>::min()));
    array->addObject(engine::Integer::create(std::numeric_limits<int>::max()));
    EXPECT_EQ(JsonParser::writeFromObject(array), R"(["q\"b\\n\n\u0001",-2147483648,2147483647])");
}

TEST_F(JsonParserTest, UnknownMemberAndElementTypesAreWrittenAsNull) {
    RefPtr<Opaque> opaque = engine::makeRef<Opaque>();
    Dictionary* dict = Dictionary::create();
    Array* array = Array::create();
    array->addObject(opaque.get());
    array->addObject(engine::Integer::create(3));
    dict->setObject(opaque.get(), "x");
    dict->setObject(array, "list");
    // Writing null keeps the element's place, but reading does not: null members and elements are
    // left out, so this text would come back as {"list":[3]}.
    EXPECT_EQ(JsonParser::writeFromObject(dict), R"({"x":null,"list":[null,3]})");
}

TEST_F(JsonParserTest, WriteFailuresGiveEmptyText) {
    RefPtr<Opaque> opaque = engine::makeRef<Opaque>();
    Array* nan = Array::create();
    nan->addObject(engine::Double::create(std::numeric_limits<double>::quiet_NaN()));
    Dictionary* inf = Dictionary::create();
    inf->setObject(engine::Double::create(std::numeric_limits<double>::infinity()), "v");

    struct Case {
        const char* name;
        Ref* top;
    };
    // An unknown type becomes null inside a container but fails the write at the top. JSON has no
    // form for NaN or infinity, and one such value anywhere in these trees empties the whole
    // result, not just its own place.
    const std::vector<Case> cases = {
        {"null", nullptr},
        {"unknown type at the top", opaque.get()},
        {"NaN element", nan},
        {"infinite member", inf},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonParser::writeFromObject(c.top), "") << c.name;
}

// Only an unknown top type fails; a scalar top is written as that scalar.
TEST_F(JsonParserTest, WritesScalarTopObjects) {
    // These texts do not make the round trip, since parseToObject refuses a scalar root.
    EXPECT_EQ(JsonParser::writeFromObject(engine::String::create("s")), "\"s\"");
    EXPECT_EQ(JsonParser::writeFromObject(engine::Integer::create(-3)), "-3");
    EXPECT_EQ(JsonParser::writeFromObject(engine::Double::create(0.5)), "0.5");
}

TEST_F(JsonParserTest, WriteRefusesCyclesAndTooDeepTrees) {
    testing_support::PlatformCapture capture;
    Array* cyclic = Array::create();
    // The array now contains itself, so a walk without a limit would not end.
    cyclic->addObject(cyclic);
    EXPECT_EQ(JsonParser::writeFromObject(cyclic), "");
    cyclic->removeAllObjects();  // break the cycle so it can be freed

    Array* deep = Array::create();
    Array* inner = deep;
    // deep is already level 1, so counting from 1 adds kMaxDepth - 1 arrays and makes exactly
    // kMaxDepth levels. Written out, that is one opening and one closing bracket per level, hence
    // twice kMaxDepth characters.
    for (int i = 1; i < JsonParser::kMaxDepth; ++i) {
        Array* next = Array::create();
        inner->addObject(next);
        inner = next;
    }
    EXPECT_EQ(JsonParser::writeFromObject(deep).size(), 2u * JsonParser::kMaxDepth);
    // One level more fails the write as a whole; the levels within the limit are not written
    // either.
    inner->addObject(Array::create());
    EXPECT_EQ(JsonParser::writeFromObject(deep), "");
    EXPECT_TRUE(capture.logged("nested deeper"));
}

// Subclasses of the containers are written as their base kind.
TEST_F(JsonParserTest, WritesSubclassesOfContainerTypes) {
    // The writer has to recognise a String by a test that derived types pass too. Comparing exact
    // types would treat this one as unknown and write [null].
    struct Tagged : engine::String {
        Tagged() : engine::String("tag") {}
    };
    RefPtr<Tagged> tagged = engine::makeRef<Tagged>();
    Array* array = Array::create();
    array->addObject(tagged.get());
    EXPECT_EQ(JsonParser::writeFromObject(array), R"(["tag"])");
}

}  // namespace

namespace {

TEST_F(JsonParserTest, ReadsInPlaceTheTextInsideABuffer) {
    struct Case {
        std::string buffer;
        std::size_t offset;
        std::size_t length;
        std::string written;  // "<null>" when nothing is read
    };
    // In this raw literal \" and \n are two characters each, in a key as well as in a value, so
    // the decoded text is shorter than its source.
    const std::string doc = R"({"key with \"quote\"":["a\nb",12,{"k":"v"}],"n":-3})";
    // In the second case offset 3 skips the three leading bytes, and the length stops before the
    // "}}garbage". In the fourth, offset 2 and length 3 select [1, which is unfinished. In the
    // fifth, offset 5 lies beyond a two-byte buffer, and nothing is read.
    const Case cases[] = {
        // Exactly the buffer: the text ends at its end.
        {doc, 0, doc.size(), R"({"key with \"quote\"":["a\nb",12,{"k":"v"}],"n":-3})"},
        // Inside bytes before and after, which are not read.
        {"\xef\xbb\xbf" + doc + "}}garbage", 3, doc.size(),
         R"({"key with \"quote\"":["a\nb",12,{"k":"v"}],"n":-3})"},
        // A zero byte ends the text, as for the copying read.
        {std::string("[1,2]") + '\0' + "junk", 0, 10, "[1,2]"},
        {"xx[1,", 2, 3, "<null>"},
        {"{}", 5, 1, "<null>"},
        // A length past the end is cut to the buffer.
        {"[7]", 0, 99, "[7]"},
    };
    for (const Case& c : cases) {
        // The read takes a buffer it may change, so it gets a copy and c.buffer stays intact for
        // the failure message.
        std::string buffer = c.buffer;
        // Asks for spare capacity to be dropped, so that a read beyond the text is more likely to
        // leave the allocation, where a memory checker can see it.
        buffer.shrink_to_fit();
        Ref* root = JsonParser::parseToObjectInPlace(buffer, c.offset, c.length);
        // The tree is written while buffer is still in scope; nothing here shows that it could be
        // used after the buffer is gone.
        EXPECT_EQ(root ? JsonParser::writeFromObject(root) : "<null>", c.written) << c.buffer;
    }
}

TEST_F(JsonParserTest, AFailedReadInPlaceLeavesNothingInThePool) {
    testing_support::PlatformCapture capture;
    // The text breaks off after the key "d", when the complete array under "a" has already been
    // read. The failure therefore has a nested partial tree to give up.
    std::string buffer = R"({"a":[1,2,{"b":"c"}],"d")";
    const std::size_t pooled = AutoreleasePool::current().size();
    EXPECT_EQ(JsonParser::parseToObjectInPlace(buffer, 0, buffer.size()), nullptr);
    EXPECT_EQ(AutoreleasePool::current().size(), pooled);
    EXPECT_TRUE(capture.logged("[JsonParser] parse error"));
}

}  // namespace
