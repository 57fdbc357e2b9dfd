#pragma once

#include "engine/base/Array.h"

// Text helpers over C strings and the engine's containers. Main thread only
// (results are autoreleased).
class StringUtil {
public:
    // Same length and same bytes. A null argument is a fatal check; if the
    // fatal sink returns, the answer is false.
    static bool isEqual(const char* a, const char* b);

    // Searches text with pattern as a POSIX extended regular expression
    // (unanchored unless the pattern anchors itself). False when either is
    // null or the pattern does not compile.
    static bool isRegMatch(const char* text, const char* pattern);

    static bool IsASCIIChar(char c);
    // Length of the UTF-8 sequence that starts with lead byte c: 1, 2 or 3;
    // 0 for continuation bytes and lead bytes of four-byte sequences.
    static int GetUTF8Size(char c);

    // "{a,b,c}" lists. Integers follow atoi (leading blanks skipped, trailing
    // characters ignored, no digits gives 0); words are kept byte for byte.
    // A comma always separates, so "{}" gives one item and "{a,}" two.
    // Null unless the text starts with "{" and ends with "}". Autoreleased;
    // each item is logged.
    static engine::Array* GetIntValFromStringSplit(const char* text);
    static engine::Array* GetStringValFromStringSplit(const char* text);
    // GetIntValFromStringSplit of each text element, in order; elements that
    // are not braced lists (or not texts) are skipped. Autoreleased; a null
    // array gives an empty one.
    static engine::Array* GetIntValFromStringArray(const engine::Array* texts);

    // The decimal text of value with "0"s in front up to width characters.
    // The text belongs to an autoreleased engine text.
    static const char* UpdateFillZeroToInt(int value, int width);

    // The decimal text of value in a new buffer of exactly its size; the
    // caller frees it with std::free.
    static char* itoa(int value);

    // Reverses a zero-terminated text in place; answers its length (0 for
    // null).
    static int reverse(char* text);
};
