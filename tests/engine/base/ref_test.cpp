/*
 * Checks when counted objects die and what weak references answer around that moment. Each object
 * bumps a caller's counter in its destructor, so a test can tell alive from destroyed without
 * touching the object, and the pool is drained by hand in place of a frame's end.
 */
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/base/Values.h"

using namespace engine;

namespace {

struct Tracked : Ref {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

}  // namespace

TEST(RefTest, AutoreleasedObjectLivesUntilDrain) {
    int deaths = 0;
    auto* obj = new Tracked(&deaths);
    obj->autorelease();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(AutoreleasePool::current().contains(obj));
    AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, RetainedAutoreleasedObjectSurvivesDrain) {
    int deaths = 0;
    auto* obj = new Tracked(&deaths);
    obj->autorelease();
    // The count is now 2; the drain gives back one, which leaves 1 for the release below to end.
    obj->retain();
    AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(obj->referenceCount(), 1u);
    obj->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, WeakReferenceAnswersNullOnceTheObjectGoes) {
    int deaths = 0;
    // Records what its weak reference answers while its destructor runs.
    struct Watcher : Tracked {
        using Tracked::Tracked;
        WeakRef<Watcher>* weak = nullptr;
        bool* seenWhileGoing = nullptr;
        ~Watcher() override { *seenWhileGoing = weak->get() != nullptr; }
    };
    // Starts true so that the check further down fails unless the destructor ran and found the
    // reference already null.
    bool seenWhileGoing = true;
    auto* obj = new Watcher(&deaths);
    WeakRef<Watcher> weak(obj);
    WeakRef<Watcher> copy = weak;
    obj->weak = &weak;
    obj->seenWhileGoing = &seenWhileGoing;
    EXPECT_EQ(weak.get(), obj);
    EXPECT_EQ(obj->referenceCount(), 1u);  // not kept alive
    obj->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(seenWhileGoing);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(copy.get(), nullptr);

    // Deleted without a release (a failed init): the reference hears too.
    auto* direct = new Tracked(&deaths);
    WeakRef<Tracked> directWeak(direct);
    delete direct;
    EXPECT_EQ(directWeak.get(), nullptr);
    EXPECT_EQ(WeakRef<Tracked>(nullptr).get(), nullptr);
}
