#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "utils/activity_bridge/activity_bridge.h"

// The bridge of desktop hosts and tests: records and logs every call, says
// the messenger and the story application are missing unless told
// otherwise, and opens web addresses with the desktop's opener.
class DesktopActivityBridge : public ActivityBridge {
public:
    // The program that opens an address in the desktop's browser.
    static constexpr const char* kOpener = "xdg-open";

    struct Call {
        std::string method;
        std::vector<std::string> args;
    };

    // Starts argv[0] with the arguments argv[1..] (no shell); true when it
    // was started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // spawner empty: SpawnDetached.
    explicit DesktopActivityBridge(Spawner spawner = {});

    void Vibrate() override;
    // Only http and https addresses are handed to the opener; true when it
    // was started.
    bool OpenUrl(const std::string& url) override;
    bool CanOpenKakaoLink() override;
    bool CanOpenStoryLink() override;
    void SendUrlLink(const std::string& first, const std::string& second, const std::string& third) override;
    void OpenStoryLinkWithPost(const std::string& first, const std::string& second, const std::string& third,
                               const std::string& fourth) override;

    // The answers of the two availability queries; false until set.
    void set_kakao_talk_installed(bool installed);
    void set_kakao_story_installed(bool installed);

    // Every call so far, in order.
    std::vector<Call> calls() const;

    // An address the opener may be given: "http://" or "https://" (in any
    // case) with something after it, and no control characters or blanks.
    static bool IsWebAddress(const std::string& url);
    // posix_spawnp of argv with the process's environment; the child is
    // reaped in the background so it leaves no zombie.
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    void Record(const char* method, std::vector<std::string> args);

    Spawner spawner_;
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    bool kakao_talk_installed_ = false;
    bool kakao_story_installed_ = false;
};
