/*
 * Checks the order, identity and ownership rules of the reference-counted Array, Dictionary and
 * IntDictionary, and of the autorelease pool beneath them. The tests release by hand what they own
 * through new or copy(), and the fixture drains the main pool after each test for the rest.
 * Containers compare elements by object, not by value, and this decides what a removal hits and
 * whether a key moves. Destructor counters show when the last reference goes, and a long
 * pseudo-random run compares Dictionary with a plain vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

using namespace engine;

namespace {

std::vector<std::string> keysOf(const Dictionary* d) {
    return d->allKeys();
}

int intAt(const Array* a, std::size_t i) {
    // The cast gives null for a missing element or another type, so the index must be in range and
    // hold an Integer.
    return as<Integer>(a->objectAtIndex(i))->getValue();
}

// Counts destructions in an int owned by the test, which must outlive the last reference to the
// object.
struct Tracked : Ref {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

class ContainersTest : public ::testing::Test {
protected:
    // Keeps objects left in the pool by one test from living on into the next.
    void TearDown() override { AutoreleasePool::drainMain(); }
};

}  // namespace

TEST_F(ContainersTest, CheckedCastAnswersNullForOtherTypes) {
    Ref* s = String::create("x");
    EXPECT_NE(as<String>(s), nullptr);
    EXPECT_EQ(as<Integer>(s), nullptr);
    EXPECT_EQ(as<Dictionary>(static_cast<Ref*>(nullptr)), nullptr);
    EXPECT_FALSE(is<Array>(s));
}

TEST_F(ContainersTest, ArrayEditsKeepOrderAndReferences) {
    Array* a = Array::create();
    for (int i = 0; i < 4; ++i) a->addObject(Integer::create(i));
    a->insertObject(Integer::create(9), 1);    // 0 9 1 2 3
    a->insertObject(Integer::create(7), 100);  // past the end appends
    a->removeObjectAtIndex(2);                 // 0 9 2 3 7
    a->exchangeObjectAtIndex(0, 4);            // 7 9 2 3 0
    ASSERT_EQ(a->count(), 5u);
    std::vector<int> got;
    for (std::size_t i = 0; i < a->count(); ++i) got.push_back(intAt(a, i));
    EXPECT_EQ(got, (std::vector<int>{7, 9, 2, 3, 0}));
    // Reading one past the last element answers null instead of failing.
    EXPECT_EQ(a->objectAtIndex(5), nullptr);
    a->removeObjectAtIndex(99);  // ignored
    EXPECT_EQ(a->count(), 5u);
}

TEST_F(ContainersTest, ArrayRemovesFirstIdenticalObjectOnly) {
    Array* a = Array::create();
    Integer* x = Integer::create(1);
    Integer* y = Integer::create(1);  // equal value, different object
    a->addObject(y);
    a->addObject(x);
    a->addObject(x);
    // y sits at index 0 with the same value and is passed over, because only the identical object
    // matches.
    EXPECT_EQ(a->indexOfObject(x), 1u);
    // Takes out one of the two references to x: y, x, x becomes y, x.
    a->removeObject(x);
    EXPECT_EQ(a->count(), 2u);
    EXPECT_EQ(a->objectAtIndex(0), y);
    EXPECT_EQ(a->objectAtIndex(1), x);
    EXPECT_TRUE(a->containsObject(x));
    EXPECT_EQ(a->indexOfObject(Integer::create(1)), Array::npos);
}

TEST_F(ContainersTest, ArrayCopySharesElementsAndOwnsItself) {
    int deaths = 0;
    Array* a = Array::create();
    auto* t = new Tracked(&deaths);
    a->addObject(t);
    // Gives up the reference from new, leaving the array as the only owner.
    t->release();
    Array* b = a->copy();
    a->removeAllObjects();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(b->objectAtIndex(0), t);
    // copy() hands over an owned array, so this release destroys it and, with it, the last
    // reference to t. No drain is needed for the count to reach 1.
    b->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(ContainersTest, DictionaryKeepsInsertionOrder) {
    Dictionary* d = Dictionary::create();
    for (const char* k : {"b", "a", "c"}) d->setObject(String::create(k), k);
    EXPECT_EQ(keysOf(d), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(d->objectForKey("zz"), nullptr);
}

TEST_F(ContainersTest, StoringDifferentObjectMovesKeyToEnd) {
    // Small and large dictionaries use different lookups; both must agree.
    for (int size : {3, 40}) {
        Dictionary* d = Dictionary::create();
        for (int i = 0; i < size; ++i) d->setObject(Integer::create(i), "k" + std::to_string(i));
        Ref* first = d->objectForKey("k0");
        d->setObject(first, "k0");  // same object: nothing moves
        EXPECT_EQ(d->allKeys().front(), "k0") << size;
        Integer* replacement = Integer::create(100);
        d->setObject(replacement, "k0");
        // A different object counts as a new insertion: with three keys, k0 k1 k2 becomes k1 k2
        // k0, and the count stays the same.
        EXPECT_EQ(d->allKeys().back(), "k0") << size;
        EXPECT_EQ(d->allKeys().front(), "k1") << size;
        EXPECT_EQ(d->objectForKey("k0"), replacement) << size;
        EXPECT_EQ(d->count(), static_cast<std::size_t>(size)) << size;
    }
}

TEST_F(ContainersTest, DictionaryRemovalAndHeavyChurnStayConsistent) {
    Dictionary* d = Dictionary::create();
    for (int i = 0; i < 200; ++i) d->setObject(Integer::create(i), std::to_string(i));
    // Leaves the 100 odd keys, 1 to 199.
    for (int i = 0; i < 200; i += 2) d->removeObjectForKey(std::to_string(i));
    // Each store uses a new object and so moves its key to the end. A whole pass in ascending
    // order therefore ends with the keys ascending again.
    for (int round = 0; round < 5; ++round)
        for (int i = 1; i < 200; i += 2) d->setObject(Integer::create(i + round), std::to_string(i));
    ASSERT_EQ(d->count(), 100u);
    std::vector<std::string> keys = d->allKeys();
    for (std::size_t j = 0; j < keys.size(); ++j) EXPECT_EQ(keys[j], std::to_string(2 * j + 1));
    // The last round has round at 4, so key 7 holds 7 + 4 = 11.
    EXPECT_EQ(as<Integer>(d->objectForKey("7"))->getValue(), 11);
    EXPECT_EQ(d->objectForKey("8"), nullptr);
}

TEST_F(ContainersTest, ForEachToleratesChangesMadeByItsBody) {
    Dictionary* d = Dictionary::create();
    for (int i = 0; i < 20; ++i) d->setObject(Integer::create(i), std::to_string(i));
    std::vector<std::string> visited;
    d->forEach([&](const std::string& key, Ref*) {
        visited.push_back(key);
        if (key == "0") d->removeObjectForKey("1");                // not reached any more
        if (key == "2") d->setObject(Integer::create(-2), "2");    // moved: not visited again
        if (key == "3") d->setObject(Integer::create(-1), "new");  // added: not visited
        if (key == "4") d->removeObjectForKey("4");                // the current one
    });
    // Nineteen keys: 0 and then 2 to 19. Keys 2 and 4 are listed because they change during their
    // own visit, not before it.
    std::vector<std::string> expected = {"0"};
    for (int i = 2; i < 20; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(visited, expected);
    // Key 2 moved behind 19 first, and the new key was then added behind it.
    EXPECT_EQ(d->allKeys().back(), "new");
    EXPECT_FALSE(d->containsKey("4"));
}

TEST_F(ContainersTest, ForEachKeepsValueAliveWhileBodyRemovesIt) {
    int deaths = 0;
    Dictionary* d = Dictionary::create();
    auto* t = new Tracked(&deaths);
    d->setObject(t, "t");
    t->release();
    d->forEach([&](const std::string& key, Ref* value) {
        // Drops the dictionary's reference, the last one outside the iteration, so forEach must
        // hold one of its own until the body returns.
        d->removeObjectForKey(key);
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(value, t);
    });
    // That extra reference is gone once forEach returns, without waiting for a drain.
    EXPECT_EQ(deaths, 1);
}

TEST_F(ContainersTest, LargeDictionaryAgreesWithASimpleModelThroughGrowthRemovalAndMoves) {
    // Insertion order kept beside the dictionary by the obvious means; the
    // index must answer the same through every regrowth, removal and move.
    std::vector<std::pair<std::string, int>> model;
    // Answers model.size() for a missing key, which the code below uses as its not-found mark.
    auto modelFind = [&](const std::string& key) {
        for (std::size_t i = 0; i < model.size(); ++i)
            if (model[i].first == key) return i;
        return model.size();
    };
    Dictionary* d = Dictionary::create();
    unsigned seed = 12345;
    // A fixed seed makes each run take the same steps, so a failing step number can be reproduced.
    // Unsigned arithmetic wraps by definition, so overflow is harmless.
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int step = 0; step < 20000; ++step) {
        // Only 700 names over 20000 steps, so keys come back often and replacements and repeated
        // removals do occur.
        const std::string key = "key_" + std::to_string(next() % 700);
        const unsigned what = next() % 10;
        const std::size_t at = modelFind(key);
        // 0 to 5 store a new object, 6 to 8 remove, and 9 stores the present object again.
        if (what < 6) {
            const int value = static_cast<int>(next() % 1000);
            d->setObject(Integer::create(value), key);
            // A new Integer moves the key even when its number is unchanged, so the model erases
            // the old entry and appends. The position in at is still valid because the model has
            // not changed since the search.
            if (at != model.size()) model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            model.emplace_back(key, value);
        } else if (what < 9) {
            // Called whether or not the key exists, so removing an absent key must change nothing.
            d->removeObjectForKey(key);
            if (at != model.size()) model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // The same object again: nothing moves.
            if (Ref* same = d->objectForKey(key)) d->setObject(same, key);
        }
        // Comparing everything is slow, so it happens every 997 steps and once more after the last
        // step.
        if (step % 997 == 0 || step == 19999) {
            ASSERT_EQ(d->count(), model.size()) << step;
            std::vector<std::string> keys = d->allKeys();
            for (std::size_t i = 0; i < model.size(); ++i) {
                ASSERT_EQ(keys[i], model[i].first) << step;
                ASSERT_EQ(as<Integer>(d->objectForKey(model[i].first))->getValue(), model[i].second) << step;
            }
        }
    }
    // Covers absent keys too; the comparison above looks up only keys that the model holds.
    for (int i = 0; i < 700; ++i) {
        const std::string key = "key_" + std::to_string(i);
        EXPECT_EQ(d->containsKey(key), modelFind(key) != model.size()) << key;
    }
    // Clearing must leave no stale index entries behind, and the dictionary must accept keys again
    // afterwards.
    d->removeAllObjects();
    EXPECT_EQ(d->count(), 0u);
    EXPECT_EQ(d->objectForKey("key_1"), nullptr);
    d->setObject(Integer::create(1), "again");
    EXPECT_EQ(keysOf(d), std::vector<std::string>{"again"});
}

TEST_F(ContainersTest, ReservedDictionaryFindsItsKeysBeforeAndAfterFilling) {
    Dictionary* d = Dictionary::create();
    d->reserve(100);
    // Space has been reserved but nothing stored, so a lookup must cope with an empty index.
    EXPECT_EQ(d->objectForKey("a"), nullptr);
    for (int i = 0; i < 100; ++i) d->setObject(Integer::create(i), std::to_string(i));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(as<Integer>(d->objectForKey(std::to_string(i)))->getValue(), i);
    Dictionary* c = d->copy();
    EXPECT_EQ(c->allKeys(), d->allKeys());
    c->release();
}

TEST_F(ContainersTest, IntDictionaryOrdersIntegerKeys) {
    IntDictionary* d = IntDictionary::create();
    for (int k : {5, -1, 3}) d->setObject(Integer::create(k), k);
    // Replacing the value under 5 moves nothing: keys are ordered by number here, unlike the
    // insertion order of Dictionary.
    d->setObject(Integer::create(0), 5);
    EXPECT_EQ(d->allKeys(), (std::vector<int>{-1, 3, 5}));
    IntDictionary* c = d->copy();
    EXPECT_EQ(c->allKeys(), d->allKeys());
    c->release();
}

TEST_F(ContainersTest, DrainReleasesObjectsAutoreleasedByDestructors) {
    int deaths = 0;
    struct Chain : Ref {
        Chain(int* d, int depth) : deaths(d), depth(depth) {}
        ~Chain() override {
            ++*deaths;
            // Adds to the pool while it is being drained, so a drain that handled only the objects
            // present at its start would miss this one.
            if (depth > 0) (new Chain(deaths, depth - 1))->autorelease();
        }
        int* deaths;
        int depth;
    };
    (new Chain(&deaths, 3))->autorelease();
    AutoreleasePool::drainMain();
    // Depths 3, 2, 1 and 0 each die once, all within a single drain call.
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}
