#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

// The store link, addresses for the activity, and plain GET requests.
class NetworkController : public engine::Ref {
public:
    static constexpr float kRequestTimeoutSeconds = 3;

    // The process-wide instance, made and initialised on first use.
    static NetworkController* SharedController();

    bool init() { return true; }

    // Opens the "gplay_url" setting of the static data's "general" category.
    // True only when the store page was handed over, so a review is counted
    // only when the store really opened.
    bool ReviewApp();
    // True when the address was handed over to be opened.
    bool OpenUrl(const std::string& url);

    // An asynchronous GET; callback gets the answer on the main thread.
    void SendGetRequestToUrl(const char* url, engine::Ref* target, engine::HttpResponseHandler callback,
                             const char* tag);
};
