/*
 * Compares and matches C strings, splits braced lists into engine arrays and turns integers into
 * text. Both list readers share SplitBracedList and differ in how they convert an item; the array
 * version runs the integer reader on each text it is given. Arrays and padded numbers are
 * autoreleased, while itoa returns memory the caller must free.
 */
#include "utils/string_util.h"

#include <regex.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Values.h"
#include "engine/platform/Platform.h"

namespace {

// The items of a braced list, or false when the text is not one.
bool SplitBracedList(const char* text, std::vector<std::string>& items) {
    if (!text) return false;
    std::size_t n = std::strlen(text);
    // Requiring both braces keeps the inner length n - 2 from wrapping below zero.
    if (n < 2 || text[0] != '{' || text[n - 1] != '}') return false;
    std::string inner(text + 1, n - 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == ',') {
            // For "{1,,3}" the loop yields "1" and "", and the rest "3" follows after it. Inner
            // braces have no meaning: "{{a,b},c}" gives "{a", "b}" and "c".
            items.push_back(inner.substr(start, i - start));
            start = i + 1;
        }
    }
    // The piece after the last comma is always an item, even when empty.
    items.push_back(inner.substr(start));
    return true;
}

}  // namespace

bool StringUtil::isEqual(const char* a, const char* b) {
    ENGINE_FATAL_CHECK(a != NULL && b != NULL);
    if (!a || !b) return false;
    return std::strcmp(a, b) == 0;
}

bool StringUtil::isRegMatch(const char* text, const char* pattern) {
    if (!text || !pattern) return false;
    regex_t re;
    // A pattern that failed to compile leaves re undefined, so regfree must not be reached on this
    // path.
    if (regcomp(&re, pattern, REG_EXTENDED | REG_NOSUB) != 0) return false;
    bool matched = regexec(&re, text, 0, nullptr, 0) == 0;
    regfree(&re);
    return matched;
}

bool StringUtil::IsASCIIChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test without the
    // cast.
    return static_cast<unsigned char>(c) < 0x80;
}

int StringUtil::GetUTF8Size(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) return 1;
    // The masks keep the length bits of a lead byte: 0xC3 & 0xE0 is 0xC0, so 2; 0xE2 & 0xF0 is
    // 0xE0, so 3. A loop that steps by this result must handle 0 or it stands still.
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    return 0;
}

engine::Array* StringUtil::GetIntValFromStringSplit(const char* text) {
    std::vector<std::string> items;
    if (!SplitBracedList(text, items)) return nullptr;
    engine::Array* values = engine::Array::createWithCapacity(items.size());
    for (const std::string& item : items) {
        // atoi's rules, without its undefined behaviour on overflow.
        int value = static_cast<int>(std::strtol(item.c_str(), nullptr, 10));
        // "{12, 7x,}" gives 12, 7 and 0.
        values->addObject(engine::Integer::create(value));
        engine::log(" <<<<< %d", value);
    }
    return values;
}

engine::Array* StringUtil::GetStringValFromStringSplit(const char* text) {
    std::vector<std::string> items;
    if (!SplitBracedList(text, items)) return nullptr;
    engine::Array* values = engine::Array::createWithCapacity(items.size());
    for (const std::string& item : items) {
        values->addObject(engine::String::create(item));
        engine::log(" <<<<< %s", item.c_str());
    }
    return values;
}

engine::Array* StringUtil::GetIntValFromStringArray(const engine::Array* texts) {
    engine::Array* lists = engine::Array::create();
    if (!texts) return lists;
    for (engine::Ref* obj : *texts) {
        auto* text = engine::as<engine::String>(obj);
        if (!text) continue;
        // Skipped texts leave no gap, so a list's position can differ from that of its text.
        if (engine::Array* values = GetIntValFromStringSplit(text->getCString())) lists->addObject(values);
    }
    return lists;
}

const char* StringUtil::UpdateFillZeroToInt(int value, int width) {
    std::string digits = std::to_string(value);
    // Value 7 at width 3 gives "007", and 1234 stays whole. Testing width first keeps a negative
    // one from becoming a huge size.
    if (width > 0 && digits.size() < static_cast<std::size_t>(width))
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    // The pointer lives no longer than the autoreleased text, so copy it to keep it.
    return engine::String::create(digits)->getCString();
}

char* StringUtil::itoa(int value) {
    // Through the unsigned magnitude: negating INT_MIN as an int overflows.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // A 32-bit int needs at most 11 characters here, ten digits and a sign.
    char digits[16];
    int len = 0;
    // The body runs before the test so that 0 still yields one digit.
    do {
        digits[len++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[len++] = '-';
    auto* out = static_cast<char*>(std::malloc(static_cast<std::size_t>(len) + 1));
    if (!out) return nullptr;
    // The digits were stored lowest first: -42 is held as "24-" and copied out backwards.
    for (int i = 0; i < len; ++i) out[i] = digits[len - 1 - i];
    out[len] = '\0';
    return out;
}

int StringUtil::reverse(char* text) {
    if (!text) return 0;
    int len = static_cast<int>(std::strlen(text));
    // For an empty text j starts at -1 and nothing is swapped. Bytes are swapped, not characters,
    // so multi-byte UTF-8 sequences do not survive.
    for (int i = 0, j = len - 1; i < j; ++i, --j) {
        char t = text[i];
        text[i] = text[j];
        text[j] = t;
    }
    return len;
}
