/*
 * Feeds byte strings to decodeUtf8 and compares the resulting code points, with a replacement
 * character for each ill-formed piece. A sequence that starts validly but is cut short gives one
 * replacement: EA B0 before "z" becomes one, then "z". Bytes that cannot belong together give one
 * each, as E0 80 AF gives three.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Utf8.h"

using namespace engine;

namespace {

struct Utf8Case {
    const char* name;
    // A std::string keeps its length, so the case with an embedded nul is not cut at that byte.
    std::string bytes;
    std::u32string expected;
};

const char32_t R = kReplacementCharacter;

}  // namespace

TEST(Utf8Test, DecodesWellFormedAndReplacesIllFormedPieces) {
    const Utf8Case cases[] = {
        {"ascii", "Hi!", U"Hi!"},
        {"empty", "", U""},
        {"hangul and a four-byte character", "\xEA\xB0\x80\xED\x9E\xA3 \xF0\x9F\x98\x80", U"\uAC00\uD7A3 \U0001F600"},
        {"two-byte", "\xC3\xA9", U"\u00E9"},
        {"truncated three-byte at the end", "a\xEA\xB0", {U'a', R}},
        {"truncated four-byte at the end", "\xF0\x9F\x98", {R}},
        {"lone lead byte at the end", "ab\xED", {U'a', U'b', R}},
        {"stray continuation bytes", "\x80\xBFx", {R, R, U'x'}},
        {"sequence cut by the next character", "\xEA\xB0z", {R, U'z'}},
        {"sequence cut by a new lead byte", "\xEA\xB0\xEA\xB0\x80", {R, U'\uAC00'}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"bytes that never occur", "\xFE\xFF", {R, R}},
        {"embedded nul", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8Test, NeverReadsPastTheGivenLength) {
    // The view stops inside a sequence; the byte after it must not count.
    const char bytes[] = "\xEA\xB0\x80";
    // The array holds all of U+AC00, but the view ends after two bytes; reading the third would
    // yield the syllable instead.
    EXPECT_EQ(decodeUtf8(std::string_view(bytes, 2)), std::u32string(1, R));
}
