/*
 * Forwards vibration and address opening to the activity bridge that is current at the time of
 * each call; no bridge is kept here.
 */
#include "utils/velto_android_interface.h"

#include "config/template/singleton_template.h"
#include "utils/activity_bridge/activity_bridge.h"

VeltoAndroidInterface* VeltoAndroidInterface::SharedObject() {
    return Singleton<VeltoAndroidInterface>::Instance();
}

void VeltoAndroidInterface::Vibrate() {
    ActivityBridge::Current().Vibrate();
}

bool VeltoAndroidInterface::OpenUrl(const std::string& url) {
    return ActivityBridge::Current().OpenUrl(url);
}
