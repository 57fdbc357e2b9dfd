/*
 * Checks that calls for messenger links, vibration, web addresses and the store review reach the
 * installed ActivityBridge with the right method and texts. The base fixture installs a desktop
 * bridge whose spawn function stores the command line instead of starting a process. A test can so
 * compare two records: the calls the bridge received and the programs it would have run. The
 * second fixture adds a model built from a line of JSON, from which ReviewApp gets the store
 * address.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/network_controller.h"
#include "engine/base/Dictionary.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "support/PlatformCapture.h"
#include "utils/activity_bridge/activity_bridge.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"
#include "utils/kakao_link.h"
#include "utils/velto_android_interface.h"

namespace {

// Puts a recording desktop bridge in place for the test.
class ActivityCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Returning true reports a successful start to the bridge. The lambda writes to this
        // fixture's spawned_, so the bridge must be out of use before the fixture goes.
        auto bridge = std::make_unique<DesktopActivityBridge>([this](const std::vector<std::string>& argv) {
            spawned_.push_back(argv);
            return true;
        });
        // The raw pointer is taken before the move hands the bridge over; bridge_ is good only
        // while this bridge stays installed.
        bridge_ = bridge.get();
        ActivityBridge::Install(std::move(bridge));
    }
    void TearDown() override { ActivityBridge::Install(nullptr); }

    DesktopActivityBridge* bridge_ = nullptr;
    std::vector<std::vector<std::string>> spawned_;
};

}  // namespace

TEST_F(ActivityCallsTest, DesktopBridgeIsTheDefaultAndSaysTheMessengerIsMissing) {
    // Installing null brings the default bridge back, so bridge_ must not be used after this.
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

    // The two canOpen queries are recorded as calls too, at 0 and 1, so the sends stand at 2 and
    // 3.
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
    // The refused ftp address still counts as the third call, while spawned_ holds just the https
    // one.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "vibrate");
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{"https://example.com/review"}));
    EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.com/review"}}));
}

namespace {

// A model holding only the static data's "general" category.
class ReviewAppTest : public ActivityCallsTest {
protected:
    void UseGeneral(const char* general_json) {
        model_ = engine::RefPtr<ModelManager>::adopt(new ModelManager);
        engine::Dictionary* data = engine::Dictionary::create();
        data->setObject(JsonParser::parseToDictionary(general_json), "general");
        model_->set_system_data_dic(data);
        // This passes a bare pointer, so model_ has to hold the model for as long as the access
        // uses it.
        GameDataAccess::set_model(model_.get());
    }
    // The access lets go of the model before model_ releases it. The pool is then drained of what
    // create() left there, and the bridge goes last.
    void TearDown() override {
        GameDataAccess::Reset();
        model_.reset();
        engine::AutoreleasePool::drainMain();
        ActivityCallsTest::TearDown();
    }

    engine::RefPtr<ModelManager> model_;
};

}  // namespace

TEST_F(ReviewAppTest, OpensTheStoreAddressAndSaysWhetherItWasHandedOver) {
    UseGeneral(R"({"gplay_url":{"value":"https://play.example/store/apps?id=com.pelumora.velto"}})");
    EXPECT_TRUE(NetworkController::SharedController()->ReviewApp());
    EXPECT_EQ(spawned_, (std::vector<std::vector<std::string>>{
                            {"xdg-open", "https://play.example/store/apps?id=com.pelumora.velto"}}));

    // The desktop cannot open a store link of the phone: no review counts.
    UseGeneral(R"({"gplay_url":{"value":"market://details?id=com.pelumora.velto"}})");
    EXPECT_FALSE(NetworkController::SharedController()->ReviewApp());
    // Both addresses reached the bridge, one per ReviewApp call; the false above is the bridge's
    // answer, not a skipped call.
    EXPECT_EQ(bridge_->calls().size(), 2u);
}

TEST_F(ReviewAppTest, WithoutAUsableSettingNothingReachesTheActivity) {
    testing_support::PlatformCapture capture;
    EXPECT_FALSE(NetworkController::SharedController()->ReviewApp());  // no model at all
    // The four settings in turn: no gplay_url entry, an entry without a value, a value that is a
    // number, and an entry that is text instead of a dictionary.
    for (const char* general : {R"({"initial_coin":{"value":10}})", R"({"gplay_url":{}})",
                                R"({"gplay_url":{"value":3}})", R"({"gplay_url":"https://x.example/"})"}) {
        SCOPED_TRACE(general);
        UseGeneral(general);
        EXPECT_FALSE(NetworkController::SharedController()->ReviewApp());
    }
    EXPECT_TRUE(bridge_->calls().empty());
    EXPECT_TRUE(spawned_.empty());
}
