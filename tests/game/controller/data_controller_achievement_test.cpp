/*
 * Checks when a count passed to the data controller raises an achievement banner and when it stays
 * silent. Counts come straight from NotifyAchievement, or indirectly from story additions and a
 * solved puzzle; the queued banners are then read back through Banners(), along with the flag for
 * new collection entries.
 */
#include <string>
#include <vector>

#include "model/static/achievement_static.h"
#include "model/user/User.h"
#include "model/user/user_puzzle.h"
#include "story_engine_fixture.h"

namespace {

using AchievementTest = StoryEngineTest;

// Category 4 has the goals 1, 5 and 10.
TEST_F(AchievementTest, OnlyACountEqualToAGoalRaisesTheBanner) {
    const struct {
        unsigned int count;
        std::vector<std::string> banners;
    } cases[] = {
        {1, {"acvm_noti_04_01.png 1단계 달성"}}, {3, {}},  {5, {"acvm_noti_04_02.png 2단계 달성"}},
        {10, {"acvm_noti_04_03.png 모두 달성"}}, {11, {}},
    };
    for (const auto& c : cases) {
        // Banners and the flag outlast a call. Without this reset, count 3, which expects nothing,
        // would still see the banner left by count 1.
        VeltoNotificator::PurgeNotificator();
        data()->set_is_new_collection(false);
        data()->NotifyAchievement(4, c.count);
        EXPECT_EQ(Banners(), c.banners) << c.count;
        EXPECT_EQ(data()->is_new_collection(), !c.banners.empty()) << c.count;
    }
    // The last case, 11, leaves nothing queued, so the banner raised next is the current one and
    // its title can be read.
    ASSERT_FALSE(VeltoNotificator::SharedNotificator()->cached_notifications()->count());
    data()->NotifyAchievement(4, 1);
    EXPECT_EQ(VeltoNotificator::SharedNotificator()->current_notification()->title(), "업적 4");
}

TEST_F(AchievementTest, GoalsTheBoardHasGrantedAreNotAnnouncedAgain) {
    // Count 5 covers the goals 1 and 5, which makes the grade 2. Goal 10 is the third, above that
    // grade, and is still announced.
    model()->user()->SetAchievementGradeByCurNum("acvm_4", 5);
    ASSERT_EQ(model()->user()->GetAchievementGradeByCategory(4), 2);
    data()->NotifyAchievement(4, 1);
    data()->NotifyAchievement(4, 5);
    EXPECT_TRUE(Banners().empty());
    data()->NotifyAchievement(4, 10);
    EXPECT_EQ(Banners(), (std::vector<std::string>{"acvm_noti_04_03.png 모두 달성"}));
}

TEST_F(AchievementTest, CategoryWithoutItsRecordAnnouncesNothing) {
    data()->NotifyAchievement(9, 1);
    data()->NotifyAchievement(0, 1);
    EXPECT_TRUE(Banners().empty());
    EXPECT_FALSE(data()->is_new_collection());
    EXPECT_EQ(data()->GetAchievementStaticByCategory(9), nullptr);
    ASSERT_NE(data()->GetAchievementStaticByCategory(7), nullptr);
    EXPECT_STREQ(data()->GetAchievementStaticByCategory(7)->system_key(), "acvm_7");
}

TEST_F(AchievementTest, AdditionsAnnounceOnlyNewKeys) {
    EXPECT_TRUE(data()->AddToHiddenScript("sc_1"));
    EXPECT_FALSE(data()->AddToHiddenScript("sc_1"));
    EXPECT_TRUE(data()->AddToPerfectQuestion("qu_a"));
    EXPECT_EQ(Banners(),
              (std::vector<std::string>{"acvm_noti_06_01.png 모두 달성", "acvm_noti_04_01.png 1단계 달성"}));
    // The repeated sc_1 is refused, so the number stays 1 and the list above has one banner per
    // new key.
    EXPECT_EQ(data()->GetFindHiddenScriptNum(), 1u);
}

// Two hints bought between two solved puzzles pass count 2: goal 1 (of
// 1 and 3) is jumped over and nothing shows.
TEST_F(AchievementTest, CountThatJumpsOverAGoalShowsNothing) {
    StartEpisodeA();
    for (const char* key : {"pz_a", "pz_b"})
        data()->GetUserPuzzleBySystemKey(key)->set_is_buy_hint(true, true);
    // A score of 3 keeps pz_a from being perfect, which would raise a banner of its own.
    data()->GetUserPuzzleBySystemKey("pz_a")->set_score(3, true);
    RunChain(Make("ac_puzzle_a"));
    EXPECT_EQ(data()->GetUseHintNum(), 2u);
    EXPECT_EQ(model()->user()->buy_hint(), 2);
    EXPECT_TRUE(Banners().empty());
}

TEST_F(AchievementTest, PuzzleCountsSpanEveryEpisode) {
    StartEpisodeA();
    data()->GetUserPuzzleBySystemKey("pz_a")->set_is_buy_solution(true, true);
    data()->GetUserPuzzleBySystemKey("pz_b")->set_is_share_puzzle(true, true);
    // The outputs start at 9 so that a 0 proves the call wrote it.
    unsigned int hints = 9, passes = 9, shares = 9;
    data()->GetPuzzleAchieveData(hints, passes, shares);
    EXPECT_EQ(hints, 0u);
    EXPECT_EQ(passes, 1u);
    EXPECT_EQ(shares, 1u);
}

}  // namespace
