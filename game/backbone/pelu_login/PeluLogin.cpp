/*
 * Sends a login request to the gateway and handles its answer, through one shared client object.
 * The device record is written as JSON, packed by Sign and posted; the answer comes back to
 * onLoginRequestCompleted, which checks the signature, then the shape, before it stores the id
 * list and calls the callback. A failure on either leg is only logged, without calling the
 * callback, so a caller waiting for it hears nothing. The callback must be registered before the
 * answer arrives.
 */
#include "backbone/pelu_login/PeluLogin.h"

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "backbone/pelu_login/Sign.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"

#ifndef PELU_LOGIN_HOST
#error "PELU_LOGIN_HOST is a build setting (game/CMakeLists.txt)"
#endif

namespace {

PeluLogin* g_instance = nullptr;

// A function-local static is built on first use, so the host can be read or set from other static
// initialisers too.
std::string& host() {
    static std::string value = PELU_LOGIN_HOST;
    return value;
}

// The record's texts under their names, in record order, as compact JSON.
std::string recordJson(const peluRequestData& data) {
    const std::pair<const char*, const std::string*> fields[] = {
        {"du_id", &data.du_id},       {"app_id", &data.app_id},
        {"platform", &data.platform}, {"push_token", &data.push_token},
        {"fb_id", &data.fb_id},       {"device_id", &data.device_id},
        {"os_ver", &data.os_ver},     {"device_info", &data.device_info},
        {"lang", &data.lang},         {"email", &data.email},
        {"bday", &data.bday},         {"gender", &data.gender},
        {"name", &data.name},
    };
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& field : fields)
        dictionary->setObject(engine::String::create(*field.second), field.first);
    return JsonParser::writeFromObject(dictionary);
}

}  // namespace

PeluLogin* PeluLogin::getInstance() {
    // The reference from new belongs to g_instance; destroyInstance gives it back.
    if (!g_instance) g_instance = new PeluLogin();
    return g_instance;
}

void PeluLogin::destroyInstance() {
    PeluLogin* instance = g_instance;
    if (!instance) return;
    engine::log("Destroy!!\n");
    // Cleared before anything is released, so a getInstance call made during the teardown gets a
    // new client, not the one going away.
    g_instance = nullptr;
    // A request on its way keeps the client alive until its answer; that
    // answer must not reach a callback that was given up with the client.
    instance->setLoginResponseCallback(nullptr, nullptr);
    instance->release();
}

PeluLogin::~PeluLogin() {
    if (user_data_) user_data_->release();
}

void PeluLogin::setLoginResponseCallback(engine::Ref* user_data, LoginResponseCallback callback) {
    // Retain comes before release: if the same object is registered again and this client holds
    // its last reference, the other order would destroy it.
    if (user_data) user_data->retain();
    if (user_data_) user_data_->release();
    user_data_ = user_data;
    callback_ = callback;
}

const std::string& PeluLogin::gatewayHost() {
    return host();
}

void PeluLogin::setGatewayHost(std::string value) {
    host() = std::move(value);
}

void PeluLogin::sendLoginRequest(const peluRequestData& data, const char* locale, const char* game_id) {
    std::string json = recordJson(data);
    if (json.empty()) {
        engine::log("Login request data could not be written");
        return;
    }
    // Null pointers become empty texts here, since a std::string must not be built from null.
    std::string envelope = Sign::pack(json, data.fb_id, locale ? locale : "", game_id ? game_id : "");

    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::Post);
    request->setUrl("http://" + gatewayHost() + kLoginPath);
    request->setRequestData(std::move(envelope));
    request->setTag(kRequestTag);
    request->setConnectTimeout(kTimeoutSeconds);
    request->setReadTimeout(kTimeoutSeconds);
    // getInstance makes the client if there is none yet, so a request can be sent before anyone
    // else has asked for it.
    request->setResponseCallback(getInstance(),
                                 engine::httpResponseHandler(&PeluLogin::onLoginRequestCompleted));
    engine::HttpClient::getInstance()->send(request);
    request->release();
}

void PeluLogin::onLoginRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    engine::HttpRequest* request = response->getHttpRequest();
    if (request && !request->getTag().empty()) engine::log("%s completed", request->getTag().c_str());
    if (!response->isSucceed()) {
        engine::log("Response is not Success");
        engine::log("Error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    const std::string& body = response->getResponseData();
    // The signature is checked on the raw body, before any of it is parsed.
    if (!Sign::check(body)) {
        engine::log("sign Check : false\n");
        engine::log("Server response Data is invalid.");
        return;
    }
    // The body may carry the player's data: only its size goes to the log.
    engine::log("response : %zu bytes", body.size());
    engine::Dictionary* answer = JsonParser::parseToDictionary(body.c_str(), body.size());
    // A missing or wrongly typed part at any step leaves ids null, so one test below covers them
    // all. An empty list is not null and is accepted.
    auto* data = answer ? engine::as<engine::Dictionary>(answer->objectForKey("data")) : nullptr;
    auto* ids = data ? engine::as<engine::Array>(data->objectForKey("play_app_ids")) : nullptr;
    if (!ids) {
        engine::log("Server response Data is invalid.");
        return;
    }
    // The callback may replace the list or its own registration.
    engine::RefPtr<engine::Array> kept(ids);
    engine::RefPtr<engine::Ref> user_data(user_data_);
    // Stored before the callback runs, so the callback can already read it through
    // getLoginPlayAppIds.
    setLoginPlayAppIds(ids);
    engine::log("Login answer accepted: %zu play app ids", ids->count());
    if (callback_) callback_(user_data.get(), kept.get());
}
