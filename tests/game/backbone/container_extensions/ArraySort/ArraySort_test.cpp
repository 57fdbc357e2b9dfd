/*
 * Sorts engine arrays with ArraySort and checks the order that comes out, where equal elements
 * land, and how the comparator is called. The quicksort tests build arrays of tagged items and
 * pass a comparator that also verifies its own arguments on each call, so a change in how ranges
 * are partitioned can fail even when the result is sorted. The later tests cover sorting without a
 * comparator, by the elements' own values or by a named property, including elements that cannot
 * be compared. Arrays come from the autorelease pool, which TearDown drains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backbone/container_extensions/ArraySort/ArraySort.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "support/PlatformCapture.h"

namespace {

// An element with a sort value and an identity, to see where equal values go.
class Item : public engine::Ref {
public:
    Item(int value, char tag) : value(value), tag(tag) {}
    const int value;
    const char tag;
};

class ArraySortTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::drainMain(); }

    engine::Array* Items(const std::vector<int>& values) {
        engine::Array* array = engine::Array::create();
        // Tags follow the input order: the first element is 'a', the second 'b'. The 500-element
        // input runs past the letters, but that test reads values and not tags.
        char tag = 'a';
        for (int v : values) {
            auto* item = new Item(v, tag++);
            array->addObject(item);
            // `new` starts the item with one reference and the array adds its own. Giving ours up
            // leaves the array as owner, so the items die with it.
            item->release();
        }
        return array;
    }

    // A difference comparator that checks every call against the rules of
    // the sort: the pivot (first of its range, never moved while its range
    // is partitioned) always comes first, so it sits before the element.
    ArraySort::CompareFunc CheckedCompare(engine::Array* array) {
        return [this, array](engine::Ref* pivot, engine::Ref* element) {
            ++calls_;
            EXPECT_NE(pivot, element);
            // Positions are looked up at the moment of the call, in the array being sorted, so
            // this also fails if the pivot is moved before its range is done.
            EXPECT_LT(array->indexOfObject(pivot), array->indexOfObject(element));
            // Positive when the pivot is the greater. The plain difference suits the small values
            // used here; values far apart could overflow an int.
            return static_cast<Item*>(pivot)->value - static_cast<Item*>(element)->value;
        };
    }

    static std::vector<int> Values(const engine::Array* array) {
        std::vector<int> out;
        for (engine::Ref* obj : *array) out.push_back(static_cast<Item*>(obj)->value);
        return out;
    }
    static std::string Tags(const engine::Array* array) {
        std::string out;
        for (engine::Ref* obj : *array) out += static_cast<Item*>(obj)->tag;
        return out;
    }

    // Counts comparisons, so that a test can show there were none.
    int calls_ = 0;
    testing_support::PlatformCapture capture_;
};

std::vector<int> Ints(const engine::Array* array) {
    std::vector<int> out;
    for (engine::Ref* obj : *array) {
        auto* value = engine::as<engine::Integer>(obj);
        // -999 marks an element that is not an Integer and shows where it ended up. It does not
        // occur as a value in the inputs.
        out.push_back(value ? value->getValue() : -999);
    }
    return out;
}

}  // namespace

TEST_F(ArraySortTest, QuicksortOrdersBothWaysWithPivotFirst) {
    const std::vector<std::vector<int>> inputs = {
        {3, 1, 2},
        {1, 2, 3, 4, 5},
        {5, 4, 3, 2, 1},
        {2, 2, 2},
        {2, 1},
        {4, 1, 4, 1, 4, 1, 3},
        {-3, 7, 0, -3, 12, 5, 5, 9, -1},
    };
    for (const auto& input : inputs) {
        for (bool ascending : {true, false}) {
            SCOPED_TRACE(::testing::PrintToString(input) + (ascending ? " ascending" : " descending"));
            // Sorting works in place, so each direction starts from a new array in the input's
            // order.
            engine::Array* array = Items(input);
            ArraySort::qsortArrayWithCompareFunc(array, CheckedCompare(array), ascending);
            std::vector<int> expected = input;
            if (ascending)
                std::sort(expected.begin(), expected.end());
            else
                std::sort(expected.begin(), expected.end(), std::greater<int>());
            EXPECT_EQ(Values(array), expected);
        }
    }
}

TEST_F(ArraySortTest, QuicksortFirstPivotIsTheFirstElement) {
    engine::Array* array = Items({3, 1, 2});
    engine::Ref* first = array->objectAtIndex(0);
    engine::Ref* first_pivot = nullptr;
    ArraySort::qsortArrayWithCompareFunc(
        array,
        [&](engine::Ref* pivot, engine::Ref* element) {
            // Keeps the pivot of the very first call; later ranges have pivots of their own.
            if (!first_pivot) first_pivot = pivot;
            return static_cast<Item*>(pivot)->value - static_cast<Item*>(element)->value;
        },
        true);
    EXPECT_EQ(first_pivot, first);
    EXPECT_EQ(Values(array), (std::vector<int>{1, 2, 3}));
}

TEST_F(ArraySortTest, QuicksortPutsEqualElementsLeftAscendingAndRightDescending) {
    engine::Array* up = Items({2, 1, 2, 3});  // tags a b c d
    ArraySort::qsortArrayWithCompareFunc(up, CheckedCompare(up), true);
    // Values 1, 2, 2, 3. The pivot is `a`; `c` equals it and goes to its left, so `c` comes out
    // ahead of `a`.
    EXPECT_EQ(Tags(up), "bcad");  // not stable: the first 2 ends up after the second

    engine::Array* down = Items({2, 1, 2, 3});
    ArraySort::qsortArrayWithCompareFunc(down, CheckedCompare(down), false);
    // Values 3, 2, 2, 1. Here the equal `c` goes to the right of the pivot, so `a` and `c` keep
    // their order.
    EXPECT_EQ(Tags(down), "dacb");
}

TEST_F(ArraySortTest, QuicksortLeavesShortArraysAlone) {
    engine::Array* one = Items({7});
    ArraySort::qsortArrayWithCompareFunc(one, CheckedCompare(one), true);
    EXPECT_EQ(Values(one), (std::vector<int>{7}));

    engine::Array* empty = Items({});
    ArraySort::qsortArrayWithCompareFunc(empty, CheckedCompare(empty), false);
    EXPECT_EQ(empty->count(), 0u);

    // The comparator merely stores the null array and would use it when called, so this relies on
    // the sort returning before any comparison.
    ArraySort::qsortArrayWithCompareFunc(nullptr, CheckedCompare(nullptr), true);
    engine::Array* no_compare = Items({2, 1});
    ArraySort::qsortArrayWithCompareFunc(no_compare, nullptr, true);
    EXPECT_EQ(Values(no_compare), (std::vector<int>{2, 1}));
    EXPECT_EQ(calls_, 0);
}

TEST_F(ArraySortTest, QuicksortMatchesStandardSortOnLargeInput) {
    std::vector<int> input;
    // A fixed start gives the same numbers on each run, and unsigned arithmetic wraps without
    // harm.
    uint32_t state = 12345;
    for (int i = 0; i < 500; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top byte is 0 to 255 and the remainder 0 to 49, so 500 elements share at most 50
        // values. That puts the handling of equal elements under load.
        input.push_back(static_cast<int>(state >> 24) % 50);  // many repeats
    }
    for (bool ascending : {true, false}) {
        engine::Array* array = Items(input);
        ArraySort::qsortArrayWithCompareFunc(array, CheckedCompare(array), ascending);
        std::vector<int> expected = input;
        std::sort(expected.begin(), expected.end());
        if (!ascending) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(Values(array), expected);
    }
}

TEST_F(ArraySortTest, SortArrayOfIntegersAndTexts) {
    engine::Array* ints = engine::Array::create();
    for (int v : {3, -1, 2, 2}) ints->addObject(engine::Integer::create(v));
    ArraySort::sortArray(ints, true);
    EXPECT_EQ(Ints(ints), (std::vector<int>{-1, 2, 2, 3}));
    // Sorts the same array again, so the descending pass starts from fully ascending input.
    ArraySort::sortArray(ints, false);
    EXPECT_EQ(Ints(ints), (std::vector<int>{3, 2, 2, -1}));

    engine::Array* texts = engine::Array::create();
    for (const char* t : {"pear", "apple", "fig"}) texts->addObject(engine::String::create(t));
    ArraySort::sortArray(texts, true);
    std::vector<std::string> sorted;
    for (engine::Ref* obj : *texts) sorted.push_back(engine::as<engine::String>(obj)->str());
    EXPECT_EQ(sorted, (std::vector<std::string>{"apple", "fig", "pear"}));
}

TEST_F(ArraySortTest, SortArrayKeepsForeignElementsAtTheEnd) {
    engine::Array* array = engine::Array::create();
    array->addObject(engine::Integer::create(5));
    array->addObject(engine::String::create("x"));
    array->addObject(engine::Integer::create(1));
    ArraySort::sortArray(array, true);
    // The first element is an Integer, so integers are what gets sorted: 1, 5, and then the text,
    // shown as -999.
    EXPECT_EQ(Ints(array), (std::vector<int>{1, 5, -999}));

    engine::Array* reals = engine::Array::create();
    reals->addObject(engine::Double::create(2.0));
    reals->addObject(engine::Integer::create(1));
    ArraySort::sortArray(reals, true);
    // The Double comes first and rules out sorting, so the Integer behind it stays where it was.
    EXPECT_EQ(Ints(reals), (std::vector<int>{-999, 1}));  // first is neither kind: unchanged
}

TEST_F(ArraySortTest, SortArrayWithNullIsAFailedCheck) {
    ArraySort::sortArray(nullptr, true);
    ASSERT_EQ(capture_.assertTexts().size(), 1u);
    // rfind with position 0 can match nowhere but at the start, so a result of 0 means that the
    // text begins with this prefix.
    EXPECT_EQ(capture_.assertTexts()[0].rfind(
                  "backbone/container_extensions/ArraySort/ArraySort function:sortArray", 0),
              0u);
}

TEST_F(ArraySortTest, SortByPropertyName) {
    engine::Array* records = engine::Array::create();
    for (int order : {3, 1, 2}) {
        engine::Dictionary* record = engine::Dictionary::create();
        record->setObject(engine::Integer::create(order), "order");
        records->addObject(record);
    }
    records->addObject(engine::Dictionary::create());  // no "order": goes last
    ArraySort::sortArrayWithPropertyName(records, "order", false);
    std::vector<int> orders;
    for (engine::Ref* obj : *records) {
        auto* order = engine::as<engine::Integer>(engine::as<engine::Dictionary>(obj)->objectForKey("order"));
        // 0 stands for the record without the property; the orders in use begin at 1.
        orders.push_back(order ? order->getValue() : 0);
    }
    EXPECT_EQ(orders, (std::vector<int>{3, 2, 1, 0}));
}
