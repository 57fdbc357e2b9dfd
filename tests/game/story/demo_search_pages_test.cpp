// The second demo episode: its search pages are a puzzle trip with the real
// puzzle frame, and the story ends whether the player solves them or gives
// them up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryDriver.h"
#include "support/story/StoryEnvironment.h"

namespace {

std::vector<std::string> PlaySecondEpisode(bool give_up, std::vector<std::string>* shown,
                                           std::vector<std::string>* checks) {
    testing_support::PlatformCapture capture;
    testing_support::StoryEnvironment environment(CONTENT_SOURCE_DIR);
    auto driver = engine::RefPtr<testing_support::StoryDriver>::adopt(
        new testing_support::StoryDriver(environment, false));
    testing_support::StoryDriver::PuzzlePlay play;
    play.give_up = give_up;
    play.score = give_up ? 9 : 10;
    driver->SetPuzzlePlay("p_search_1", play);
    driver->NewGame("ep_2");
    EXPECT_TRUE(driver->episode_complete()) << (give_up ? "given up" : "solved");
    *shown = driver->shown();
    *checks = capture.assertTexts();
    return driver->transcript();
}

TEST(DemoSearchPagesTest, SecondEpisodeEndsAfterItsSearchPages) {
    std::vector<std::string> shown, checks;
    EXPECT_EQ(PlaySecondEpisode(false, &shown, &checks),
              (std::vector<std::string>{"sc_3_intro_1", "sc_3_search_1"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"puzzle:p_search_1"}));
    EXPECT_TRUE(checks.empty()) << checks.front();

    // Given up, the fail action's line comes first and the story still ends.
    EXPECT_EQ(PlaySecondEpisode(true, &shown, &checks),
              (std::vector<std::string>{"sc_3_intro_1", "sc_3_search_fail_1", "sc_3_search_1"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"gave_up:p_search_1"}));
    EXPECT_TRUE(checks.empty()) << checks.front();
}

}  // namespace
