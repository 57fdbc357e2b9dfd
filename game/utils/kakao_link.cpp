/*
 * Passes each messenger call straight to the current ActivityBridge, which is looked up anew every
 * time. No state is kept here, and the send calls return nothing, so a caller cannot learn their
 * outcome from them.
 */
#include "utils/kakao_link.h"

#include "utils/activity_bridge/activity_bridge.h"

bool KakaoLink::canOpenKakaoLink() {
    return ActivityBridge::Current().CanOpenKakaoLink();
}

bool KakaoLink::canOpenStoryLink() {
    return ActivityBridge::Current().CanOpenStoryLink();
}

void KakaoLink::sendKakaoUrlLink(std::string first, std::string second, std::string third) {
    ActivityBridge::Current().SendUrlLink(first, second, third);
}

void KakaoLink::openStoryLinkWithPost(std::string first, std::string second, std::string third,
                                      std::string fourth) {
    ActivityBridge::Current().OpenStoryLinkWithPost(first, second, third, fourth);
}
