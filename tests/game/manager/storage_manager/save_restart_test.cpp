/*
 * Changes a loaded game in many ways, saves it, unloads it and loads it again, to show that the
 * file alone brings every change back. The player's JSON and the save text taken before the unload
 * are compared with those after it, and single values are then checked through the reloaded
 * records. A last save must give the same file again, so loading neither adds nor loses anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game_data_fixture.h"

using namespace game_data_testing;

namespace {

class SaveRestartTest : public GameDataTest {};

std::string PlayerJson(User* user) {
    // adopt() takes over the reference that comes with the new dictionary, so it is released when
    // the function returns.
    auto dic = engine::RefPtr<engine::Dictionary>::adopt(user->MakeObjectToDic());
    return JsonParser::writeFromObject(dic.get());
}

}  // namespace

TEST_F(SaveRestartTest, ALoadFromTheWrittenFileGivesBackEveryChange) {
    Load();
    user()->set_game_cash(engine::Integer::create(55), true);
    user()->set_bgm_on(false, true);
    user()->set_review(true, true);
    user()->set_uuid("device-7", true);
    user()->set_share_puzzle(3, true);
    user()->set_played_episode(1, true);
    user()->AddToHiddenScript("sc_1");
    user()->AddToCompleteTutorials("tu_1");
    user()->SetAchievementGradeByCurNum("acvm_2", 5);
    user()->SetCurEpisode("ep_1_entity_id");
    user()->AddCharacterEntityIdBySystemKey("ch_detective");
    auto* character = engine::as<ProbeCharacter>(
        model()->FindUserDataByParentKeyBySystemKey("user_characters", "ch_detective"));
    ASSERT_NE(character, nullptr);
    character->set_value(7, true);
    auto* note = engine::as<ProbeNote>(model()->LoadUserDataByParentKeyBySystemKey("user_notes", "nt_1"));
    ASSERT_NE(note, nullptr);
    note->label.set("seen");
    note->Sync();

    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    const std::string written = ReadFile(SavePath());
    const std::string player = PlayerJson(user());

    Unload();
    // Both must be empty before the second load; otherwise the values below could come from
    // objects of the first run instead of the file.
    ASSERT_EQ(GameDataAccess::model(), nullptr);
    ASSERT_EQ(EpisodeDependentUserData::GetEpisodeKey(), nullptr);

    Load();
    EXPECT_EQ(PlayerJson(user()), player);
    EXPECT_EQ(SaveText(), written);
    EXPECT_EQ(user()->GetGameCash(), 55);
    EXPECT_FALSE(user()->bgm_on());
    // Grade 2 comes from the count of 5 given for "acvm_2" above.
    EXPECT_EQ(user()->GetAchievementGradeByCategory(2), 2);
    ASSERT_NE(user()->GetCurEpisode(), nullptr);
    EXPECT_STREQ(user()->GetCurEpisode()->system_key(), "ep_1");
    auto* reloaded = engine::as<ProbeCharacter>(user()->GetUserDataByEntityIDsByParentKeyBySystemKey(
        user()->user_characters(), "user_characters", "ch_detective"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->value, 7);
    auto* reloaded_note = engine::as<ProbeNote>(
        model()->FindUserDataByParentKeyByEntityId("user_notes", "ep_1_nt_1_entity_id"));
    ASSERT_NE(reloaded_note, nullptr);
    EXPECT_STREQ(reloaded_note->label.get(), "seen");

    // Saving what was loaded writes the same file again.
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    EXPECT_EQ(ReadFile(SavePath()), written);
}
