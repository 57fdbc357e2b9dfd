#pragma once

#include <memory>
#include <string>

// The game's way into the application shell around it: each platform has
// its own backend behind this interface (the Java activity on the phone,
// the desktop host elsewhere). Calls may come from any thread.
class ActivityBridge {
public:
    virtual ~ActivityBridge() = default;

    virtual void Vibrate() = 0;
    // True when the address was handed to something that opens it.
    virtual bool OpenUrl(const std::string& url) = 0;

    // Whether the KakaoTalk messenger and the KakaoStory application can
    // take a link or a post.
    virtual bool CanOpenKakaoLink() = 0;
    virtual bool CanOpenStoryLink() = 0;
    virtual void SendUrlLink(const std::string& first, const std::string& second,
                             const std::string& third) = 0;
    virtual void OpenStoryLinkWithPost(const std::string& first, const std::string& second,
                                       const std::string& third, const std::string& fourth) = 0;

    // The bridge in use: the desktop one until an entry point installs
    // another.
    static ActivityBridge& Current();
    // Installs bridge (null: back to a new desktop bridge). Entry points
    // call it at start-up, before anything uses the bridge.
    static void Install(std::unique_ptr<ActivityBridge> bridge);
};
