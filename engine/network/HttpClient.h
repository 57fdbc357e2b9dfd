#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;
class Scheduler;

// A response callback: a member of the target taking the client and the
// response.
using HttpResponseHandler = void (Ref::*)(HttpClient*, HttpResponse*);

template <class T>
HttpResponseHandler httpResponseHandler(void (T::*m)(HttpClient*, HttpResponse*)) {
    return static_cast<HttpResponseHandler>(m);
}

// One request: what to send and whom to answer. Main thread only.
class HttpRequest : public Ref {
public:
    enum class Type { Get, Post };

    static constexpr float kDefaultTimeoutSeconds = 30;

    static HttpRequest* create();  // autoreleased

    Type getRequestType() const { return type_; }
    void setRequestType(Type type) { type_ = type; }
    const std::string& getUrl() const { return url_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    // The body of a POST; a GET sends none.
    const std::string& getRequestData() const { return body_; }
    void setRequestData(std::string body) { body_ = std::move(body); }
    const std::string& getTag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Connecting may take this long.
    float getConnectTimeout() const { return connectTimeout_; }
    void setConnectTimeout(float seconds) { connectTimeout_ = seconds; }
    // Once connected, the transfer may stall (no byte sent or received)
    // this long.
    float getReadTimeout() const { return readTimeout_; }
    void setReadTimeout(float seconds) { readTimeout_ = seconds; }

    // The target is retained with the request, so it lives until the answer
    // has been delivered.
    void setResponseCallback(Ref* target, HttpResponseHandler handler);
    Ref* getTarget() const { return target_.get(); }
    HttpResponseHandler getHandler() const { return handler_; }

private:
    Type type_ = Type::Get;
    std::string url_;
    std::string body_;
    std::string tag_;
    float connectTimeout_ = kDefaultTimeoutSeconds;
    float readTimeout_ = kDefaultTimeoutSeconds;
    RefPtr<Ref> target_;
    HttpResponseHandler handler_ = nullptr;
};

// The answer to one request, made on the main thread when it is delivered.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, bool succeeded, long code, std::string data, std::string error)
        : request_(request),
          succeeded_(succeeded),
          code_(code),
          data_(std::move(data)),
          error_(std::move(error)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    // The exchange completed with a 2xx status.
    bool isSucceed() const { return succeeded_; }
    // The HTTP status; 0 when no answer came.
    long getResponseCode() const { return code_; }
    const std::string& getResponseData() const { return data_; }
    // Why the request did not succeed; empty when it did.
    const std::string& getErrorBuffer() const { return error_; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_;
    long code_;
    std::string data_;
    std::string error_;
};

// Asynchronous HTTP over http and https. One worker thread runs every
// transfer; it sees only copies of the request's plain data and hands back
// plain results, which the client turns into responses and delivers on the
// main thread from a scheduler selector. Main thread only, apart from its
// own worker.
class HttpClient : public Ref {
public:
    // Bodies larger than this fail the request instead of filling memory.
    static constexpr std::size_t kMaxResponseBytes = 8u << 20;

    // The client of the process.
    static HttpClient* getInstance();
    // Stops the process's client; requests still on their way are dropped
    // without an answer.
    static void destroyInstance();

    // Delivers through scheduler, or through the director's when null.
    explicit HttpClient(Scheduler* scheduler = nullptr);
    ~HttpClient() override;

    // Takes a reference to the request until its answer has been delivered;
    // the caller may release its own at once. A request without a URL is
    // answered as failed.
    void send(HttpRequest* request);

    // Requests sent and not yet delivered.
    std::size_t pendingCount() const;

private:
    struct Impl;
    void deliverFinished(float dt);
    Scheduler* scheduler() const;

    Scheduler* scheduler_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
