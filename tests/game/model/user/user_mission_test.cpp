/*
 * Follows missions, their events and the action chains behind the events, from creation to
 * deletion and through restarts. A mission lists its events, an event holds its first action, and
 * each action may name a next one; the later actions are listed by the mission that is current
 * when they are made. Records refer to one another by entity id, and system keys are resolved
 * under the current episode, so an episode has to be entered before anything is looked up by key.
 * Most tests begin with StartFirstEpisode, which does these steps in order.
 */
#include "model/user/user_mission.h"

#include <gtest/gtest.h>

#include "game/model/user/story_records_fixture.h"
#include "model/user/user_action.h"
#include "model/user/user_event.h"

namespace story_records_testing {
namespace {

using Strings = std::vector<std::string>;

// Adds to the shared fixture a shortcut into the first mission of ep_1 and keeps the episode for
// later checks.
class UserMissionTest : public StoryRecordsTest {
protected:
    // ep_1 current, its first mission entered.
    UserMission* StartFirstEpisode() {
        // The order matters: the data must be there before an episode can be entered, and the
        // mission, its events and its actions get their ids from the entered episode.
        Load();
        episode_ = Enter("ep_1");
        return EnterFirstMission(episode_);
    }

    // Null until StartFirstEpisode has run. After a restart it has to be looked up again before
    // use.
    UserEpisode* episode_ = nullptr;
};

TEST_F(UserMissionTest, PerEpisodeRecordsCarryTheCurrentEpisodeKey) {
    Load();
    Enter("ep_2");
    // Loading by parent key and system key makes the record, whereas Find only looks for one that
    // exists.
    auto* action =
        engine::as<UserAction>(model()->LoadUserDataByParentKeyBySystemKey(UserAction::kKind, "ac_note"));
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->entity_id(), "ep_2_ac_note_entity_id");
    Enter("ep_1");
    // The action made under ep_2 is still registered by its own id, but with ep_1 current the key
    // leads to ep_1_ac_note_entity_id, which nobody has made.
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_note"), nullptr);
    EXPECT_STREQ(AbstractUserData::GetEntityId(UserMission::kKind, "ms_1"), "ep_1_ms_1_entity_id");
}

TEST_F(UserMissionTest, AMissionCompletesOnceItListsEnoughEventsAndNoRequiredOneIsOpen) {
    UserMission* mission = StartFirstEpisode();
    ASSERT_NE(mission, nullptr);
    auto* touch = Find<UserEvent>(UserEvent::kKind, "ev_touch");  // required
    auto* look = Find<UserEvent>(UserEvent::kKind, "ev_look");    // optional
    touch->set_is_completed(true, true);
    look->set_is_completed(true, true);
    EXPECT_FALSE(mission->IsCompleted());  // two listed, three needed

    // The second call must not list the event twice. The count goes from two to three and stays
    // there; counting a duplicate would let a mission complete too early.
    mission->AddEventEntityIdToUserEventsBySystemKey("ev_extra");
    mission->AddEventEntityIdToUserEventsBySystemKey("ev_extra");
    EXPECT_EQ(mission->user_events()->count(), 3u);
    // ev_extra is still open, yet the mission is complete. An optional event counts towards the
    // needed number just by being listed, and only required ones must also be completed.
    EXPECT_FALSE(Find<UserEvent>(UserEvent::kKind, "ev_extra")->is_completed());
    EXPECT_TRUE(mission->IsCompleted());

    // Three events are still listed, so this shows that an open required event is enough by itself
    // to hold the mission back.
    touch->set_is_completed(false, true);
    EXPECT_FALSE(mission->IsCompleted());
}

TEST_F(UserMissionTest, OnlyOpenOptionalEventsAreCarriedIntoTheEpisode) {
    UserMission* mission = StartFirstEpisode();
    mission->AddEventEntityIdToUserEventsBySystemKey("ev_extra");
    // The three events now cover three cases: required and open, optional and open, and completed.
    // Only the second kind is carried over.
    Find<UserEvent>(UserEvent::kKind, "ev_extra")->set_is_completed(true, true);
    // ev_touch is required and open, ev_look optional and open.
    mission->SaveRemainEvents();
    EXPECT_EQ(Texts(episode_->user_events()), (Strings{"ep_1_ev_look_entity_id"}));
}

TEST_F(UserMissionTest, TheNextMissionIsMadeFromTheFirstStaticSuccessor) {
    UserMission* mission = StartFirstEpisode();
    // The call makes the next mission's record along with its events, while GetNextMissonKey just
    // gives the key.
    UserMission* next = mission->GetNextMission();
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->entity_id(), "ep_1_ms_1b_entity_id");
    EXPECT_STREQ(mission->GetNextMissonKey(), "ms_1b");
    EXPECT_EQ(Texts(next->user_events()), (Strings{"ep_1_ev_count_entity_id"}));
    // Having no successor is a normal end of the story line: the result is null and, as the last
    // check shows, nothing is reported.
    EXPECT_EQ(next->GetNextMission(), nullptr);
    EXPECT_EQ(next->GetNextMissonKey(), nullptr);
    EXPECT_EQ(next->GetEventCount(), 1u);
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserMissionTest, CountingDownGoesBelowZero) {
    StartFirstEpisode();
    // ev_count belongs to the following mission, so it is loaded directly here without entering
    // that mission.
    auto* event =
        engine::as<UserEvent>(model()->LoadUserDataByParentKeyBySystemKey(UserEvent::kKind, "ev_count"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->check_num(), 1);
    event->Check();
    EXPECT_EQ(event->check_num(), 0);
    // The counter is not held at zero: it runs 1, 0, -1, and the negative value is also written to
    // the save entry. Code that reads it has to cope with values below zero.
    event->Check();
    EXPECT_EQ(event->check_num(), -1);
    EXPECT_NE(SavedJson(UserEvent::kKind, "ep_1_ev_count_entity_id").find("\"check_num\":-1"),
              std::string::npos);
}

TEST_F(UserMissionTest, TheCarriedEventRidesAlongTheChain) {
    StartFirstEpisode();
    auto* event = Find<UserEvent>(UserEvent::kKind, "ev_touch");
    // Asking the event for its action also stamps the event's id on that action, which is how the
    // chain knows what started it.
    UserAction* talk = event->GetAction();
    ASSERT_NE(talk, nullptr);
    EXPECT_STREQ(talk->trigger_event_id(), "ep_1_ev_touch_entity_id");
    EXPECT_EQ(talk->GetTriggerEvent(), event);

    // Stepping forward moves the event id instead of copying it: ac_talk loses it and ac_question
    // takes it over. Code that needs the event from ac_talk has to read it before this call.
    UserAction* question = talk->GetNextAction();
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->system_key(), "ac_question");
    EXPECT_EQ(talk->trigger_event_id(), nullptr);
    EXPECT_EQ(question->GetTriggerEvent(), event);
    EXPECT_NE(SavedJson(UserAction::kKind, "ep_1_ac_question_entity_id").find("\"trigger_event_id\""),
              std::string::npos);

    // A next action that carries an event already keeps it, and so does
    // this one.
    UserAction* unlock = Find<UserAction>(UserAction::kKind, "ac_unlock");
    unlock->set_trigger_event_id("ep_1_ev_look_entity_id", true);
    EXPECT_EQ(question->GetNextAction(), unlock);
    EXPECT_STREQ(question->trigger_event_id(), "ep_1_ev_touch_entity_id");
    EXPECT_STREQ(unlock->trigger_event_id(), "ep_1_ev_look_entity_id");

    EXPECT_EQ(unlock->GetNextAction(), nullptr);  // the chain ends
}

TEST_F(UserMissionTest, OnlyTheFirstAnswerDecidesWhetherAQuestionWasRightAtOnce) {
    StartFirstEpisode();
    UserAction* question = Find<UserAction>(UserAction::kKind, "ac_question");
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->IsCorrectByOnce());
    // A last order of -1 means that no answer has been given yet. It cannot be 0, since 0 is the
    // first answer.
    EXPECT_EQ(question->last_order(), -1);

    // Answer 0 is wrong and answer 1 is right. The wrong first try settles correct_by_once as
    // false, so the right second try returns true and updates last_order but cannot change that
    // flag.
    EXPECT_FALSE(question->SelectQuestion(0));
    EXPECT_FALSE(question->correct_by_once());
    EXPECT_EQ(question->last_order(), 0);
    EXPECT_TRUE(question->SelectQuestion(1));
    EXPECT_FALSE(question->correct_by_once());
    EXPECT_EQ(question->last_order(), 1);
    EXPECT_FALSE(question->IsCorrectByOnce());
    EXPECT_NE(SavedJson(UserAction::kKind, "ep_1_ac_question_entity_id").find("\"last_order\":1"),
              std::string::npos);

    // Another question of the episode answered right at once.
    question->set_last_order(-1, true);
    // With last_order back at -1 the same question counts as unanswered, so this answer is a first
    // one again and sets the flag.
    EXPECT_TRUE(question->SelectQuestion(1));
    EXPECT_TRUE(question->IsCorrectByOnce());

    // Not a question: nothing is recorded.
    UserAction* unlock = Find<UserAction>(UserAction::kKind, "ac_unlock");
    EXPECT_FALSE(unlock->SelectQuestion(1));
    EXPECT_EQ(unlock->last_order(), -1);
    EXPECT_FALSE(unlock->IsCorrectByOnce());
}

TEST_F(UserMissionTest, AnEventMadeAgainGetsANewFirstActionAndFindsTheRestOfItsChain) {
    StartFirstEpisode();
    UserAction* first = Find<UserAction>(UserAction::kKind, "ac_talk");
    UserAction* second = Find<UserAction>(UserAction::kKind, "ac_question");
    // Loading a key that is already registered makes a new event in place of the old one. Its
    // first action is made again too, while the later actions are found by id and reused.
    auto* again =
        engine::as<UserEvent>(model()->LoadUserDataByParentKeyBySystemKey(UserEvent::kKind, "ev_touch"));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->user_action(), "ep_1_ac_talk_entity_id");
    EXPECT_NE(Find<UserAction>(UserAction::kKind, "ac_talk"), first);
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_question"), second);
    // The replaced event goes without touching the new first action.
    UserAction* new_first = Find<UserAction>(UserAction::kKind, "ac_talk");
    // Draining the pool lets the replaced event go now and not at some later point. Both events
    // hold the same action id, so a cleanup by that id would delete the action the new event
    // relies on.
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_talk"), new_first);
    EXPECT_NE(SavedEntry(UserAction::kKind, "ep_1_ac_talk_entity_id"), nullptr);
    // The rest of the chain was found, not made again, so it is listed once.
    EXPECT_EQ(Texts(episode_->GetCurUserMission()->user_actions()),
              (Strings{"ep_1_ac_unlock_entity_id", "ep_1_ac_question_entity_id"}));
}

TEST_F(UserMissionTest, AChainThatLeadsBackIntoItselfIsCutInsteadOfRecursing) {
    UserMission* mission = StartFirstEpisode();
    // Earlier reports are dropped so that the count of two below covers the two loops alone.
    capture_.clear();
    for (const char* key : {"ev_loop", "ev_self"}) mission->AddEventEntityIdToUserEventsBySystemKey(key);
    auto* loop_a =
        FindById<UserAction>(UserAction::kKind, Find<UserEvent>(UserEvent::kKind, "ev_loop")->user_action());
    ASSERT_NE(loop_a, nullptr);
    // The chain goes from ac_loop_a to ac_loop_b and back. The first link stays and the one that
    // would close the circle is left null. ac_self, which names itself, loses its only link. Each
    // cut gives one report.
    EXPECT_STREQ(loop_a->next_action(), "ep_1_ac_loop_b_entity_id");
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_loop_b")->next_action(), nullptr);
    EXPECT_EQ(Find<UserAction>(UserAction::kKind, "ac_self")->next_action(), nullptr);
    const std::vector<std::string> boxes = capture_.assertTexts();
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes)
        EXPECT_EQ(box.rfind("model/user/user_action function:UnMarshallWithStaticData", 0), 0u) << box;
}

TEST_F(UserMissionTest, DeletingAMissionRemovesItsEventsAndAllItsActions) {
    UserMission* mission = StartFirstEpisode();
    // The id is copied because the mission's own text goes away with the record, and it is needed
    // again after the removal.
    const std::string id = mission->entity_id();
    model()->RemoveUserDataByParentKeyByEntityId(UserMission::kKind, id.c_str());
    for (const char* event : {"ep_1_ev_touch_entity_id", "ep_1_ev_look_entity_id"}) {
        EXPECT_EQ(FindById<UserEvent>(UserEvent::kKind, event), nullptr) << event;
        EXPECT_EQ(SavedEntry(UserEvent::kKind, event), nullptr) << event;
    }
    // ac_talk hangs on its event, while ac_question and ac_unlock are in the mission's own list.
    // Both routes have to be followed for all of them to disappear, from the records and from the
    // save entries.
    for (const char* action : {"ep_1_ac_talk_entity_id", "ep_1_ac_question_entity_id",
                               "ep_1_ac_unlock_entity_id", "ep_1_ac_note_entity_id"}) {
        EXPECT_EQ(FindById<UserAction>(UserAction::kKind, action), nullptr) << action;
        EXPECT_EQ(SavedEntry(UserAction::kKind, action), nullptr) << action;
    }
    EXPECT_EQ(SavedEntry(UserMission::kKind, id.c_str()), nullptr);
    EXPECT_TRUE(capture_.assertTexts().empty());
}

TEST_F(UserMissionTest, EventsAndActionsSurviveASaveAndARestart) {
    StartFirstEpisode();
    auto* event = Find<UserEvent>(UserEvent::kKind, "ev_touch");
    event->set_is_completed(true, true);
    event->set_check_num(5, true);
    UserAction* question = Find<UserAction>(UserAction::kKind, "ac_question");
    // Set by hand, because nothing in this test walks the chain to pass the event on.
    question->set_trigger_event_id("ep_1_ev_touch_entity_id", true);
    question->set_correct_by_once(true, true);
    question->set_last_order(2, true);

    Restart();
    // Finding the event by key without entering an episode works only because the current episode
    // is restored as well.
    event = Find<UserEvent>(UserEvent::kKind, "ev_touch");
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->is_completed());
    EXPECT_EQ(event->check_num(), 5);
    EXPECT_STREQ(event->user_action(), "ep_1_ac_talk_entity_id");
    question = Find<UserAction>(UserAction::kKind, "ac_question");
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->trigger_event_id(), "ep_1_ev_touch_entity_id");
    EXPECT_STREQ(question->next_action(), "ep_1_ac_unlock_entity_id");
    EXPECT_TRUE(question->correct_by_once());
    EXPECT_EQ(question->last_order(), 2);
    EXPECT_EQ(question->GetType(), UserAction::kQuestionType);
    EXPECT_STREQ(question->GetTargetKey(), "qu_1");
    // An action at the end of its chain with no event has neither a next_action nor a
    // trigger_event_id field. The flag and the unanswered -1 are written even though they are the
    // starting values.
    EXPECT_EQ(
        SavedJson(UserAction::kKind, "ep_1_ac_unlock_entity_id"),
        "{\"entity_id\":\"ep_1_ac_unlock_entity_id\",\"system_key\":\"ac_unlock\",\"correct_by_once\":0,"
        "\"last_order\":-1}");
    // The assignment inside the check also replaces the pointer from before the restart, which the
    // next line depends on.
    EXPECT_EQ(episode_ = Episode("ep_1"), user()->GetCurEpisode());
    EXPECT_EQ(episode_->GetCurUserMission(), Find<UserMission>(UserMission::kKind, "ms_1"));
}

TEST_F(UserMissionTest, ActionsListedAfterARestartReachTheSaveFile) {
    StartFirstEpisode();
    Restart();
    // The mission comes from the save here, so its action list is the loaded one. Adding to that
    // list must reach the file just as it does for a freshly made mission.
    UserMission* mission = Episode("ep_1")->GetCurUserMission();
    ASSERT_NE(mission, nullptr);
    // Made while the mission is current, as a story step does.
    ASSERT_NE(UserAction::FindUserActionByActionKey("ac_item"), nullptr);
    EXPECT_EQ(Texts(mission->user_actions()).back(), "ep_1_ac_item_entity_id");

    Restart();
    mission = Episode("ep_1")->GetCurUserMission();
    // The new action is appended after the two that were loaded, and the earlier order is kept.
    EXPECT_EQ(Texts(mission->user_actions()),
              (Strings{"ep_1_ac_unlock_entity_id", "ep_1_ac_question_entity_id", "ep_1_ac_item_entity_id"}));
}

TEST_F(UserMissionTest, FindingAnActionByKeyMakesItOnlyWhenMissing) {
    UserMission* mission = StartFirstEpisode();
    // A null key and an empty key both give null, so nothing is made or listed for them.
    EXPECT_EQ(UserAction::FindUserActionByActionKey(nullptr), nullptr);
    EXPECT_EQ(UserAction::FindUserActionByActionKey(""), nullptr);
    const std::size_t listed = mission->user_actions()->count();
    UserAction* question = UserAction::FindUserActionByActionKey("ac_question");
    EXPECT_EQ(question, Find<UserAction>(UserAction::kKind, "ac_question"));
    // The action already exists, so it is returned as it is and the mission's list does not grow.
    EXPECT_EQ(mission->user_actions()->count(), listed);
    UserAction* item = UserAction::FindUserActionByActionKey("ac_item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(UserAction::FindUserActionByActionKey("ac_item"), item);
    // Two lookups of ac_item add one entry: the first makes and lists the action, the second finds
    // it.
    EXPECT_EQ(mission->user_actions()->count(), listed + 1);
    EXPECT_EQ(item->GetTargetValue(), 2);
    EXPECT_STREQ(item->GetValueStr(), "found");
}

}  // namespace
}  // namespace story_records_testing
