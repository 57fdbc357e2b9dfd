/*
 * Checks how an episode's record is made, changed, saved, reset and read back. Tests first load
 * the story data; those that name places, items or missions by system key then enter an episode,
 * because such keys become ids under the current episode. From there they call the episode's
 * methods and compare three views of the result: the registered records, the entry held for
 * saving, and the text of the save file. Puzzles stand apart from this, as their ids carry no
 * episode key and their records outlive a restarted episode.
 */
#include "model/user/user_episode.h"

#include <gtest/gtest.h>

#include "game/model/user/story_records_fixture.h"

namespace story_records_testing {
namespace {

using Strings = std::vector<std::string>;

class UserEpisodeTest : public StoryRecordsTest {};

TEST_F(UserEpisodeTest, ANewEpisodeListsItsPlacesAndPuzzlesUnderItsOwnEpisodeKey) {
    Load();
    EXPECT_EQ(EpisodeDependentUserData::GetEpisodeKey(), nullptr);  // restored after making the records
    for (const char* key : {"ep_1", "ep_2"}) {
        UserEpisode* episode = Episode(key);
        ASSERT_NE(episode, nullptr) << key;
        EXPECT_STREQ(episode->entity_id(), (std::string(key) + "_entity_id").c_str());
        // An empty list is still a real list object, so callers can ask for its size without a
        // null check. The assert stops the test before a missing list would be dereferenced.
        for (engine::Array* list : {episode->user_missions(), episode->user_events(), episode->user_items(),
                                    episode->user_notes()}) {
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->empty());
        }
        // The current mission starts out null rather than as an empty string, and a clear time of
        // 0 stands for never cleared.
        EXPECT_EQ(episode->cur_mission(), nullptr);
        EXPECT_EQ(episode->clear_time(), 0);
        EXPECT_FALSE(episode->is_complete());
    }
    // Place ids start with the episode key, as in ep_1_pl_office_entity_id, so two episodes could
    // use the same place key without clashing. Puzzle ids below have no such prefix.
    EXPECT_EQ(Texts(Episode("ep_1")->user_places()),
              (Strings{"ep_1_pl_office_entity_id", "ep_1_pl_street_entity_id"}));
    EXPECT_EQ(Texts(Episode("ep_2")->user_places()), (Strings{"ep_2_pl_bar_entity_id"}));
    EXPECT_EQ(Texts(Episode("ep_1")->user_puzzles()),
              (Strings{"pz_maze_entity_id", "pz_pick_entity_id", "pz_search_entity_id"}));
    // The places' items are the episode's too.
    EXPECT_NE(FindById<UserItem>(UserItem::kKind, "ep_1_it_key_entity_id"), nullptr);
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserEpisodeTest, EveryMemberSurvivesASaveAndARestart) {
    Load();
    // Entering ep_1 has to come before the calls by system key below: it is what turns it_key into
    // ep_1_it_key_entity_id.
    UserEpisode* episode = Enter("ep_1");
    episode->set_cur_mission("ep_1_ms_1_entity_id", true);
    episode->set_cur_action("ep_1_ac_talk_entity_id", true);
    episode->set_cur_place("ep_1_pl_street_entity_id", true);
    episode->set_cur_bgm("bgm_rain", true);
    episode->set_clear_time(1700000000, true);
    episode->set_is_complete(true, true);
    episode->set_is_locked(true, true);
    // The item and note calls take a system key and build the id themselves, while the event and
    // mission calls take the finished entity id. Passing one kind where the other is expected
    // would list an id that matches no record.
    episode->AddUserItemBySystemKey("it_key");
    episode->AddUserNoteEntityIdBySystemKey("nt_map");
    episode->AddUserEventEntityId("ep_1_ev_extra_entity_id");
    episode->AddUserMissionEntityId("ep_1_ms_1_entity_id");
    // The setters above were told to sync through their last argument. Adding a mission id has no
    // such argument and leaves the save entry as it was, so this call is needed before the
    // restart.
    episode->Sync();

    Restart();
    // The episode is looked up again because the pointer from before the restart must not be used
    // for the reloaded records.
    episode = Episode("ep_1");
    ASSERT_NE(episode, nullptr);
    EXPECT_STREQ(episode->cur_mission(), "ep_1_ms_1_entity_id");
    EXPECT_STREQ(episode->cur_action(), "ep_1_ac_talk_entity_id");
    EXPECT_STREQ(episode->cur_place(), "ep_1_pl_street_entity_id");
    EXPECT_STREQ(episode->cur_bgm(), "bgm_rain");
    EXPECT_EQ(episode->clear_time(), 1700000000);
    EXPECT_TRUE(episode->is_complete());
    EXPECT_TRUE(episode->is_locked());
    EXPECT_EQ(Texts(episode->user_items()), (Strings{"ep_1_it_key_entity_id"}));
    EXPECT_EQ(Texts(episode->user_notes()), (Strings{"ep_1_nt_map_entity_id"}));
    EXPECT_EQ(Texts(episode->user_events()), (Strings{"ep_1_ev_extra_entity_id"}));
    EXPECT_EQ(Texts(episode->user_missions()), (Strings{"ep_1_ms_1_entity_id"}));
    // The saved lists hold only ids. Getting the items and notes back as records shows that those
    // ids still resolve after loading.
    EXPECT_EQ(Keys(episode->GetBagItemList()), (Strings{"it_key"}));
    EXPECT_EQ(Keys(episode->GetNoteList()), (Strings{"nt_map"}));
}

TEST_F(UserEpisodeTest, UnsetTextsAreLeftOutOfTheSaveEntryAndListsAreCopies) {
    Load();
    UserEpisode* episode = Episode("ep_2");
    episode->set_cur_bgm("bgm_bar", true);
    // Setting a value first and then null shows that clearing a text removes its field from the
    // entry, instead of leaving the old value or writing a null.
    episode->set_cur_bgm(nullptr, true);
    const std::string saved = SavedJson(UserEpisode::kKind, "ep_2_entity_id");
    // The whole entry is compared, so field order counts too. Flags are written as 0 or 1, empty
    // lists stay as [], and the unset current mission, action, place and music have no field at
    // all.
    EXPECT_EQ(
        saved,
        "{\"entity_id\":\"ep_2_entity_id\",\"system_key\":\"ep_2\",\"user_missions\":[],\"user_events\":[],"
        "\"user_places\":[\"ep_2_pl_bar_entity_id\"],\"user_items\":[],\"user_notes\":[],"
        "\"user_puzzles\":[\"pz_quiz_entity_id\"],\"clear_time\":0,\"is_complete\":0,\"is_locked\":0}");
    // A list change without a sync is not in the entry until the next sync.
    episode->AddUserMissionEntityId("ep_2_ms_2_entity_id");
    EXPECT_EQ(SavedJson(UserEpisode::kKind, "ep_2_entity_id"), saved);
    episode->Sync();
    EXPECT_NE(
        SavedJson(UserEpisode::kKind, "ep_2_entity_id").find("\"user_missions\":[\"ep_2_ms_2_entity_id\"]"),
        std::string::npos);
}

TEST_F(UserEpisodeTest, AnEpisodeIsOpenWhenItsPredecessorWasClearedOnceEvenAfterARestart) {
    Load();
    EXPECT_TRUE(Episode("ep_1")->IsOpen());
    // The first episode has no predecessor, and that alone makes it open. For ep_2 the answer
    // depends on the record of ep_1.
    EXPECT_EQ(Episode("ep_1")->GetPreUserEpisode(), nullptr);
    EXPECT_EQ(Episode("ep_2")->GetPreUserEpisode(), Episode("ep_1"));
    EXPECT_FALSE(Episode("ep_2")->IsOpen());

    UserEpisode* first = Enter("ep_1");
    first->SetToComplete();
    EXPECT_NE(first->clear_time(), 0);
    EXPECT_TRUE(first->is_complete());
    EXPECT_TRUE(Episode("ep_2")->IsOpen());

    // Deleting the save data takes back is_complete but keeps clear_time. Whether ep_2 is open
    // must therefore rest on the clear time; going by is_complete would lock it again as soon as
    // ep_1 is replayed.
    first->DeleteSaveData();
    EXPECT_FALSE(first->is_complete());
    EXPECT_TRUE(Episode("ep_2")->IsOpen());
}

TEST_F(UserEpisodeTest, TheScoreIsTheIntegerMeanOfTheClearedPuzzles) {
    Load();
    UserEpisode* episode = Episode("ep_1");
    // With no cleared puzzle there is nothing to divide by, and the score is 0.
    EXPECT_EQ(episode->GetScore(), 0u);
    EXPECT_EQ(episode->GetCompletePuzzleNum(), 0u);
    const struct {
        const char* key;
        unsigned score;
    } kPlays[] = {{"pz_maze", 10}, {"pz_pick", 7}, {"pz_search", 6}};
    for (const auto& play : kPlays) {
        // The puzzles are found without entering an episode, since their ids do not depend on the
        // current one.
        auto* puzzle = Find<UserPuzzle>(UserPuzzle::kKind, play.key);
        puzzle->set_score(play.score, true);
        puzzle->SetToCompleted();
    }
    // The scores 10, 7 and 6 add up to 23, and the integer division drops the remainder, giving 7
    // and not the rounded 8.
    EXPECT_EQ(episode->GetScore(), 7u);  // 23 / 3
    EXPECT_EQ(episode->GetCompletePuzzleNum(), 3u);

    // Played but not cleared in this run: left out.
    Find<UserPuzzle>(UserPuzzle::kKind, "pz_maze")->Reset();
    // The reset takes pz_maze out of both the sum and the divisor: 7 and 6 make 13, and half of
    // that is cut to 6. Keeping it in the divisor would give 4.
    EXPECT_EQ(episode->GetScore(), 6u);  // 13 / 2
    // The second argument narrows the list to puzzles cleared in this run. pz_maze, just reset, is
    // missing only when it is true.
    EXPECT_EQ(Keys(episode->GetPuzzleList(true, false)), (Strings{"pz_maze", "pz_pick", "pz_search"}));
    EXPECT_EQ(Keys(episode->GetPuzzleList(true, true)), (Strings{"pz_pick", "pz_search"}));
}

TEST_F(UserEpisodeTest, RestartingKeepsThePuzzleRecordsResetAndRebuildsEverythingElse) {
    Load();
    UserEpisode* episode = Enter("ep_1");
    // Entering the mission makes its events and their action chains, so the deletion below has a
    // whole tree of records to remove.
    UserMission* mission = EnterFirstMission(episode);
    ASSERT_NE(mission, nullptr);
    auto* puzzle = Find<UserPuzzle>(UserPuzzle::kKind, "pz_pick");
    puzzle->set_score(6, true);
    puzzle->set_is_buy_hint(true, true);
    puzzle->SetToCompleted();
    // Both clear times are noted before the deletion, because they are expected to come through it
    // unchanged.
    const long cleared_at = puzzle->clear_time();
    episode->AddUserItemBySystemKey("it_coin");
    episode->AddUserNoteEntityIdBySystemKey("nt_map");
    episode->AddUserEventEntityId("ep_1_ev_look_entity_id");
    // This pointer is kept to compare addresses later. The restart replaces the place records, so
    // it must not be read through afterwards.
    auto* old_place = Find<UserPlace>(UserPlace::kKind, "pl_street");
    old_place->set_is_locked(false, true);
    Find<UserItem>(UserItem::kKind, "it_lamp")->set_state(2, true);
    // Completing the episode first gives the deletion something to undo: is_complete has to fall
    // back while clear_time stays.
    episode->SetToComplete();
    const long episode_cleared_at = episode->clear_time();

    episode->DeleteSaveData();

    // The puzzle is the same object as before, reset in place, so pointers to it stay valid. Its
    // score returns from 6 to 10, while the clear time and the bought hint are kept.
    EXPECT_EQ(Find<UserPuzzle>(UserPuzzle::kKind, "pz_pick"), puzzle);
    EXPECT_FALSE(puzzle->is_cleared());
    EXPECT_EQ(puzzle->score(), 10u);
    EXPECT_EQ(puzzle->clear_time(), cleared_at);
    EXPECT_TRUE(puzzle->is_buy_hint());
    for (engine::Array* list :
         {episode->user_missions(), episode->user_events(), episode->user_items(), episode->user_notes()})
        EXPECT_TRUE(list->empty());
    EXPECT_EQ(episode->cur_mission(), nullptr);
    EXPECT_FALSE(episode->is_complete());
    EXPECT_EQ(episode->clear_time(), episode_cleared_at);
    // The mission went with its events and their chains.
    EXPECT_EQ(Find<UserMission>(UserMission::kKind, "ms_1"), nullptr);
    EXPECT_EQ(Find<UserEvent>(UserEvent::kKind, "ev_touch"), nullptr);
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_talk"), nullptr);
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_question"), nullptr);
    // it_coin was in the episode only through the bag, so rebuilding the places does not bring it
    // back. it_lamp belongs to a place and is made anew below with state 0.
    EXPECT_EQ(Find<UserItem>(UserItem::kKind, "it_coin"), nullptr);
    EXPECT_EQ(Find<UserNote>(UserNote::kKind, "nt_map"), nullptr);
    // The save entry is checked as well as the record, since an entry left behind would bring the
    // mission back on the next load.
    EXPECT_EQ(SavedEntry(UserMission::kKind, "ep_1_ms_1_entity_id"), nullptr);
    // New places with their items as at the start.
    auto* place = Find<UserPlace>(UserPlace::kKind, "pl_street");
    ASSERT_NE(place, nullptr);
    EXPECT_NE(place, old_place);
    EXPECT_TRUE(place->is_locked());
    EXPECT_EQ(Find<UserItem>(UserItem::kKind, "it_lamp")->state(), 0);
    EXPECT_EQ(Texts(episode->user_places()),
              (Strings{"ep_1_pl_office_entity_id", "ep_1_pl_street_entity_id"}));
    // Written to the file.
    EXPECT_NE(FileText().find("\"ep_1_entity_id\":{\"entity_id\":\"ep_1_entity_id\",\"system_key\":\"ep_1\","
                              "\"user_missions\":[]"),
              std::string::npos);
    // Searching the whole file for the id also catches a leftover mention in some other record's
    // list, which looking up the mission's own entry would miss.
    EXPECT_EQ(FileText().find("ep_1_ms_1_entity_id"), std::string::npos);
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserEpisodeTest, TheBagTakesAnItemOnceAndRemovingAnAbsentItemChangesNothing) {
    Load();
    UserEpisode* episode = Enter("ep_1");
    episode->AddUserItemBySystemKey("it_key");
    // The second call with the same key must leave the list at one id.
    episode->AddUserItemBySystemKey("it_key");
    EXPECT_EQ(Texts(episode->user_items()), (Strings{"ep_1_it_key_entity_id"}));
    // The bag holds the place's own item record.
    EXPECT_EQ(Keys(episode->GetBagItemList()), (Strings{"it_key"}));
    // The pointers are equal, so the bag shares the record with the place and does not copy it. A
    // state change made through one is seen through the other.
    EXPECT_EQ(episode->GetBagItemList()->objectAtIndex(0),
              Find<UserPlace>(UserPlace::kKind, "pl_office")->GetUserItemBySystemKey("it_key"));

    // The full entry is kept as text, so a failed removal that disturbed some other member would
    // show up too.
    const std::string saved = SavedJson(UserEpisode::kKind, "ep_1_entity_id");
    EXPECT_EQ(episode->RemoveUserItemBySystemKey("it_lamp"), nullptr);
    EXPECT_EQ(Texts(episode->user_items()), (Strings{"ep_1_it_key_entity_id"}));
    EXPECT_EQ(SavedJson(UserEpisode::kKind, "ep_1_entity_id"), saved);

    // Only the id leaves the bag. The caller gets the record back and can go on using it, as it
    // stays registered.
    UserItem* removed = episode->RemoveUserItemBySystemKey("it_key");
    ASSERT_NE(removed, nullptr);
    EXPECT_STREQ(removed->system_key(), "it_key");
    EXPECT_TRUE(episode->user_items()->empty());
    EXPECT_EQ(Find<UserItem>(UserItem::kKind, "it_key"), removed);  // the record stays
}

TEST_F(UserEpisodeTest, TheFirstMissionIsMadeOnceAndListsTheActionsOfItsChains) {
    Load();
    UserEpisode* episode = Enter("ep_1");
    // This getter has side effects: when the first mission does not exist yet, it makes the
    // record, registers it and sets cur_mission.
    UserMission* mission = episode->GetFirstMission();
    ASSERT_NE(mission, nullptr);
    EXPECT_STREQ(mission->entity_id(), "ep_1_ms_1_entity_id");
    EXPECT_STREQ(episode->cur_mission(), "ep_1_ms_1_entity_id");
    EXPECT_EQ(Texts(mission->user_events()), (Strings{"ep_1_ev_touch_entity_id", "ep_1_ev_look_entity_id"}));
    // Each event's first action belongs to the event alone; the rest of the
    // chain was made while the mission was current.
    EXPECT_EQ(Texts(mission->user_actions()),
              (Strings{"ep_1_ac_unlock_entity_id", "ep_1_ac_question_entity_id"}));
    // The chain runs ac_talk, ac_question, ac_unlock. ac_talk is held by the event and so is
    // absent from the mission's list. ac_unlock comes before ac_question there because an action
    // makes its successor before it is listed itself.
    EXPECT_STREQ(Find<UserEvent>(UserEvent::kKind, "ev_touch")->user_action(), "ep_1_ac_talk_entity_id");
    // Registered and written at once.
    EXPECT_NE(FileText().find("\"ep_1_ms_1_entity_id\":{\"entity_id\":\"ep_1_ms_1_entity_id\",\"system_key\":"
                              "\"ms_1\",\"user_events\":[\"ep_1_ev_touch_entity_id\""),
              std::string::npos);

    // The story is moved on to another mission to show that asking for the first one again returns
    // the existing record and does not pull cur_mission back.
    episode->set_cur_mission("ep_1_ms_1b_entity_id", true);
    EXPECT_EQ(episode->GetFirstMission(), mission);
    EXPECT_STREQ(episode->cur_mission(), "ep_1_ms_1b_entity_id");
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserEpisodeTest, TheFirstPlaceIsUnlockedWhenAskedForAndStandsInForNoCurrentPlace) {
    Load();
    UserEpisode* episode = Enter("ep_1");
    auto* office = Find<UserPlace>(UserPlace::kKind, "pl_office");
    EXPECT_TRUE(office->is_locked());
    // No current place is set yet, so the call falls back to the first place in the list. It also
    // unlocks that place and writes the change to the save entry, so it is more than a plain read.
    EXPECT_EQ(episode->GetCurUserPlace(), office);
    EXPECT_FALSE(office->is_locked());
    EXPECT_NE(SavedJson(UserPlace::kKind, "ep_1_pl_office_entity_id").find("\"is_locked\":0"),
              std::string::npos);

    episode->set_cur_place("ep_1_pl_street_entity_id", true);
    EXPECT_EQ(episode->GetCurUserPlace(), Find<UserPlace>(UserPlace::kKind, "pl_street"));
    // The fallback is for an unset place only. An id that matches no record gives null, which
    // callers have to expect.
    episode->set_cur_place("ep_1_pl_gone_entity_id", true);
    EXPECT_EQ(episode->GetCurUserPlace(), nullptr);

    episode->UnLockPlaceBySystemKey("pl_street");
    EXPECT_FALSE(Find<UserPlace>(UserPlace::kKind, "pl_street")->is_locked());
    EXPECT_EQ(episode->GetUserPlaceBySystemKey("pl_street"), Find<UserPlace>(UserPlace::kKind, "pl_street"));
    EXPECT_EQ(episode->GetUserPlaceBySystemKey("pl_bar"), nullptr);  // another episode's place
    EXPECT_EQ(Keys(episode->GetPlaceList()), (Strings{"pl_office", "pl_street"}));
}

TEST_F(UserEpisodeTest, APuzzleListLeftBehindByTheStaticDataIsRebuiltAtStartKeepingResults) {
    Load();
    UserEpisode* episode = Episode("ep_1");
    // A score is stored first, to tell rebuilding the list of ids apart from remaking the puzzle
    // records, which would lose it.
    Find<UserPuzzle>(UserPuzzle::kKind, "pz_pick")->set_score(6, true);
    // An older file: another order, a puzzle that is no longer listed, one missing.
    episode->user_puzzles()->removeAllObjects();
    for (const char* id : {"pz_pick_entity_id", "pz_quiz_entity_id"})
        episode->user_puzzles()->addObject(engine::String::create(id));
    // The list was edited directly, so it has to be synced to reach the save entry. Without this
    // the restart would load the correct list and the test would prove nothing.
    episode->Sync();
    Restart();
    episode = Episode("ep_1");
    // The list follows the static data again in content and order: pz_quiz is dropped, pz_maze and
    // pz_search return, and pz_pick moves to second place.
    EXPECT_EQ(Texts(episode->user_puzzles()),
              (Strings{"pz_maze_entity_id", "pz_pick_entity_id", "pz_search_entity_id"}));
    EXPECT_EQ(Find<UserPuzzle>(UserPuzzle::kKind, "pz_pick")->score(), 6u);
}

TEST_F(UserEpisodeTest, StaticReadsOfAnEpisodeWithoutItsStaticRecordReportAndAnswerNothing) {
    Load();
    // The episode is built by hand, outside the loaded records. Adopting hands the reference from
    // new to the smart pointer, which releases the object at the end of the test.
    engine::RefPtr<UserEpisode> orphan = engine::RefPtr<UserEpisode>::adopt(new UserEpisode);
    orphan->LoadContainer();
    EXPECT_EQ(orphan->GetFirstMissionKey(), nullptr);
    EXPECT_EQ(orphan->GetOrder(), 0);
    EXPECT_EQ(orphan->GetTotalPuzzleNum(), 0);
    EXPECT_EQ(orphan->GetHeadLine(), nullptr);
    EXPECT_EQ(orphan->GetFirstMission(), nullptr);
    EXPECT_EQ(orphan->GetPreUserEpisode(), nullptr);
    const std::vector<std::string> boxes = capture_.assertTexts();
    // Six calls give six reports in call order, so index 3 belongs to GetHeadLine, the fourth
    // call.
    ASSERT_EQ(boxes.size(), 6u);
    // Finding the text at position 0 means the report starts with it. The number after "line:" is
    // left out of the comparison so that edits to the source do not break the test.
    EXPECT_EQ(boxes[0].rfind("model/user/user_episode function:GetFirstMissionKey line:", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[3].rfind("model/user/user_episode function:GetHeadLine line:", 0), 0u) << boxes[3];
    // Wrapping the expected text in std::string compares characters; two plain C strings would be
    // compared by address.
    EXPECT_EQ(Episode("ep_1")->GetHeadLine(), std::string("첫 번째 사건"));
    EXPECT_EQ(Episode("ep_1")->GetTotalPuzzleNum(), 3);
    EXPECT_STREQ(Episode("ep_1")->GetArticle(), "ar_1");
    EXPECT_EQ(Texts(Episode("ep_1")->GetSounds()), (Strings{"rain"}));
}

}  // namespace
}  // namespace story_records_testing
