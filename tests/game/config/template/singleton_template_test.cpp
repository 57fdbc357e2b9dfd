/*
 * Checks the life of the object behind Singleton: InitInstance and Instance both create it when
 * there is none, but only InitInstance runs init, and only on an object it has just made. Purge
 * gives up the singleton's reference and forgets the pointer, so the next call starts afresh.
 * Tests purge at their end so that no Service outlives them.
 */
#include <gtest/gtest.h>

#include <new>

#include "config/template/singleton_template.h"
#include "engine/base/Ref.h"
#include "support/PlatformCapture.h"

namespace {

struct Counts {
    int constructed = 0;
    int inits = 0;
    int destroyed = 0;
};

// Each test uses its own service type: the instance pointer is per type.
template <int N>
class Service : public engine::Ref {
public:
    // One set of counts per N, never reset, so a number must not be used by two tests.
    static inline Counts counts;
    Service() { ++counts.constructed; }
    ~Service() override { ++counts.destroyed; }
    virtual bool init() {
        ++counts.inits;
        return false;  // the result is not looked at
    }
};

// Allocation always fails, as when memory runs out.
class Unmakeable : public engine::Ref {
public:
    // A null result from the nothrow form makes the new-expression skip the constructor and yield
    // null.
    static void* operator new(std::size_t, const std::nothrow_t&) noexcept { return nullptr; }
    static void operator delete(void*, const std::nothrow_t&) noexcept {}
    // The nothrow delete above hides the global one, and the virtual destructor needs an ordinary
    // delete to be found.
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    virtual bool init() { return true; }
};

}  // namespace

TEST(SingletonTest, InitInstanceCreatesOnceAndInitsOnce) {
    using S = Service<1>;
    S* first = Singleton<S>::InitInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Singleton<S>::InitInstance(), first);
    EXPECT_EQ(Singleton<S>::Instance(), first);
    EXPECT_EQ(S::counts.constructed, 1);
    EXPECT_EQ(S::counts.inits, 1);
    Singleton<S>::Purge();
}

TEST(SingletonTest, InstanceCreatesWithoutInit) {
    using S = Service<2>;
    S* first = Singleton<S>::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Singleton<S>::InitInstance(), first);
    EXPECT_EQ(S::counts.constructed, 1);
    EXPECT_EQ(S::counts.inits, 0);
    Singleton<S>::Purge();
}

TEST(SingletonTest, PurgeDestroysAndNextCallRecreates) {
    using S = Service<3>;
    Singleton<S>::InitInstance();
    Singleton<S>::Purge();
    EXPECT_EQ(S::counts.destroyed, 1);
    Singleton<S>::Purge();  // nothing left to purge
    EXPECT_EQ(S::counts.destroyed, 1);

    ASSERT_NE(Singleton<S>::InitInstance(), nullptr);
    EXPECT_EQ(S::counts.constructed, 2);
    EXPECT_EQ(S::counts.inits, 2);
    Singleton<S>::Purge();
    EXPECT_EQ(S::counts.destroyed, 2);
}

TEST(SingletonTest, PurgeLeavesARetainedInstanceToItsHolder) {
    using S = Service<4>;
    S* held = Singleton<S>::InitInstance();
    held->retain();
    Singleton<S>::Purge();
    EXPECT_EQ(S::counts.destroyed, 0);
    // The held object is still alive, so a newly created one must have another address.
    EXPECT_NE(Singleton<S>::Instance(), held);
    held->release();
    EXPECT_EQ(S::counts.destroyed, 1);
    Singleton<S>::Purge();
}

TEST(SingletonTest, FailedCreationIsFatal) {
    testing_support::PlatformCapture capture;
    EXPECT_EQ(Singleton<Unmakeable>::InitInstance(), nullptr);
    EXPECT_EQ(Singleton<Unmakeable>::Instance(), nullptr);
    // Nothing was stored by the first failure, so the second call tries again and reports again.
    ASSERT_EQ(capture.fatals().size(), 2u);
    EXPECT_NE(capture.fatals()[0].find("m_pInstance !=NULL"), std::string::npos) << capture.fatals()[0];
}
