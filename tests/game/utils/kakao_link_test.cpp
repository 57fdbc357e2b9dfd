#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/network_controller.h"
#include "utils/activity_bridge/activity_bridge.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"
#include "utils/kakao_link.h"
#include "utils/velto_android_interface.h"

namespace {

// Puts a recording desktop bridge in place for the test.
class ActivityCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto bridge = std::make_unique<DesktopActivityBridge>([this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return true;
        });
        bridge_ = bridge.get();
        ActivityBridge::Install(std::move(bridge));
    }
    void TearDown() override { ActivityBridge::Install(nullptr); }

    DesktopActivityBridge* bridge_ = nullptr;
    std::vector<std::vector<std::string>> spawned_;
};

}  // namespace

TEST_F(ActivityCallsTest, DesktopBridgeIsTheDefaultAndSaysTheMessengerIsMissing) {
    ActivityBridge::Install(nullptr);
    EXPECT_NE(dynamic_cast<DesktopActivityBridge*>(&ActivityBridge::Current()), nullptr);
    EXPECT_FALSE(KakaoLink::canOpenKakaoLink());
    EXPECT_FALSE(KakaoLink::canOpenStoryLink());
}

TEST_F(ActivityCallsTest, MessengerCallsGoOutWithTheirTextsInOrder) {
    bridge_->set_kakao_talk_installed(true);
    EXPECT_TRUE(KakaoLink::canOpenKakaoLink());
    EXPECT_FALSE(KakaoLink::canOpenStoryLink());
    KakaoLink::sendKakaoUrlLink(".", "share_desc text", "share_title text");
    KakaoLink::openStoryLinkWithPost("post", "http://l.example/1", "title", "desc");

    std::vector<DesktopActivityBridge::Call> calls = bridge_->calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].method, "sendUrlLink");
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{".", "share_desc text", "share_title text"}));
    EXPECT_EQ(calls[3].method, "openStoryLinkWithPost");
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{"post", "http://l.example/1", "title", "desc"}));
}

TEST_F(ActivityCallsTest, VibrationAndAddressesGoThroughTheSharedInterfaces) {
    VeltoAndroidInterface* shared = VeltoAndroidInterface::SharedObject();
    EXPECT_EQ(shared, VeltoAndroidInterface::SharedObject());
    shared->Vibrate();
    EXPECT_TRUE(NetworkController::SharedController()->OpenUrl("https://example.com/review"));
    EXPECT_FALSE(NetworkController::SharedController()->OpenUrl("ftp://example.com/"));

    std::vector<DesktopActivityBridge::Call> calls = bridge_->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "vibrate");
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"https://example.com/review"}));
    EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/review"}}));
}
