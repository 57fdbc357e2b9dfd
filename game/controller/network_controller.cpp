/*
 * Hands web addresses to the Android activity and sends plain GET requests through the engine's
 * HTTP client; the store link is read from the game data and takes the same way out as other
 * addresses.
 */
#include "controller/network_controller.h"

#include "config/template/singleton_template.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "manager/model_manager/game_data_access.h"
#include "manager/model_manager/model_manager.h"
#include "utils/velto_android_interface.h"

NetworkController* NetworkController::SharedController() {
    return Singleton<NetworkController>::InitInstance();
}

bool NetworkController::ReviewApp() {
    ModelManager* model = GameDataAccess::model();
    // A missing model or setting leaves url null, and the call then returns false without opening
    // anything.
    engine::Dictionary* setting = model ? model->GetGeneralData("gplay_url") : nullptr;
    auto* url = setting ? engine::as<engine::String>(setting->objectForKey("value")) : nullptr;
    if (!url) return false;
    return OpenUrl(url->str());
}

bool NetworkController::OpenUrl(const std::string& url) {
    return VeltoAndroidInterface::SharedObject()->OpenUrl(url);
}

void NetworkController::SendGetRequestToUrl(const char* url, engine::Ref* target,
                                            engine::HttpResponseHandler callback, const char* tag) {
    auto* request = new engine::HttpRequest();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url ? url : "");
    request->setTag(tag ? tag : "");
    // Connecting and reading each get their own 3 seconds, so a request may take longer than 3 in
    // all.
    request->setConnectTimeout(kRequestTimeoutSeconds);
    request->setReadTimeout(kRequestTimeoutSeconds);
    request->setResponseCallback(target, callback);
    engine::HttpClient::getInstance()->send(request);
    // Drops the reference made by new, only after send has been given the request.
    request->release();
}
