#include "backbone/container_extensions/ArraySort/ArraySort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Values.h"
#include "utils/assert_util.h"

namespace {

constexpr const char* kSourcePath = "backbone/container_extensions/ArraySort/ArraySort";

enum class ValueKind { kNone, kInteger, kText };

ValueKind KindOf(const engine::Ref* value) {
    if (engine::is<engine::Integer>(value)) return ValueKind::kInteger;
    if (engine::is<engine::String>(value)) return ValueKind::kText;
    return ValueKind::kNone;
}

// Orders sort keys of the given kind by value, with keys of any other kind
// after them all (in their order, as the sort is stable). A strict weak
// order whatever the array holds.
bool KeyLess(const engine::Ref* a, const engine::Ref* b, ValueKind kind, bool ascending) {
    bool a_fits = KindOf(a) == kind;
    bool b_fits = KindOf(b) == kind;
    if (!a_fits || !b_fits) return a_fits && !b_fits;
    int order;
    if (kind == ValueKind::kInteger) {
        int x = static_cast<const engine::Integer*>(a)->getValue();
        int y = static_cast<const engine::Integer*>(b)->getValue();
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        order = std::strcmp(static_cast<const engine::String*>(a)->getCString(),
                            static_cast<const engine::String*>(b)->getCString());
    }
    return ascending ? order < 0 : order > 0;
}

// Sorts the array's elements by the sort key that key_of picks from each.
template <class KeyOf>
void SortByKey(engine::Array* array, KeyOf key_of, bool ascending) {
    if (!array || array->count() < 2) return;
    ValueKind kind = KindOf(key_of(array->objectAtIndex(0)));
    if (kind == ValueKind::kNone) return;
    // Holds every element while the slots are rewritten one by one.
    std::vector<engine::RefPtr<engine::Ref>> held = array->snapshot();
    std::vector<engine::Ref*> order;
    order.reserve(held.size());
    for (const auto& obj : held) order.push_back(obj.get());
    std::stable_sort(order.begin(), order.end(), [&](engine::Ref* a, engine::Ref* b) {
        return KeyLess(key_of(a), key_of(b), kind, ascending);
    });
    for (std::size_t i = 0; i < order.size(); ++i) array->replaceObjectAtIndex(i, order[i]);
}

}  // namespace

void ArraySort::qsortArrayWithCompareFunc(engine::Array* array, const CompareFunc& compare, bool ascending) {
    if (!array || array->count() < 2 || !compare) return;
    using Index = std::ptrdiff_t;
    std::vector<std::pair<Index, Index>> ranges;
    ranges.emplace_back(0, static_cast<Index>(array->count()) - 1);
    auto at = [array](Index k) { return array->objectAtIndex(static_cast<std::size_t>(k)); };
    // Whether an element belongs left of the pivot: ascending, one that does
    // not sort after it; descending, one that sorts after it.
    auto goes_left = [&](engine::Ref* pivot, engine::Ref* element) {
        int c = compare(pivot, element);
        return ascending ? c >= 0 : c < 0;
    };
    while (!ranges.empty()) {
        Index lo = ranges.back().first;
        Index hi = ranges.back().second;
        ranges.pop_back();
        engine::Ref* pivot = at(lo);
        Index i = lo + 1;
        Index j = hi;
        for (;;) {
            while (i < j && goes_left(pivot, at(i))) ++i;
            while (j >= i && !goes_left(pivot, at(j))) --j;
            if (i >= j) break;
            array->exchangeObjectAtIndex(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
        }
        Index p = lo;
        if (lo < j) {
            array->exchangeObjectAtIndex(static_cast<std::size_t>(lo), static_cast<std::size_t>(j));
            p = j;
        }
        if (p - 1 > lo) ranges.emplace_back(lo, p - 1);
        if (p + 1 < hi) ranges.emplace_back(p + 1, hi);
    }
}

void ArraySort::sortArray(engine::Array* array, bool ascending) {
    if (!array) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    SortByKey(
        array, [](engine::Ref* obj) { return obj; }, ascending);
}

void ArraySort::sortArrayWithPropertyName(engine::Array* array, const char* key, bool ascending) {
    if (!array || !key) return;
    std::string name(key);
    SortByKey(
        array,
        [&name](engine::Ref* obj) -> engine::Ref* {
            auto* dictionary = engine::as<engine::Dictionary>(obj);
            return dictionary ? dictionary->objectForKey(name) : nullptr;
        },
        ascending);
}

engine::Array* ArraySort::sortedKeysOfDictionary(const engine::Dictionary*, bool) {
    return engine::Array::create();
}
