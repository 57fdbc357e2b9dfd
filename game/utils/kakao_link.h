#pragma once

#include <string>

// The messenger calls: whether KakaoTalk and KakaoStory are there, a link
// message and a story post. Any thread may call them.
class KakaoLink {
public:
    static bool canOpenKakaoLink();
    static bool canOpenStoryLink();
    // The three texts go out in this order.
    static void sendKakaoUrlLink(std::string first, std::string second, std::string third);
    // The four texts go out in this order.
    static void openStoryLinkWithPost(std::string first, std::string second, std::string third,
                                      std::string fourth);
};
