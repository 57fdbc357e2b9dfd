// Save files that nobody here wrote, read by the real record classes over
// the story engine's fixture content: entries the game cannot take as they
// are stay in the file as saved, and nothing made later takes their place.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "backbone/json_parser/pm_extention/JsonParser.h"
#include "controller/data_controller.h"
#include "manager/model_manager/model_manager.h"
#include "manager/storage_manager/storage_manager.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "support/PlatformCapture.h"
#include "support/story/StoryEnvironment.h"

namespace {

// Each test writes its own save text, loads the game over it and then checks three things: the
// records in memory, the log lines and the file after a save. The members are ordered on purpose:
// capture_ is built before environment_ and destroyed after it, so it is there for the
// environment's whole life.
class SavedEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        environment_ = std::make_unique<testing_support::StoryEnvironment>(std::string(TEST_FIXTURES_DIR) +
                                                                           "/story_engine");
    }
    void TearDown() override { environment_.reset(); }

    // Loads the game over the given save file.
    DataController* LoadWithSave(const std::string& text) {
        // The text must be on disk before data() is asked for the game, because the load has to
        // find it there.
        testing_support::WriteTextFile(environment_->SavePath(), text);
        return environment_->data();
    }
    ModelManager* model() const { return environment_->data()->model(); }
    UserPuzzle* Puzzle(const char* key) const { return environment_->data()->GetUserPuzzleBySystemKey(key); }

    // The file after the game has saved.
    std::string Saved() const {
        // This forces a save first, so it changes the file. A test that wants the file as an
        // earlier step left it calls ReadSaveFile() itself.
        environment_->data()->Save();
        return environment_->ReadSaveFile();
    }
    // A plain substring search: spacing and member order count. Finding a whole entry this way
    // shows that it was kept character for character, not read and written out again.
    static bool Holds(const std::string& text, const std::string& fragment) {
        return text.find(fragment) != std::string::npos;
    }
    // Counts log lines, not occurrences: a line that holds the fragment twice counts once. It
    // serves where a message must come exactly once, which a yes-or-no check of the log cannot
    // show.
    std::size_t LinesWith(const std::string& fragment) const {
        return static_cast<std::size_t>(
            std::count_if(capture_.logs().begin(), capture_.logs().end(),
                          [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }

    testing_support::PlatformCapture capture_;
    std::unique_ptr<testing_support::StoryEnvironment> environment_;
};

// Both episodes as saved, so that no new episode makes its puzzles afresh.
const std::string kEpisodes =
    "\"user_episodes\":{\"ep_a_entity_id\":{\"entity_id\":\"ep_a_entity_id\",\"system_key\":\"ep_a\"},"
    "\"ep_b_entity_id\":{\"entity_id\":\"ep_b_entity_id\",\"system_key\":\"ep_b\"}}";

// The score of 6 and the cleared flag mark this record as the one from the file. Tests look for
// them to tell it from a fresh record or from a false claimer.
const char* const kRealPuzzleA =
    "\"pz_a_entity_id\":{\"entity_id\":\"pz_a_entity_id\",\"system_key\":\"pz_a\",\"score\":6,"
    "\"clear_time\":100,\"is_cleared\":1}";

TEST_F(SavedEntriesTest, AnEntryClaimingAnotherRecordsIdTakesNeitherPlace) {
    // Under pz_b's key, an entry that names itself pz_a, before the real one.
    const std::string claimer =
        "\"pz_b_entity_id\":{\"entity_id\":\"pz_a_entity_id\",\"system_key\":\"pz_a\",\"score\":2}";
    // Had the claimer been taken by the id inside it, pz_a would read its score of 2 here instead
    // of 6.
    LoadWithSave("{" + kEpisodes + ",\"user_puzzles\":{" + claimer + "," + kRealPuzzleA + "}}");
    ASSERT_NE(Puzzle("pz_a"), nullptr);
    EXPECT_EQ(Puzzle("pz_a")->score(), 6u);
    // No fresh pz_b record is written over the entry under its key.
    EXPECT_EQ(Puzzle("pz_b"), nullptr);
    EXPECT_TRUE(capture_.logged("user_puzzles/pz_b_entity_id: the entry names itself \"pz_a_entity_id\""));
    const std::string saved = Saved();
    EXPECT_TRUE(Holds(saved, claimer)) << saved;
    // The real record is written out from its object, which shows in the "idx" member that the
    // text loaded above does not have. The claimer beside it keeps its exact text.
    EXPECT_TRUE(Holds(saved,
                      "\"pz_a_entity_id\":{\"entity_id\":\"pz_a_entity_id\",\"system_key\":\"pz_a\","
                      "\"idx\":0,\"score\":6,"))
        << saved;
}

TEST_F(SavedEntriesTest, AnEntryWhoseIdDoesNotFitItsSystemKeyStaysAsSaved) {
    // The key and the id agree, but pz_b's record would be "pz_b_entity_id".
    const std::string misfit =
        "\"pz_x_entity_id\":{\"entity_id\":\"pz_x_entity_id\",\"system_key\":\"pz_b\",\"score\":3}";
    LoadWithSave("{" + kEpisodes + ",\"user_puzzles\":{" + misfit + "}}");
    // Unlike in the test above, the key "pz_b_entity_id" is free in this file, so pz_b does get a
    // fresh record. Its score must not be the misfit's 3.
    EXPECT_NE(Puzzle("pz_b"), nullptr);
    EXPECT_NE(Puzzle("pz_b")->score(), 3u);
    EXPECT_TRUE(capture_.logged("user_puzzles/pz_x_entity_id: the id does not fit the system key \"pz_b\""));
    // The fresh pz_b record and the misfit sit under different keys, so both fit into the same
    // file.
    EXPECT_TRUE(Holds(Saved(), misfit));
}

TEST_F(SavedEntriesTest, APlayerRecordWithAnUnreadableIdIsNeitherLostNorReplaced) {
    // The id is the number 5 where a string is needed, so the entry cannot be matched to a player
    // although its other members are well formed.
    const std::string player =
        "\"user_entity_id\":{\"entity_id\":5,\"game_cash\":900,\"perfect_puzzles\":[\"pz_a\"]}";
    DataController* data = LoadWithSave("{\"users\":{" + player + "}}");
    // This run plays with a new player record...
    ASSERT_NE(model()->user(), nullptr);
    // The 20 is what a new player holds. Seeing the saved 900 here would mean that parts of the
    // unreadable entry had leaked into the new record.
    EXPECT_EQ(data->GetGameCash(), 20);
    EXPECT_TRUE(
        capture_.logged("users/user_entity_id: the entry's \"entity_id\" is missing or not a string; "
                        "the entry stays as saved"));
    EXPECT_TRUE(capture_.logged("the saved player record could not be read"));
    // ...that is never written over the saved one.
    EXPECT_TRUE(data->IncreaseCash(5));
    // Read without a forced save, to see the file just as the cash change left it. After the
    // restart below a second run meets the same entry, and it too must keep it through a save.
    EXPECT_TRUE(Holds(environment_->ReadSaveFile(), player));
    environment_->Restart();
    EXPECT_TRUE(Holds(Saved(), player));
}

TEST_F(SavedEntriesTest, AnEpisodeWithAnUnreadableSystemKeyIsNotRebuiltOverItsPuzzles) {
    const std::string episode =
        "\"ep_a_entity_id\":{\"entity_id\":\"ep_a_entity_id\",\"system_key\":7,\"user_puzzles\":"
        "[\"pz_a_entity_id\",\"pz_b_entity_id\"],\"clear_time\":55}";
    // The save leaves out kEpisodes: ep_a is there only as the unreadable entry and ep_b is not
    // there at all, so the two ways of lacking a record can be compared.
    LoadWithSave("{\"user_episodes\":{" + episode + "},\"user_puzzles\":{" + kRealPuzzleA + "}}");
    // Rebuilding the episode would have made its puzzle records afresh.
    ASSERT_NE(Puzzle("pz_a"), nullptr);
    EXPECT_EQ(Puzzle("pz_a")->score(), 6u);
    EXPECT_TRUE(Puzzle("pz_a")->is_cleared());
    // An entry that cannot be read blocks a new record under its key, while ep_b, which has no
    // entry, is made as usual.
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId(UserEpisode::kKind, "ep_a_entity_id"), nullptr);
    EXPECT_NE(model()->FindUserDataByParentKeyByEntityId(UserEpisode::kKind, "ep_b_entity_id"), nullptr);
    EXPECT_TRUE(
        capture_.logged("user_episodes/ep_a_entity_id: the entry's \"system_key\" is missing or not a "
                        "string; the entry stays as saved"));
    EXPECT_TRUE(
        capture_.logged("user_episodes/ep_a_entity_id: its saved entry could not be read; no new "
                        "record is made in its place"));
    EXPECT_FALSE(capture_.logged("no longer exists"));
    EXPECT_TRUE(Holds(Saved(), episode));
}

TEST_F(SavedEntriesTest, AnEntryThatIsNotAnObjectIsNotReplacedByAFreshRecord) {
    // An array has neither an id nor a system key to look at. The key it is saved under is all
    // that ties it to pz_b, and that must be enough to keep a fresh record away.
    LoadWithSave("{" + kEpisodes + ",\"user_puzzles\":{\"pz_b_entity_id\":[1,2]," +
                 std::string(kRealPuzzleA) + "}}");
    EXPECT_EQ(Puzzle("pz_b"), nullptr);
    EXPECT_TRUE(Holds(Saved(), "\"pz_b_entity_id\":[1,2]"));
}

TEST_F(SavedEntriesTest, MembersThisVersionDoesNotReadAreLoggedOncePerKind) {
    // Both puzzles carry "stars_v2" and just the second has "medal". The one line expected for the
    // kind names each of them once, in the order in which they were met.
    LoadWithSave(
        "{" + kEpisodes +
        ",\"user_puzzles\":{\"pz_a_entity_id\":{\"entity_id\":\"pz_a_entity_id\",\"system_key\":\"pz_a\","
        "\"score\":6,\"stars_v2\":3},\"pz_b_entity_id\":{\"entity_id\":\"pz_b_entity_id\",\"system_key\":"
        "\"pz_b\",\"stars_v2\":4,\"medal\":1}},\"users\":{\"user_entity_id\":{\"entity_id\":\"user_entity_"
        "id\","
        "\"game_cash\":5,\"avatar\":\"cat\"}}}");
    EXPECT_EQ(Puzzle("pz_a")->score(), 6u);
    EXPECT_EQ(LinesWith("user_puzzles: members this version does not read"), 1u);
    EXPECT_TRUE(capture_.logged("user_puzzles: members this version does not read: \"stars_v2\", \"medal\""));
    EXPECT_EQ(LinesWith("users: members this version does not read: \"avatar\""), 1u);
    // Known members alone are not reported.
    EXPECT_FALSE(capture_.logged("user_episodes: members this version does not read"));
}

TEST_F(SavedEntriesTest, AnActionKeepsItsEntryAsReadUntilItChanges) {
    // The id carries the episode's key in front, "ep_a_" and then "ac_tail", unlike the puzzle ids
    // above, which are made from the system key alone.
    const std::string action =
        "\"ep_a_ac_tail_entity_id\":{\"entity_id\":\"ep_a_ac_tail_entity_id\",\"system_key\":\"ac_tail\","
        "\"last_order\":2,\"hint_seen\":1}";
    LoadWithSave("{" + kEpisodes + ",\"user_actions\":{" + action + "}}");
    EXPECT_TRUE(
        capture_.logged("user_actions: members this version does not read: \"hint_seen\"; they stay in "
                        "the file until their records are next saved"));
    // A newer version's member survives a start and a save...
    EXPECT_TRUE(Holds(Saved(), action));
    auto* record = engine::as<UserAction>(
        model()->FindUserDataByParentKeyByEntityId(UserAction::kKind, "ep_a_ac_tail_entity_id"));
    ASSERT_NE(record, nullptr);
    // The known member was read as 2 although the entry also holds one that is not understood.
    EXPECT_EQ(record->last_order(), 2);
    // ...and leaves with the record's next change.
    record->set_last_order(1, true);
    // Changing the order from 2 to 1 has the entry written anew from the record's own fields. The
    // record has no field for "hint_seen", so that member is gone from the file.
    const std::string saved = Saved();
    EXPECT_FALSE(Holds(saved, "hint_seen"));
    EXPECT_TRUE(Holds(saved, "\"last_order\":1"));
}

TEST_F(SavedEntriesTest, AMissionWhoseEntryStaysAsSavedDoesNotEndItsEpisode) {
    using testing_support::StoryEnvironment;
    // The system key is an array instead of a string, so ms_a2 can get no record from this entry
    // and no fresh one in its place.
    const std::string next_mission =
        "\"ep_a_ms_a2_entity_id\":{\"entity_id\":\"ep_a_ms_a2_entity_id\",\"system_key\":[\"ms_a2\"]}";
    DataController* data = LoadWithSave("{" + kEpisodes + ",\"user_missions\":{" + next_mission + "}}");
    data->ReStartEpisode("ep_a_entity_id");
    // Runs an action and whatever action each call hands back, until there is none. The limit of
    // 50 steps keeps a chain that leads back to itself from hanging the test.
    auto run = [&](UserAction* action) {
        for (int guard = 0; action && guard < 50; ++guard) action = data->ExcuteActionByUserAction(action);
    };
    run(data->MoveToPlace(StoryEnvironment::IdOf(UserPlace::kKind, "pl_a").c_str(), false));
    run(data->TouchItem(StoryEnvironment::IdOf(UserItem::kKind, "it_lamp").c_str()));
    run(data->TouchItem(StoryEnvironment::IdOf(UserItem::kKind, "it_bell").c_str()));
    // The first mission is complete, but its successor cannot be made.
    EXPECT_STREQ(environment_->Mission()->system_key(), "ms_a1");
    // A missing successor must not be taken for the end of the mission list: the episode stays on
    // ms_a1 and is not marked complete.
    EXPECT_FALSE(environment_->Episode()->is_complete());
    EXPECT_TRUE(Holds(Saved(), next_mission));
}

}  // namespace
