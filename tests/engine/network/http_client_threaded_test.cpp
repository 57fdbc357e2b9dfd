/*
 * Drives HttpClient against a local HTTP server and checks what reaches the target of a response
 * callback. Requests go out through the fixture's send, and answers are handed over during
 * scheduler updates, so a test that waits for one alternates updates with short sleeps in
 * pumpUntil. Receiver copies the response into plain values that the test reads afterwards.
 * Reference counts carry the lifetime checks: a request holds its target until it is answered or
 * dropped, and a flag set by the receiver's destructor shows when the last holder let go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"
#include "engine/scheduler/Scheduler.h"
#include "support/LocalHttpServer.h"

using namespace engine;
using testing_support::LocalHttpServer;

namespace {

// Records each answer with the thread it came on; flags its own end.
struct Receiver : Ref {
    struct Answer {
        bool succeeded;
        long code;
        std::string data;
        std::string error;
        std::string tag;
        std::thread::id thread;
    };
    std::vector<Answer> answers;
    // Points at a flag owned by the test, which must outlive the receiver because the destructor
    // writes through it. Null means that nobody is watching.
    bool* destroyed = nullptr;

    ~Receiver() override {
        if (destroyed) *destroyed = true;
    }
    void onResponse(HttpClient*, HttpResponse* response) {
        // The values are copied, so they stay readable whatever becomes of the response and its
        // request. The list has no lock: reading it from the test thread relies on delivery
        // happening on that thread, which the recorded id lets a test check.
        answers.push_back(Answer{response->isSucceed(), response->getResponseCode(),
                                 response->getResponseData(), response->getErrorBuffer(),
                                 response->getHttpRequest()->getTag(), std::this_thread::get_id()});
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { client_ = RefPtr<HttpClient>::adopt(new HttpClient(&scheduler_)); }
    void TearDown() override {
        client_.reset();
        AutoreleasePool::drainMain();
    }

    // Sends a request and lets go of both references, as callers do.
    void send(Receiver* receiver, const std::string& url, HttpRequest::Type type = HttpRequest::Type::Get,
              const std::string& body = {}, float read_timeout = 5) {
        auto* request = new HttpRequest();
        request->setUrl(url);
        request->setRequestType(type);
        request->setRequestData(body);
        request->setTag("probe");
        request->setConnectTimeout(5);
        request->setReadTimeout(read_timeout);
        request->setResponseCallback(receiver, httpResponseHandler(&Receiver::onResponse));
        client_->send(request);
        // Gives back the reference that came with new. The request must not be touched after this,
        // since the client's side decides how long it lives.
        request->release();
    }

    // Ticks the scheduler until receiver holds count answers, or 10 s pass.
    bool pumpUntil(const Receiver& receiver, std::size_t count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (receiver.answers.size() < count && std::chrono::steady_clock::now() < deadline) {
            // The scheduler is told that 1/60 s passes per round whatever the real pace; the sleep
            // leaves time for the network and the server.
            scheduler_.update(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Compared again after the loop, so an answer that came with the last update counts even
        // if the deadline has passed.
        return receiver.answers.size() >= count;
    }

    // Declared ahead of client_ so that it is destroyed after it: the client is built with this
    // scheduler's address.
    Scheduler scheduler_;
    RefPtr<HttpClient> client_;
};

TEST_F(HttpClientTest, GetAnswerIsDeliveredOnTheSchedulingThreadAndKeepsItsTargetAliveUntilThen) {
    LocalHttpServer server([](const LocalHttpServer::Request&) {
        return LocalHttpServer::Reply{200, "hello"};
    });
    ASSERT_TRUE(server.started());
    bool destroyed = false;
    auto* receiver = new Receiver();
    receiver->destroyed = &destroyed;
    send(receiver, server.url("/ping?x=1"));
    // The request holds the only other reference now.
    RefPtr<Receiver> watch(receiver);
    // Leaves two holders, the request and watch. Through watch the test can go on reading the
    // receiver after the request has dropped it.
    receiver->release();

    // Nothing arrives without the scheduler, however long the answer waits.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The server has the request by now; the extra 100 ms makes it likely that an empty list means
    // an answer held back, not one still under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(receiver->answers.empty());
    EXPECT_EQ(client_->pendingCount(), 1u);

    ASSERT_TRUE(pumpUntil(*receiver, 1));
    const Receiver::Answer& answer = receiver->answers[0];
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.data, "hello");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.tag, "probe");
    EXPECT_EQ(answer.thread, std::this_thread::get_id());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/ping?x=1");

    EXPECT_EQ(client_->pendingCount(), 0u);
    // With the request finished, watch is the last holder, so this must run the destructor; a
    // reference kept by the client would leave destroyed false. answer refers into the receiver
    // and is invalid from here on.
    watch.reset();
    EXPECT_TRUE(destroyed);
}

TEST_F(HttpClientTest, PostSendsTheBodyAsItIs) {
    // Echoes the body, so the test can compare both what the server received and what came back.
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        return LocalHttpServer::Reply{200, r.body};
    });
    ASSERT_TRUE(server.started());
    RefPtr<Receiver> receiver = RefPtr<Receiver>::adopt(new Receiver());
    // Quotes, spaces, & and = would change under form encoding, and the last three bytes lie
    // outside ASCII. All must arrive untouched.
    const std::string body = "{\"a\":\"b c\",\"n\":1}&x=\xEC\x95\x88";
    send(receiver.get(), server.url("/gateway/login"), HttpRequest::Type::Post, body);
    ASSERT_TRUE(pumpUntil(*receiver, 1));
    EXPECT_TRUE(receiver->answers[0].succeeded);
    EXPECT_EQ(receiver->answers[0].data, body);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].body, body);
}

TEST_F(HttpClientTest, FailuresAreAnsweredWithTheirReason) {
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        if (r.path == "/missing") return LocalHttpServer::Reply{404, "nope"};
        // One byte over the limit is the smallest body that has to be refused.
        return LocalHttpServer::Reply{200, std::string(HttpClient::kMaxResponseBytes + 1, 'x')};
    });
    ASSERT_TRUE(server.started());
    struct Case {
        std::string url;
        long code;
        const char* error;  // a piece of the error text
        const char* data;
    };
    const Case cases[] = {
        {server.url("/missing"), 404, "HTTP status 404", "nope"},
        {server.url("/large"), 200, "Response larger than", ""},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", 0, "", ""},
        // Only http and https are spoken.
        {"file:///etc/hostname", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        RefPtr<Receiver> receiver = RefPtr<Receiver>::adopt(new Receiver());
        send(receiver.get(), c.url);
        ASSERT_TRUE(pumpUntil(*receiver, 1));
        const Receiver::Answer& answer = receiver->answers[0];
        // Success is separate from the status code: the oversized answer has code 200 and still
        // counts as failed.
        EXPECT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_FALSE(answer.error.empty());
        EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
        // Compared inside EXPECT_TRUE so that a mismatch prints only the size, not a body that may
        // be as large as the limit.
        EXPECT_TRUE(answer.data == c.data) << answer.data.size() << " bytes";
    }
}

TEST_F(HttpClientTest, StalledAnswerTimesOutWithoutHoldingUpOtherRequests) {
    LocalHttpServer server([](const LocalHttpServer::Request& r) {
        LocalHttpServer::Reply reply{200, "quick"};
        reply.hang = r.path == "/stall";
        return reply;
    });
    ASSERT_TRUE(server.started());
    RefPtr<Receiver> stalled = RefPtr<Receiver>::adopt(new Receiver());
    RefPtr<Receiver> quick = RefPtr<Receiver>::adopt(new Receiver());
    auto start = std::chrono::steady_clock::now();
    // Measured from start, this 0.5 s read timeout has to take at least 450 ms, which leaves 50 ms
    // for timer slack, and less than 4 s, which sets it apart from the 5 s that send uses by
    // default.
    send(stalled.get(), server.url("/stall"), HttpRequest::Type::Get, {}, 0.5f);
    send(quick.get(), server.url("/quick"));
    ASSERT_TRUE(pumpUntil(*quick, 1));
    EXPECT_TRUE(quick->answers[0].succeeded);
    // Had the requests been served one after the other, the stalled one, sent first, would have
    // been answered by now.
    EXPECT_TRUE(stalled->answers.empty());

    ASSERT_TRUE(pumpUntil(*stalled, 1));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(stalled->answers[0].succeeded);
    EXPECT_NE(stalled->answers[0].error.find("timed out"), std::string::npos) << stalled->answers[0].error;
    EXPECT_GE(waited, std::chrono::milliseconds(450));
    EXPECT_LT(waited, std::chrono::seconds(4));
}

TEST_F(HttpClientTest, StoppedClientDropsItsRequestsWithoutAnswering) {
    LocalHttpServer server([](const LocalHttpServer::Request&) {
        LocalHttpServer::Reply reply;
        reply.hang = true;
        return reply;
    });
    ASSERT_TRUE(server.started());
    bool destroyed = false;
    auto* receiver = new Receiver();
    receiver->destroyed = &destroyed;
    send(receiver, server.url("/stall"));
    receiver->release();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.requests().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The request alone holds the receiver here. That it still exists lets the later check prove
    // that stopping the client freed it.
    ASSERT_FALSE(destroyed);

    auto start = std::chrono::steady_clock::now();
    client_.reset();
    // The read timeout is 5 s, so finishing within 2 s means that the transfer is broken off, not
    // waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(destroyed);
    // Gives any callback left in the scheduler a chance to run now that client and receiver are
    // gone; one that still used them could crash here.
    for (int i = 0; i < 3; ++i) scheduler_.update(1.0f / 60);
}

}  // namespace
