/*
 * Runs the login client against a local HTTP server and checks which answers reach the callback,
 * what is logged and what request goes out. A typical test starts a server, and LogInAgainst
 * points the client at it, sends the login and updates the scheduler until no request is pending.
 * The callback stores its arguments in g_record, which SetUp clears. Host, login object and HTTP
 * client are shared by the whole process, so TearDown restores the first and destroys the other
 * two.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "backbone/pelu_login/PeluLogin.h"
#include "backbone/pelu_login/Sign.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/scheduler/Scheduler.h"
#include "support/LocalHttpServer.h"
#include "support/PlatformCapture.h"

using testing_support::LocalHttpServer;

namespace {

struct CallbackRecord {
    int calls = 0;
    engine::Ref* user_data = nullptr;
    std::vector<std::string> ids;
};
// The callback is a plain function without access to the fixture, so its results go through this
// global.
CallbackRecord g_record;

void RecordLogin(engine::Ref* user_data, engine::Array* ids) {
    ++g_record.calls;
    g_record.user_data = user_data;
    // ids holds the latest call alone, while calls keeps adding up until SetUp resets the record.
    g_record.ids.clear();
    for (engine::Ref* id : *ids) {
        auto* text = engine::as<engine::String>(id);
        // A non-text id leaves a "?" behind, so it keeps its place and the comparison fails
        // visibly.
        g_record.ids.push_back(text ? text->str() : "?");
    }
}

// A gateway answer: the member text around the signature, signed with the
// build's constant.
std::string SignedAnswer(const std::string& members) {
    // members goes in behind the signature, so it must be empty or start with a comma; the final
    // brace is added here. The placeholder has to be in the text before signing, because the
    // signature takes its place.
    return Sign::signWith("{\"sign\":\"" + std::string(Sign::kPlaceholder) + "\"" + members + "}",
                          Sign::signingKey());
}

LocalHttpServer::Reply Answer(std::string body) {
    return LocalHttpServer::Reply{200, std::move(body)};
}

class PeluLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_record = CallbackRecord();
        saved_host_ = PeluLogin::gatewayHost();
        // adopt takes over the reference that new created instead of adding one, so the fixture
        // accounts for exactly one. The last test relies on that count.
        user_data_ = engine::RefPtr<engine::Ref>::adopt(new engine::String("user data"));
        PeluLogin::getInstance()->setLoginResponseCallback(user_data_.get(), &RecordLogin);
    }
    void TearDown() override {
        // The client that delivers answers goes first, before the login object and the scheduler
        // they would be delivered through.
        engine::HttpClient::destroyInstance();
        PeluLogin::destroyInstance();
        PeluLogin::setGatewayHost(saved_host_);
        engine::Director::shared().reset();
        engine::AutoreleasePool::drainMain();
    }

    // Sends a login to server and runs frames until its answer is handled.
    void LogInAgainst(const LocalHttpServer& server, const peluRequestData& record = {}) {
        // The host must be set before the request is sent, because the server's address is not
        // known until it has started.
        PeluLogin::setGatewayHost(server.hostAndPort());
        PeluLogin::sendLoginRequest(record, "ko_kr", "velto");
        engine::HttpClient* client = engine::HttpClient::getInstance();
        // Ten seconds leave room for the client's own three-second timeout, so a stalled server
        // ends in a handled failure and not in this deadline.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            // No main loop runs in a test, so the frames that let answers be handled are driven by
            // hand.
            engine::Director::shared().getScheduler()->update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(client->pendingCount(), 0u) << "no answer in time";
        // The id array a test looks at afterwards survives this drain because the login object
        // holds it.
        engine::AutoreleasePool::drainMain();
    }

    testing_support::PlatformCapture capture_;
    engine::RefPtr<engine::Ref> user_data_;
    std::string saved_host_;
};

TEST_F(PeluLoginTest, SignedAnswerHandsItsPlayAppIdsToTheCallback) {
    const std::string answer = SignedAnswer(",\"data\":{\"play_app_ids\":[\"velto\",\"other_game\"]}");
    // The handler refers to answer without copying it, so answer must be declared before the
    // server and outlive it.
    LocalHttpServer server([&](const LocalHttpServer::Request&) { return Answer(answer); });
    ASSERT_TRUE(server.started());
    peluRequestData record;
    record.du_id = "uuid-1";
    record.app_id = "velto";
    record.platform = "android";
    record.fb_id = "fb-7";
    LogInAgainst(server, record);

    EXPECT_EQ(g_record.calls, 1);
    EXPECT_EQ(g_record.user_data, user_data_.get());
    EXPECT_EQ(g_record.ids, (std::vector<std::string>{"velto", "other_game"}));
    ASSERT_NE(PeluLogin::getInstance()->getLoginPlayAppIds(), nullptr);
    EXPECT_EQ(PeluLogin::getInstance()->getLoginPlayAppIds()->count(), 2u);
    EXPECT_TRUE(capture_.logged("Login Server Call completed"));
    // The answer's size is logged, never its text.
    EXPECT_TRUE(capture_.logged("response : " + std::to_string(answer.size()) + " bytes"));
    EXPECT_FALSE(capture_.logged("other_game"));

    // The request: the signed envelope of all thirteen texts, posted to the
    // gateway's path.
    const std::vector<LocalHttpServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const LocalHttpServer::Request& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/gateway/login");
    EXPECT_TRUE(Sign::check(request.body));
    // The nine fields the test left unset are still sent, as empty texts in a fixed order.
    const std::string data =
        "{\"du_id\":\"uuid-1\",\"app_id\":\"velto\",\"platform\":\"android\",\"push_token\":\"\",\"fb_id\":"
        "\"fb-7\","
        "\"device_id\":\"\",\"os_ver\":\"\",\"device_info\":\"\",\"lang\":\"\",\"email\":\"\",\"bday\":\"\","
        "\"gender\":\"\",\"name\":\"\"}";
    // The search text stops at the timestamp's name, since its value changes from run to run.
    EXPECT_NE(request.body.find(",\"locale\":\"ko_kr\",\"timestamp\":"), std::string::npos) << request.body;
    // The outer session_id repeats the record's fb_id, and game_id is the last argument of
    // sendLoginRequest. The outer platform is "ios" even though the record says "android".
    EXPECT_NE(request.body.find(",\"data\":" + data +
                                ",\"session_id\":\"fb-7\",\"game_id\":\"velto\","
                                "\"platform\":\"ios\"}"),
              std::string::npos)
        << request.body;
}

TEST_F(PeluLoginTest, RefusedAnswersReachNoCallback) {
    const std::string good_ids = ",\"data\":{\"play_app_ids\":[\"a\"]}";
    std::string wrong_signature = SignedAnswer(good_ids);
    std::size_t digit = wrong_signature.find("@@@") + 3;
    // The three marks come before the signature, so this is its first digit. A '0' becomes '1' and
    // anything else becomes '0', which guarantees a change.
    wrong_signature[digit] = wrong_signature[digit] == '0' ? '1' : '0';
    std::string upper_case = SignedAnswer(good_ids);
    for (std::size_t i = upper_case.find("@@@") + 3, n = 0; n < 32; ++i, ++n)
        if (upper_case[i] >= 'a' && upper_case[i] <= 'f')
            upper_case[i] = static_cast<char>(upper_case[i] - 32);

    struct Case {
        const char* name;
        std::string body;
        const char* log;
    };
    // The first three bodies fail at the signature. The others carry a valid one and are refused
    // further on, for not parsing or for having the wrong shape.
    const Case cases[] = {
        {"wrong signature", wrong_signature, "sign Check : false\n"},
        {"upper-case signature", upper_case, "sign Check : false\n"},
        {"unsigned", "{\"data\":{\"play_app_ids\":[\"a\"]}}", "sign Check : false\n"},
        {"not JSON",
         Sign::signWith(std::string("@@@") + std::string(32, '0') + "@@@ not json", Sign::signingKey()),
         "Server response Data is invalid."},
        {"an array", Sign::signWith("[\"" + std::string(Sign::kPlaceholder) + "\"]", Sign::signingKey()),
         "Server response Data is invalid."},
        {"no data", SignedAnswer(""), "Server response Data is invalid."},
        {"data not a dictionary", SignedAnswer(",\"data\":[[\"a\"]]"), "Server response Data is invalid."},
        {"ids not an array", SignedAnswer(",\"data\":{\"play_app_ids\":\"a\"}"),
         "Server response Data is invalid."},
        {"ids missing", SignedAnswer(",\"data\":{\"ids\":[\"a\"]}"), "Server response Data is invalid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, log lines of the previous case would satisfy the checks below.
        capture_.clear();
        LocalHttpServer server([&](const LocalHttpServer::Request&) { return Answer(c.body); });
        ASSERT_TRUE(server.started());
        LogInAgainst(server);
        // g_record is not reset between cases, so zero here covers the earlier ones as well.
        EXPECT_EQ(g_record.calls, 0);
        EXPECT_EQ(PeluLogin::getInstance()->getLoginPlayAppIds(), nullptr);
        EXPECT_TRUE(capture_.logged("Login Server Call completed"));
        EXPECT_TRUE(capture_.logged(c.log));
        // A failed signature also ends in this line, after its own "sign Check" line.
        EXPECT_TRUE(capture_.logged("Server response Data is invalid."));
    }
}

TEST_F(PeluLoginTest, StalledGatewayTimesOutAfterThreeSeconds) {
    LocalHttpServer server([](const LocalHttpServer::Request&) {
        LocalHttpServer::Reply reply;
        reply.hang = true;
        return reply;
    });
    ASSERT_TRUE(server.started());
    auto start = std::chrono::steady_clock::now();
    LogInAgainst(server);
    auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound leaves 100 ms of tolerance under three seconds. The upper one stays below
    // the ten-second deadline of LogInAgainst, so giving up there would not pass as a timeout.
    EXPECT_GE(waited, std::chrono::milliseconds(2900));
    EXPECT_LT(waited, std::chrono::seconds(7));
    EXPECT_EQ(g_record.calls, 0);
    EXPECT_TRUE(capture_.logged("Response is not Success"));
    EXPECT_TRUE(capture_.logged("Error buffer: Read timed out"));
}

TEST_F(PeluLoginTest, AnswerAfterDestroyInstanceReachesNoCallback) {
    const std::string answer = SignedAnswer(",\"data\":{\"play_app_ids\":[\"a\"]}");
    LocalHttpServer server([&](const LocalHttpServer::Request&) { return Answer(answer); });
    ASSERT_TRUE(server.started());
    PeluLogin::setGatewayHost(server.hostAndPort());
    PeluLogin::sendLoginRequest(peluRequestData(), "ko_kr", "velto");
    // The login object goes while its request is still pending, before a single frame has run.
    // LogInAgainst offers no place for this step, so the test repeats its loop below.
    PeluLogin::destroyInstance();
    EXPECT_TRUE(capture_.logged("Destroy!!\n"));
    engine::HttpClient* client = engine::HttpClient::getInstance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        engine::Director::shared().getScheduler()->update(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(client->pendingCount(), 0u);
    // The answer still arrives and is accepted; what is gone is the callback it would have been
    // handed to.
    EXPECT_TRUE(capture_.logged("Login answer accepted"));
    EXPECT_EQ(g_record.calls, 0);
    // The user data went with the client's registration.
    EXPECT_EQ(user_data_->referenceCount(), 1u);
}

}  // namespace
