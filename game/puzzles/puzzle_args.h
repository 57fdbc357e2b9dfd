#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

// Readers of a puzzle's parameters out of its argument dictionary. Every
// reader takes a null dictionary as one without the key. A list reader
// given engine::as<engine::String>(v) or engine::as<engine::Array>(v)
// accepts only that kind.
namespace puzzle_args {

// The value under key; null when args is null or the key is absent.
engine::Ref* Value(const engine::Dictionary* args, const char* key);

// An engine::Integer into out; false (out unchanged) for anything else.
bool Int(const engine::Ref* value, int& out);
bool Int(const engine::Dictionary* args, const char* key, int& out);
// An integer, or a real truncated toward zero (held within int, NaN as 0);
// false (out unchanged) otherwise.
bool Number(const engine::Ref* value, int& out);
bool Number(const engine::Dictionary* args, const char* key, int& out);
// A Number, or a decimal text by atoi's rules; false (out unchanged) otherwise.
bool NumberOrText(const engine::Ref* value, int& out);
// NumberOrText's value, or fallback.
int IntOf(const engine::Ref* value, int fallback);

// How IntList takes one item: appends its value to out (or nothing, to
// leave the item out); false fails the whole list.
using ItemRule = bool (*)(const engine::Ref* item, std::vector<int>& out);
// The default rule: an engine::Integer is taken, any other item fails.
bool IntegerItem(const engine::Ref* item, std::vector<int>& out);
// A Number item is taken, any other item gives -1.
bool NumberOrMinusOneItem(const engine::Ref* item, std::vector<int>& out);
// Every item gives IntOf(item, 0).
bool IntOfItem(const engine::Ref* item, std::vector<int>& out);
// A count for IntList: every item.
constexpr std::size_t kAllItems = static_cast<std::size_t>(-1);
// The first count items of a braced text "{1,2,3}" or an array, each by rule;
// false (out unchanged) when value is neither, has fewer items or one fails.
bool IntList(const engine::Ref* value, std::vector<int>& out, ItemRule rule = IntegerItem,
             std::size_t count = kAllItems);

// The array under key; null when absent or of another kind, the latter a
// failed check of source_path, at the caller's function and line, when one
// is given.
engine::Array* Array(const engine::Dictionary* args, const char* key, const char* source_path = nullptr,
                     const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());
// The text under key (owned by its dictionary); fallback when absent or of
// another kind.
const char* Text(const engine::Dictionary* args, const char* key, const char* fallback = nullptr);

}  // namespace puzzle_args
