#include "utils/activity_bridge/activity_bridge.h"

#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"

namespace {

std::unique_ptr<ActivityBridge>& installed() {
    // Made on first use; the static's initialisation is safe from any thread.
    static std::unique_ptr<ActivityBridge> bridge = std::make_unique<DesktopActivityBridge>();
    return bridge;
}

}  // namespace

ActivityBridge& ActivityBridge::Current() {
    return *installed();
}

void ActivityBridge::Install(std::unique_ptr<ActivityBridge> bridge) {
    installed() = bridge ? std::move(bridge) : std::make_unique<DesktopActivityBridge>();
}
