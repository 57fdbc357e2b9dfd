/*
 * Reads loosely typed puzzle arguments into ints, lists, arrays and text. The scalar readers build
 * on each other: Int takes an integer object, Number adds reals, NumberOrText adds text, and IntOf
 * turns failure into a fallback. The keyed overloads go through Value, so a null dictionary and an
 * absent key both become a null value that fails the same way. IntList applies an item rule built
 * on these readers.
 */
#include "puzzles/puzzle_args.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/base/Values.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace puzzle_args {

engine::Ref* Value(const engine::Dictionary* args, const char* key) {
    return args ? args->objectForKey(key) : nullptr;
}

bool Int(const engine::Ref* value, int& out) {
    const auto* integer = engine::as<engine::Integer>(value);
    if (!integer) return false;
    out = integer->getValue();
    return true;
}

bool Int(const engine::Dictionary* args, const char* key, int& out) {
    return Int(Value(args, key), out);
}

bool Number(const engine::Ref* value, int& out) {
    if (Int(value, out)) return true;
    const auto* real = engine::as<engine::Double>(value);
    if (!real) return false;
    // Casting NaN or a real outside int to int is undefined.
    const double v = real->getValue();
    // NaN compares false with both limits, so without this test it would fall through to the cast.
    // Otherwise 2.9 gives 2, -2.9 gives -2 and 1e12 gives INT_MAX.
    if (std::isnan(v))
        out = 0;
    else if (v >= static_cast<double>(INT_MAX))
        out = INT_MAX;
    else if (v <= static_cast<double>(INT_MIN))
        out = INT_MIN;
    else
        out = static_cast<int>(v);
    return true;
}

bool Number(const engine::Dictionary* args, const char* key, int& out) {
    return Number(Value(args, key), out);
}

bool NumberOrText(const engine::Ref* value, int& out) {
    if (Number(value, out)) return true;
    const auto* text = engine::as<engine::String>(value);
    if (!text) return false;
    // atoi's rules, without its undefined behaviour on overflow.
    out = static_cast<int>(std::strtol(text->getCString(), nullptr, 10));
    return true;
}

int IntOf(const engine::Ref* value, int fallback) {
    // The result can be ignored because a failed read leaves fallback as it was.
    NumberOrText(value, fallback);
    return fallback;
}

bool IntegerItem(const engine::Ref* item, std::vector<int>& out) {
    int value = 0;
    if (!Int(item, value)) return false;
    out.push_back(value);
    return true;
}

bool NumberOrMinusOneItem(const engine::Ref* item, std::vector<int>& out) {
    int value = -1;
    // A failed read leaves the -1 in place, so the output keeps one entry per item and positions
    // still match.
    Number(item, value);
    out.push_back(value);
    return true;
}

bool IntOfItem(const engine::Ref* item, std::vector<int>& out) {
    out.push_back(IntOf(item, 0));
    return true;
}

bool IntList(const engine::Ref* value, std::vector<int>& out, ItemRule rule, std::size_t count) {
    const engine::Array* list = engine::as<engine::Array>(value);
    if (const auto* text = engine::as<engine::String>(value))
        list = StringUtil::GetIntValFromStringSplit(text->getCString());
    if (!list) return false;
    const std::size_t n = count == kAllItems ? list->count() : count;
    // Extra items are ignored: a count of 2 takes 5 and 6 from {5,6,7}, while a count of 4 fails.
    if (list->count() < n) return false;
    // Items gather in a local vector so that a rule failing half way leaves out untouched. Success
    // replaces the old contents of out and does not append.
    std::vector<int> values;
    values.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!rule(list->objectAtIndex(i), values)) return false;
    out = std::move(values);
    return true;
}

engine::Array* Array(const engine::Dictionary* args, const char* key, const char* source_path,
                     const char* function, int line) {
    engine::Ref* value = Value(args, key);
    auto* array = engine::as<engine::Array>(value);
    if (value && !array && source_path) ReportFailedCheck(source_path, function, line);
    return array;
}

const char* Text(const engine::Dictionary* args, const char* key, const char* fallback) {
    const auto* text = engine::as<engine::String>(Value(args, key));
    return text ? text->getCString() : fallback;
}

}  // namespace puzzle_args
