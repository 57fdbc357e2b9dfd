/*
 * Registers listeners by name with the shared notification center and checks who hears a post and
 * with which object. Delivery happens inside postNotification, so the tests read the recorded
 * objects right after it returns. The center outlives each test, which is why the fixture clears
 * its listeners between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"

using namespace engine;

namespace {

struct Listener : Ref {
    std::vector<Ref*> received;
    Listener* removeOnCall = nullptr;
    void onNote(Ref* obj) {
        received.push_back(obj);
        if (removeOnCall) NotificationCenter::shared().removeAllObservers(removeOnCall);
    }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Both listeners are members of the fixture and die with it, so their registrations must leave
    // the center first.
    void TearDown() override {
        NotificationCenter::shared().removeAllObservers(&a);
        NotificationCenter::shared().removeAllObservers(&b);
    }
    Listener a, b;
};

}  // namespace

TEST_F(NotificationCenterTest, DeliversSynchronouslyByName) {
    auto& nc = NotificationCenter::shared();
    nc.addObserver(&a, objectHandler(&Listener::onNote), "one");
    nc.addObserver(&b, objectHandler(&Listener::onNote), "two");
    Integer payload(3);
    nc.postNotification("one", &payload);
    ASSERT_EQ(a.received.size(), 1u);
    EXPECT_EQ(a.received[0], &payload);
    EXPECT_TRUE(b.received.empty());
    nc.postNotification("two");
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0], nullptr);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalled) {
    auto& nc = NotificationCenter::shared();
    // Each listener removes the other, so the outcome holds whichever is called first: one call in
    // total and one observer left.
    a.removeOnCall = &b;
    b.removeOnCall = &a;
    nc.addObserver(&a, objectHandler(&Listener::onNote), "n");
    nc.addObserver(&b, objectHandler(&Listener::onNote), "n");
    nc.postNotification("n");
    EXPECT_EQ(a.received.size() + b.received.size(), 1u);
    EXPECT_EQ(nc.observerCount(), 1u);  // the first one removed only the other
}

TEST_F(NotificationCenterTest, AddingTwiceRegistersOnce) {
    auto& nc = NotificationCenter::shared();
    nc.addObserver(&a, objectHandler(&Listener::onNote), "n");
    nc.addObserver(&a, objectHandler(&Listener::onNote), "n");
    nc.postNotification("n");
    EXPECT_EQ(a.received.size(), 1u);
    // The count stays 1 after this, so one removal undoes both adds.
    nc.removeObserver(&a, "n");
    nc.postNotification("n");
    EXPECT_EQ(a.received.size(), 1u);
}
