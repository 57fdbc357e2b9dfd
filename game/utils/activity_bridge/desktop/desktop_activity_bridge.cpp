/*
 * Stands in for the phone's shell on a desktop: each command or query is logged and added to a
 * list that calls() copies out. The two availability queries answer with flags set from outside,
 * while OpenUrl goes further and starts a program through the spawner once the address passes
 * IsWebAddress. One mutex guards the call list and the flags; logging and spawning happen without
 * it.
 */
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/platform/Platform.h"

extern char** environ;

namespace {

// Only text is folded to lower case, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += '"' + args[i] + '"';
    }
    return out;
}

}  // namespace

DesktopActivityBridge::DesktopActivityBridge(Spawner spawner)
    : spawner_(spawner ? std::move(spawner) : Spawner(&DesktopActivityBridge::SpawnDetached)) {}

// The lock ends with this method. The availability queries lock the same mutex again after Record
// returns, and std::mutex must not be locked twice by one thread.
void DesktopActivityBridge::Record(const char* method, std::vector<std::string> args) {
    engine::log("activity: %s(%s)", method, Joined(args).c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(Call{method, std::move(args)});
}

void DesktopActivityBridge::Vibrate() {
    Record("vibrate", {});
}

bool DesktopActivityBridge::OpenUrl(const std::string& url) {
    Record("OpenUrl", {url});
    // Recording comes before this test, so refused addresses show up in calls() as well.
    if (!IsWebAddress(url)) {
        engine::log("activity: not a web address, not opened");
        return false;
    }
    if (!spawner_({kOpener, url})) {
        engine::log("activity: %s could not be started", kOpener);
        return false;
    }
    return true;
}

bool DesktopActivityBridge::CanOpenKakaoLink() {
    Record("canOpenKakaoLink", {});
    std::lock_guard<std::mutex> lock(mutex_);
    return kakao_talk_installed_;
}

bool DesktopActivityBridge::CanOpenStoryLink() {
    Record("canOpenStoryLink", {});
    std::lock_guard<std::mutex> lock(mutex_);
    return kakao_story_installed_;
}

void DesktopActivityBridge::SendUrlLink(const std::string& first, const std::string& second,
                                        const std::string& third) {
    Record("sendUrlLink", {first, second, third});
}

void DesktopActivityBridge::OpenStoryLinkWithPost(const std::string& first, const std::string& second,
                                                  const std::string& third, const std::string& fourth) {
    Record("openStoryLinkWithPost", {first, second, third, fourth});
}

void DesktopActivityBridge::set_kakao_talk_installed(bool installed) {
    std::lock_guard<std::mutex> lock(mutex_);
    kakao_talk_installed_ = installed;
}

void DesktopActivityBridge::set_kakao_story_installed(bool installed) {
    std::lock_guard<std::mutex> lock(mutex_);
    kakao_story_installed_ = installed;
}

std::vector<DesktopActivityBridge::Call> DesktopActivityBridge::calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
}

bool DesktopActivityBridge::IsWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/') return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would count as blanks below;
        // as unsigned they pass.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool DesktopActivityBridge::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawnp wants mutable pointers and a null at the end. They point into argv's strings,
    // which outlive the call.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // waitpid blocks until the child exits, so it gets a thread of its own and the caller returns
    // at once. The exit status is dropped: true means started, not succeeded.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}
