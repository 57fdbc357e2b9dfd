/*
 * Checks the player record and the entity ids that tie save entries to static records. Ids are
 * built from a kind, a system key and, for some kinds, the current episode key, which is shared
 * static state that tests set before asking for an id. The player tests load a new or prepared
 * save, change switches, grades and id lists, and compare the record with the save dictionary or
 * its text. Several of them pass true or false to a setter to choose whether the save entry
 * follows at once, and use that to see which later call saves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_data_fixture.h"

using namespace game_data_testing;

namespace {

class UserTest : public GameDataTest {};

// Expects a non-null array that holds strings.
std::vector<std::string> Texts(const engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Ref* e : *array) out.push_back(engine::as<engine::String>(e)->str());
    return out;
}

std::vector<int> Ints(const engine::Array* array) {
    std::vector<int> out;
    for (engine::Ref* e : *array) out.push_back(engine::as<engine::Integer>(e)->getValue());
    return out;
}

// Follows the live save dictionary down to the player's entry, so it shows what has been synced so
// far. The entry has to exist already.
engine::Dictionary* SavedPlayer(ModelManager* model) {
    auto* users = engine::as<engine::Dictionary>(model->storage()->save_data()->objectForKey("users"));
    return engine::as<engine::Dictionary>(users->objectForKey("user_entity_id"));
}

}  // namespace

TEST_F(UserTest, EntityIdsOfEachKind) {
    struct Case {
        const char* kind;
        const char* episode;
        const char* key;
        const char* expected;
    };
    // Places and missions carry the current episode in front: ep_2 and pl_bar give
    // ep_2_pl_bar_entity_id. Episodes, puzzles and the player do not, so ep_1 keeps ep_1_entity_id
    // even while ep_3 is current.
    const Case cases[] = {
        {"user_places", "ep_2", "pl_bar", "ep_2_pl_bar_entity_id"},
        {"user_places", "ep_3", "pl_bar", "ep_3_pl_bar_entity_id"},
        {"user_missions", "ep_1", "ms_1_1", "ep_1_ms_1_1_entity_id"},
        {"user_episodes", "ep_3", "ep_1", "ep_1_entity_id"},
        {"user_puzzles", nullptr, "pz_maze", "pz_maze_entity_id"},
        {"users", nullptr, "user", "user_entity_id"},
    };
    for (const Case& c : cases) {
        // Has to come before GetEntityId(), which takes the episode from this shared key and not
        // from a parameter.
        EpisodeDependentUserData::SetEpisodeKey(c.episode);
        EXPECT_STREQ(AbstractUserData::GetEntityId(c.kind, c.key), c.expected);
    }
    EXPECT_TRUE(capture_.assertTexts().empty());

    EpisodeDependentUserData::SetEpisodeKey(nullptr);
    // An item id needs an episode, and none is set; the next kind is unknown. Both give an empty
    // text rather than null, with one assertion box each.
    EXPECT_STREQ(AbstractUserData::GetEntityId("user_items", "it_key"), "");
    EXPECT_STREQ(AbstractUserData::GetEntityId("scores", "it_key"), "");
    EXPECT_EQ(capture_.assertTexts().size(), 2u);
}

TEST_F(UserTest, AnEntityIdFitsItsSystemKeyInItsKindsForm) {
    struct Case {
        const char* kind;
        const char* id;
        const char* key;
        bool fits;
    };
    // The whole id has to match. For a place, a non-empty episode part and an underscore must
    // stand before the key, so _pl_bar_entity_id, pl_bar_entity_id and ep_2xpl_bar_entity_id fail.
    // ep_11 does not pass for ep_1, and an unknown kind or an empty key fits nothing here.
    const Case cases[] = {
        {"user_puzzles", "pz_maze_entity_id", "pz_maze", true},
        {"user_puzzles", "ep_1_pz_maze_entity_id", "pz_maze", false},
        {"user_puzzles", "pz_mazeXentity_id", "pz_maze", false},
        {"user_episodes", "ep_1_entity_id", "ep_1", true},
        {"user_episodes", "ep_11_entity_id", "ep_1", false},
        {"user_places", "ep_2_pl_bar_entity_id", "pl_bar", true},
        {"user_places", "_pl_bar_entity_id", "pl_bar", false},
        {"user_places", "pl_bar_entity_id", "pl_bar", false},
        {"user_places", "ep_2xpl_bar_entity_id", "pl_bar", false},
        {"user_places", "ep_2_pl_bar_entity", "pl_bar", false},
        {"user_badges", "b_entity_id", "b", false},
        {"user_puzzles", "_entity_id", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbstractUserData::EntityIdFits(c.kind, c.id, c.key), c.fits) << c.kind << " " << c.id;
}

TEST_F(UserTest, TheCurrentEpisodeKeyIsClearedByAnEmptyText) {
    EpisodeDependentUserData::SetEpisodeKey("ep_1");
    const char* stored = EpisodeDependentUserData::GetEpisodeKey();
    // The same text arrives from a temporary string that is gone after this statement. The stored
    // pointer must stay the same, so equal text is not stored again and the temporary's address is
    // not kept.
    EpisodeDependentUserData::SetEpisodeKey(std::string("ep_1").c_str());
    EXPECT_EQ(EpisodeDependentUserData::GetEpisodeKey(), stored);
    EpisodeDependentUserData::SetEpisodeKey("");
    EXPECT_EQ(EpisodeDependentUserData::GetEpisodeKey(), nullptr);
}

TEST_F(UserTest, ANewPlayersSwitchesAndLists) {
    Load();
    EXPECT_TRUE(user()->bgm_on());
    EXPECT_TRUE(user()->effect_on());
    EXPECT_TRUE(user()->vibrate_on());
    EXPECT_FALSE(user()->review());
    EXPECT_EQ(user()->cur_episode(), nullptr);
    // Null until grades are first asked for, unlike the key lists, which exist and are empty from
    // the start.
    EXPECT_EQ(user()->achievement_grades(), nullptr);
    EXPECT_EQ(user()->perfect_puzzles()->count(), 0u);
    EXPECT_STREQ(user()->entity_id(), "user_entity_id");
    EXPECT_EQ(user()->system_key(), nullptr);
}

TEST_F(UserTest, AnOlderPlayerRecordReadsWithDefaultsAndFittedGrades) {
    // Has to come before Load(), which reads the prepared save.
    PutSave("older_player.json");
    Load();
    EXPECT_TRUE(user()->bgm_on());        // missing
    EXPECT_FALSE(user()->effect_on());    // 0
    EXPECT_TRUE(user()->vibrate_on());    // a string: logged, default kept
    EXPECT_TRUE(user()->review());        // 5
    EXPECT_EQ(user()->GetGameCash(), 0);  // missing
    EXPECT_EQ(user()->buy_hint(), 2);
    EXPECT_STREQ(user()->cur_episode(), "ep_1_entity_id");
    EXPECT_EQ(Texts(user()->user_puzzles()), std::vector<std::string>{"pz_maze_entity_id"});
    // The element that is not a string is dropped and logged, while its neighbours are kept in
    // order.
    EXPECT_EQ(Texts(user()->hidden_scripts()), (std::vector<std::string>{"sc_1", "sc_3"}));
    EXPECT_TRUE(capture_.logged("users/user_entity_id: \"vibrate_on\" is not an integer"));
    EXPECT_TRUE(capture_.logged("\"hidden_scripts element\" is not a string"));
    // Padded to the eight achievement records.
    EXPECT_EQ(Ints(user()->achievement_grades()), (std::vector<int>{2, 1, 0, 0, 0, 0, 0, 0}));
    // Categories count from 1: category 1 reads the first grade, 2, and category 8 reads the last
    // of the eight.
    EXPECT_EQ(user()->GetAchievementGradeByCategory(1), 2);
    EXPECT_EQ(user()->GetAchievementGradeByCategory(8), 0);
    // The saved episode list is replaced by every static episode.
    EXPECT_EQ(Texts(user()->user_episodes()),
              (std::vector<std::string>{"ep_2_entity_id", "ep_1_entity_id", "ep_3_entity_id"}));
}

TEST_F(UserTest, GradesOfALongerListAreKept) {
    // Ten grades against eight achievement records, as after a release that
    // dropped two records: their grades come back with them.
    PutSave("long_grades.json");
    Load();
    EXPECT_EQ(Ints(user()->achievement_grades()), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2, 3, 3}));
    // Category 8 is the eighth of the ten grades 1, 2, 3, 1, 2, 3, 1, 2, 3, 3, which is 2.
    EXPECT_EQ(user()->GetAchievementGradeByCategory(8), 2);
    capture_.clear();
    // The list does hold a ninth grade, 3, but there is no ninth achievement record. The records
    // set the limit, not the length of the list.
    EXPECT_EQ(user()->GetAchievementGradeByCategory(9), 0);
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
    // A count of 12 gives acvm_1 grade 2. It replaces the first value, and the two grades beyond
    // the records must still be written out.
    user()->SetAchievementGradeByCurNum("acvm_1", 12);
    ASSERT_TRUE(model()->storage()->SaveDataIntoJson());
    EXPECT_NE(ReadFile(SavePath()).find("\"achievement_grades\":[2,2,3,1,2,3,1,2,3,3]"), std::string::npos);
}

TEST_F(UserTest, GameCashOutsideTheIntegerRangeIsLoggedAndReadsZero) {
    WriteFile(SavePath(),
              "{\"users\":{\"user_entity_id\":{\"entity_id\":\"user_entity_id\",\"game_cash\":4294967296}}}");
    Load();
    EXPECT_EQ(user()->GetGameCash(), 0);
    // The log line is what proves the rejection: 4294967296 is 2 to the power of 32, and cutting
    // it down to 32 bits would leave 0 as well.
    EXPECT_TRUE(capture_.logged("users/user_entity_id: no readable \"game_cash\""));
}

TEST_F(UserTest, GradesAreMadeOnFirstUseAndStoredByCount) {
    Load();
    capture_.clear();
    // 0 and 9 lie just outside the eight categories. Both answer 0 with an assertion box.
    EXPECT_EQ(user()->GetAchievementGradeByCategory(0), 0);
    EXPECT_EQ(user()->GetAchievementGradeByCategory(9), 0);
    EXPECT_EQ(capture_.assertTexts().size(), 2u);
    // Asking was enough to make the list, even though neither category was valid: eight zeros, one
    // for each achievement record.
    EXPECT_EQ(Ints(user()->achievement_grades()), (std::vector<int>(8, 0)));

    user()->SetAchievementGradeByCurNum("acvm_1", 12);
    EXPECT_EQ(user()->GetAchievementGradeByCategory(1), 2);
    EXPECT_NE(SaveText().find("\"achievement_grades\":[2,0,0,0,0,0,0,0]"), std::string::npos);

    capture_.clear();
    // An empty key and an unknown one raise one assertion box each.
    user()->SetAchievementGradeByCurNum("", 3);
    user()->SetAchievementGradeByCurNum("acvm_99", 3);
    EXPECT_EQ(capture_.assertTexts().size(), 2u);
}

TEST_F(UserTest, ThePlayerRecordWritesItsMembersInOrderButNotItsEpisodeList) {
    Load();
    // The id and the episode are given values first because a member that is null, such as
    // system_key here, is not among the written keys.
    user()->set_uuid("device-1", false);
    user()->set_cur_episode("ep_1_entity_id", false);
    // Called for its side effect: it makes the grade list, which is null until first use and would
    // otherwise be missing from the keys.
    user()->GetAchievementGradeByCategory(1);
    // MakeObjectToDic() hands its reference to the caller, and adopt() takes it over so that it is
    // released at the end.
    auto dic = engine::RefPtr<engine::Dictionary>::adopt(user()->MakeObjectToDic());
    // The order of the keys is part of the check. user_episodes is left out, in line with loading,
    // which rebuilds that list from the static episodes.
    EXPECT_EQ(dic->allKeys(), (std::vector<std::string>{"entity_id",
                                                        "cur_episode",
                                                        "user_puzzles",
                                                        "user_items",
                                                        "user_characters",
                                                        "game_cash",
                                                        "uuid",
                                                        "achievement_grades",
                                                        "perfect_puzzles",
                                                        "perfect_questions",
                                                        "hidden_puzzles",
                                                        "hidden_scripts",
                                                        "buy_hint",
                                                        "buy_pass",
                                                        "share_puzzle",
                                                        "complete_episode",
                                                        "played_episode",
                                                        "bgm_on",
                                                        "effect_on",
                                                        "vibrate_on",
                                                        "review",
                                                        "complete_tutorials"}));
    // Both switches are turned away from a new player's values, false for review and true for
    // vibrate_on, so a default written by mistake would show.
    user()->set_review(true, false);
    user()->set_vibrate_on(false, false);
    // The dictionary is built again because the first one holds the switches as they were. They
    // are written as the integers 1 and 0.
    dic = engine::RefPtr<engine::Dictionary>::adopt(user()->MakeObjectToDic());
    EXPECT_EQ(engine::as<engine::Integer>(dic->objectForKey("review"))->getValue(), 1);
    EXPECT_EQ(engine::as<engine::Integer>(dic->objectForKey("vibrate_on"))->getValue(), 0);
}

TEST_F(UserTest, ListsInTheSaveDictionaryAreThePlayersOwnArrays) {
    Load();
    user()->SaveUser();
    // Compares pointers: the save entry holds the player's own array, not a copy. A place's item
    // list, by contrast, is copied into its entry.
    EXPECT_EQ(SavedPlayer(model())->objectForKey("perfect_puzzles"), user()->perfect_puzzles());
    // Because the array is shared, the new key shows up in the save text without another
    // SaveUser() here.
    user()->perfect_puzzles()->addObject(engine::String::create("pz_maze"));
    EXPECT_NE(SaveText().find("\"perfect_puzzles\":[\"pz_maze\"]"), std::string::npos);
}

TEST_F(UserTest, AddingAKeyAgainAnswersFalseAndStillSaves) {
    Load();
    EXPECT_TRUE(user()->AddToHiddenScript("sc_1"));
    // Passing false leaves the save entry behind on purpose. Finding 4 there afterwards shows that
    // the repeated add saved the player although it changed no list.
    user()->set_buy_pass(4, false);
    EXPECT_FALSE(user()->AddToHiddenScript("sc_1"));
    EXPECT_EQ(Texts(user()->hidden_scripts()), std::vector<std::string>{"sc_1"});
    EXPECT_EQ(engine::as<engine::Integer>(SavedPlayer(model())->objectForKey("buy_pass"))->getValue(), 4);

    EXPECT_TRUE(user()->AddToCompleteTutorials("tu_1"));
    EXPECT_TRUE(user()->IsCompleteTutorial("tu_1"));
    EXPECT_FALSE(user()->IsCompleteTutorial("tu_2"));
    EXPECT_TRUE(user()->AddToPerfectPuzzle("pz_maze"));
    EXPECT_TRUE(user()->AddToPerfectQuestion("qu_1"));
    EXPECT_TRUE(user()->AddToHiddenPuzzle("pz_hanoi"));
}

TEST_F(UserTest, EntityIdListsOfThePlayer) {
    Load();
    // Adding by system key skips a character that is already listed, so two calls leave one id.
    user()->AddCharacterEntityIdBySystemKey("ch_plain");
    user()->AddCharacterEntityIdBySystemKey("ch_plain");
    EXPECT_EQ(Texts(user()->user_characters()), std::vector<std::string>{"ch_plain_entity_id"});
    // Adding by entity id makes no such check, and the same id is now listed twice. A caller that
    // wants no repeats has to look first.
    user()->AddCharacterEntityId("ch_plain_entity_id");
    EXPECT_EQ(user()->user_characters()->count(), 2u);
    EXPECT_NE(SaveText().find("\"user_characters\":[\"ch_plain_entity_id\",\"ch_plain_entity_id\"]"),
              std::string::npos);

    AbstractUserData* removed = user()->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(
        user()->user_characters(), "user_characters", "ch_plain");
    ASSERT_NE(removed, nullptr);
    // One of the two equal ids is gone and the other stays.
    EXPECT_EQ(user()->user_characters()->count(), 1u);
    // The id that is left still leads to the record that was returned, so removing an id from the
    // list does not delete its record.
    EXPECT_EQ(user()->GetUserDataByEntityIDsByParentKeyBySystemKey(user()->user_characters(),
                                                                   "user_characters", "ch_plain"),
              removed);

    capture_.clear();
    // A null id is refused with an assertion box and the list stays empty.
    user()->AddItemEntityId(nullptr);
    EXPECT_EQ(user()->user_items()->count(), 0u);
    EXPECT_EQ(capture_.assertTexts().size(), 1u);
}

TEST_F(UserTest, TheCurrentEpisodeSetsTheEpisodeKey) {
    Load();
    // Takes the entity id, finds the episode, and makes that episode's system key, ep_2, the
    // current episode key used for building ids.
    user()->SetCurEpisode("ep_2_entity_id");
    EXPECT_STREQ(EpisodeDependentUserData::GetEpisodeKey(), "ep_2");
    ASSERT_NE(user()->GetCurEpisode(), nullptr);
    EXPECT_STREQ(user()->GetCurEpisode()->system_key(), "ep_2");
    EXPECT_NE(SaveText().find("\"cur_episode\":\"ep_2_entity_id\""), std::string::npos);

    const char* stored = user()->cur_episode();
    // Passes the record its own text. Releasing the old text before comparing or copying would
    // leave a dangling pointer, so both the address and the content are checked.
    user()->set_cur_episode(user()->cur_episode(), false);
    EXPECT_EQ(user()->cur_episode(), stored);
    EXPECT_STREQ(user()->cur_episode(), "ep_2_entity_id");

    // An id without an episode also clears the episode key. Keeping ep_2 there would let later ids
    // be built for an episode that is no longer current.
    user()->SetCurEpisode("nothing_entity_id");
    EXPECT_EQ(user()->GetCurEpisode(), nullptr);
    EXPECT_EQ(EpisodeDependentUserData::GetEpisodeKey(), nullptr);
}

TEST_F(UserTest, TheEpisodeListIsInStaticOrder) {
    Load();
    // An id with no episode record behind it, placed between real ones. The returned list must
    // skip it rather than hold a null, since the loop below uses each element directly.
    user()->user_episodes()->insertObject(engine::String::create("ghost_entity_id"), 1);
    engine::Array* list = user()->GetUserEpisodeList();
    std::vector<std::string> keys;
    for (engine::Ref* e : *list) keys.push_back(engine::as<AbstractUserData>(e)->system_key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ep_1", "ep_2", "ep_3"}));
}

TEST_F(UserTest, ThePlayerIsNotMadeFromAStaticRecord) {
    Load();
    auto probe = engine::RefPtr<User>::adopt(new User);
    capture_.clear();
    // The player has no static record to start from, so this fails with false and one assertion
    // box, and the unmarshalling below raises the second.
    EXPECT_FALSE(probe->initBySystemKey("ep_1"));
    probe->UnMarshallWithStaticData();
    EXPECT_EQ(capture_.assertTexts().size(), 2u);
}
