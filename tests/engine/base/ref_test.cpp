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
    obj->retain();
    AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(obj->referenceCount(), 1u);
    obj->release();
    EXPECT_EQ(deaths, 1);
}
