#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/velto_notificator.h"

namespace {

class VeltoNotificatorTest : public ::testing::Test {
protected:
    void TearDown() override { VeltoNotificator::PurgeNotificator(); }

    static std::vector<std::string> Queue() {
        std::vector<std::string> titles;
        for (engine::Ref* element : *VeltoNotificator::SharedNotificator()->cached_notifications())
            titles.push_back(engine::as<VeltoNotificatorData>(element)->title());
        return titles;
    }
    static std::string Current() {
        VeltoNotificatorData* data = VeltoNotificator::SharedNotificator()->current_notification();
        return data ? data->title() : "";
    }
};

TEST_F(VeltoNotificatorTest, AppendedBannersWaitTheirTurn) {
    VeltoNotificator* banner = VeltoNotificator::SharedNotificator();
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateIdle);
    EXPECT_FLOAT_EQ(banner->showing_time(), 4.0f);
    for (const char* title : {"a", "b", "c"}) banner->AddNotification(title, "m", nullptr, -1, true, true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateShowing);
    EXPECT_EQ(banner->current_notification()->image(), "NONE");
    banner->HideNotification();
    EXPECT_EQ(Current(), "b");
    banner->HideNotification();
    banner->HideNotification();
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(banner->state(), VeltoNotificator::kStateIdle);
}

TEST_F(VeltoNotificatorTest, BannerNotAppendedTakesTheScreenAtOnce) {
    VeltoNotificator* banner = VeltoNotificator::SharedNotificator();
    banner->AddNotification("a", "m", "a.png", -1, true, true);
    banner->AddNotification("b", "m", "b.png", -1, true, true);
    banner->AddNotification("urgent", "m", "u.png", -1, true, false);
    EXPECT_EQ(Queue(), (std::vector<std::string>{"urgent", "b"}));
    EXPECT_EQ(Current(), "urgent");
}

}  // namespace
