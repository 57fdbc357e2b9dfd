/*
 * Checks the desktop bridge that hands web addresses to an opener program and records platform
 * calls. Most tests inject a recording spawner, so no program starts and the argument list itself
 * can be compared. The last test goes through the real SpawnDetached and looks for its effect on
 * disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/PlatformCapture.h"
#include "utils/activity_bridge/desktop/desktop_activity_bridge.h"

namespace {

// Stands in for process starting: it stores each argument list and answers with result, which a
// test sets before the bridge makes its call.
struct SpawnLog {
    std::vector<std::vector<std::string>> runs;
    bool result = true;
    DesktopActivityBridge::Spawner spawner() {
        // The lambda holds a pointer to this SpawnLog, so the log must outlive the bridge. The
        // tests declare it first, which makes it the last of the two to be destroyed.
        return [this](const std::vector<std::string>& argv) {
            runs.push_back(argv);
            return result;
        };
    }
};

}  // namespace

TEST(DesktopActivityBridgeTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"HTTPS://store.example.com/app?id=com.pelumora.velto", true},
        // Shell characters are only characters: no shell sees them.
        {"https://x.example/?a=1;touch${IFS}p&b=$(id)|`id`", true},
        {"file:///etc/passwd", false},
        {"market://details?id=com.pelumora.velto", false},
        {"javascript:alert(1)", false},
        {"-http://example.com", false},
        {" http://example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"http://example.com/\n--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        SpawnLog spawns;
        DesktopActivityBridge bridge(spawns.spawner());
        EXPECT_EQ(bridge.OpenUrl(c.url), c.opened);
        if (c.opened) {
            // ASSERT stops here when nothing was spawned, because the next line reads runs[0].
            ASSERT_EQ(spawns.runs.size(), 1u);
            EXPECT_EQ(spawns.runs[0], (std::vector<std::string>{DesktopActivityBridge::kOpener, c.url}));
        } else {
            EXPECT_TRUE(spawns.runs.empty());
        }
    }
}

TEST(DesktopActivityBridgeTest, OpenerThatCannotStartIsNotHandedOver) {
    SpawnLog spawns;
    spawns.result = false;
    DesktopActivityBridge bridge(spawns.spawner());
    // The spawner is asked once and answers false. OpenUrl passes that failure on and does not try
    // again.
    EXPECT_FALSE(bridge.OpenUrl("https://example.com/"));
    EXPECT_EQ(spawns.runs.size(), 1u);
}

TEST(DesktopActivityBridgeTest, RecordsAndLogsEveryCallAndAnswersAvailabilityFromItsSetting) {
    testing_support::PlatformCapture capture;
    SpawnLog spawns;
    DesktopActivityBridge bridge(spawns.spawner());
    EXPECT_FALSE(bridge.CanOpenKakaoLink());
    EXPECT_FALSE(bridge.CanOpenStoryLink());
    bridge.set_kakao_talk_installed(true);
    EXPECT_TRUE(bridge.CanOpenKakaoLink());
    EXPECT_FALSE(bridge.CanOpenStoryLink());
    bridge.set_kakao_story_installed(true);
    EXPECT_TRUE(bridge.CanOpenStoryLink());
    bridge.Vibrate();
    bridge.SendUrlLink(".", "desc", "title");
    bridge.OpenStoryLinkWithPost("post", "http://l.example/1", "title", "desc");

    std::vector<DesktopActivityBridge::Call> calls = bridge.calls();
    std::vector<std::string> methods;
    for (const auto& call : calls) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"canOpenKakaoLink", "canOpenStoryLink", "canOpenKakaoLink",
                                                 "canOpenStoryLink", "canOpenStoryLink", "vibrate",
                                                 "sendUrlLink", "openStoryLinkWithPost"}));
    // Five availability queries take indexes 0 to 4 and vibrate takes 5, so sendUrlLink is 6 and
    // openStoryLinkWithPost is 7. Adding a call above shifts these indexes.
    EXPECT_EQ(calls[6].args, (std::vector<std::string>{".", "desc", "title"}));
    EXPECT_EQ(calls[7].args, (std::vector<std::string>{"post", "http://l.example/1", "title", "desc"}));
    EXPECT_TRUE(capture.logged("activity: vibrate()"));
    EXPECT_TRUE(capture.logged("activity: sendUrlLink(\".\", \"desc\", \"title\")"));
    EXPECT_TRUE(spawns.runs.empty());
}

TEST(DesktopActivityBridgeTest, SpawnPassesArgumentsWithoutAShell) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder_template[] = "/tmp/velto_spawn_XXXXXX";
    ASSERT_NE(mkdtemp(folder_template), nullptr);
    const std::string folder = folder_template;
    // A shell would split this at the semicolon and create "injected" and "injected2" in the
    // working directory. Passed as one argument, it is simply the name of one odd file.
    const std::string odd_name = "a;touch injected $(touch injected2)";
    ASSERT_TRUE(DesktopActivityBridge::SpawnDetached({"touch", folder + "/" + odd_name}));

    const std::string made = folder + "/" + odd_name;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The started program runs on its own, so the file may appear after SpawnDetached returns.
    // Polling every 10 ms for up to 5 s avoids a fixed sleep.
    while (access(made.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(access(made.c_str(), F_OK), 0);
    // These negative checks mean something only after the wait above, once touch has had time to
    // act.
    EXPECT_NE(access((folder + "/injected").c_str(), F_OK), 0);
    EXPECT_NE(access("injected", F_OK), 0);
    EXPECT_NE(access("injected2", F_OK), 0);
    // rmdir removes only an empty folder, so the file has to go first.
    unlink(made.c_str());
    rmdir(folder.c_str());

    // A program that cannot be found is reported through the return value, as is an empty argument
    // list, which names no program at all.
    EXPECT_FALSE(DesktopActivityBridge::SpawnDetached({"velto-no-such-program"}));
    EXPECT_FALSE(DesktopActivityBridge::SpawnDetached({}));
}
