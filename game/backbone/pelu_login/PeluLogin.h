#pragma once

#include <string>

#include "backbone/pelu_login/peluRequestData.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/network/HttpClient.h"

// Called with the registered user data and the answer's "play_app_ids".
using LoginResponseCallback = void (*)(engine::Ref* user_data, engine::Array* play_app_ids);

// The client of the login gateway: posts the signed device record to
// "/gateway/login", checks the answer's signature and shape, keeps its list
// "play_app_ids" and hands it to the registered callback. Main thread only.
class PeluLogin : public engine::Ref {
public:
    static constexpr const char* kLoginPath = "/gateway/login";
    static constexpr const char* kRequestTag = "Login Server Call";
    static constexpr float kTimeoutSeconds = 3;

    // The process's client, made on first call.
    static PeluLogin* getInstance();
    // Lets go of the client; an answer still on its way then reaches no
    // callback.
    static void destroyInstance();

    ~PeluLogin() override;

    // Keeps user_data retained (the previous one released) and the callback.
    void setLoginResponseCallback(engine::Ref* user_data, LoginResponseCallback callback);

    // Posts the record, signed, with the locale and the game id; the answer
    // comes to onLoginRequestCompleted on the main thread.
    static void sendLoginRequest(const peluRequestData& data, const char* locale, const char* game_id);

    void onLoginRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    engine::Array* getLoginPlayAppIds() const { return play_app_ids_.get(); }
    void setLoginPlayAppIds(engine::Array* ids) { play_app_ids_ = ids; }

    // The gateway's host (and port): the build's setting until changed.
    static const std::string& gatewayHost();
    static void setGatewayHost(std::string host);

private:
    engine::Ref* user_data_ = nullptr;
    LoginResponseCallback callback_ = nullptr;
    engine::RefPtr<engine::Array> play_app_ids_;
};
