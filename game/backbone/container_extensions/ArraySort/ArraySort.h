#pragma once

#include <functional>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

// In-place sorts of the engine's arrays. Static operations only.
class ArraySort {
public:
    // Negative, zero or positive as a sorts before, with or after b.
    using CompareFunc = std::function<int(engine::Ref* a, engine::Ref* b)>;

    // Iterative quicksort with the first element of each range as pivot; the
    // comparator is always called as compare(pivot, element). Not stable:
    // elements equal to a pivot end up on its left when ascending and on its
    // right when descending. Null arrays, arrays of fewer than two elements
    // and a missing comparator leave the array alone.
    static void qsortArrayWithCompareFunc(engine::Array* array, const CompareFunc& compare, bool ascending);

    // Sorts an array of integers or of texts (byte order), taking the kind
    // from the first element; an array whose first element is neither is
    // left unchanged, and elements of another kind go to the end in their
    // order. A null array is a failed check.
    static void sortArray(engine::Array* array, bool ascending);

    // Sorts an array of dictionaries by their integer or text value under
    // key. Elements without such a value, or of another kind than the first
    // element's value, go to the end in their order.
    static void sortArrayWithPropertyName(engine::Array* array, const char* key, bool ascending);

    // Sorting a dictionary's keys is not supported: always answers a new,
    // empty, autoreleased array.
    static engine::Array* sortedKeysOfDictionary(const engine::Dictionary* dictionary, bool ascending);
};
