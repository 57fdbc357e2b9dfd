#include <cstdio>
#include <string>

#include "controller/event_action_controller.h"
#include "story_engine_fixture.h"
#include "support/story/StoryEnvironment.h"

namespace {

using StoryQueryTest = StoryEngineTest;

// ---- queries

TEST_F(StoryQueryTest, TouchItemPrefersTheMissionsEventOverTheEpisodes) {
    StartEpisodeA();
    Carry("ev_lamp_opt");
    UserAction* action = data()->TouchItem(ItemId("it_lamp").c_str());
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->system_key(), "ac_lamp");
    EXPECT_STREQ(action->trigger_event_id(), Event("ev_lamp")->entity_id());

    Event("ev_lamp")->set_is_completed(true, true);
    action = data()->TouchItem(ItemId("it_lamp").c_str());
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->system_key(), "ac_lamp_opt");
}

TEST_F(StoryQueryTest, OnlyARepeatableEventMatchesAfterItsCompletion) {
    StartEpisodeA();
    for (const char* item : {"it_vase", "it_bell"}) {
        UserAction* action = data()->TouchItem(ItemId(item).c_str());
        ASSERT_NE(action, nullptr) << item;
        action->GetTriggerEvent()->set_is_completed(true, true);
    }
    EXPECT_NE(data()->TouchItem(ItemId("it_vase").c_str()), nullptr);
    EXPECT_EQ(data()->TouchItem(ItemId("it_bell").c_str()), nullptr);
}

TEST_F(StoryQueryTest, UseItemCodes) {
    StartEpisodeA();
    DataController::useItemType code = DataController::kUseItemFound;
    EXPECT_EQ(data()->UseItem(&code, ItemId("it_key").c_str()), nullptr);
    EXPECT_EQ(code, DataController::kUseItemNoEvent);

    List("ev_use_key");
    EXPECT_EQ(data()->UseItem(&code, ItemId("it_lamp").c_str()), nullptr);
    EXPECT_EQ(code, DataController::kUseItemInvalidItem);
    // The key's use place is pl_b; the player is in pl_a.
    EXPECT_EQ(data()->UseItem(&code, ItemId("it_key").c_str()), nullptr);
    EXPECT_EQ(code, DataController::kUseItemNotHere);
    data()->MoveToPlace(PlaceId("pl_b").c_str(), false);
    UserAction* action = data()->UseItem(&code, ItemId("it_key").c_str());
    EXPECT_EQ(code, DataController::kUseItemFound);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->system_key(), "ac_use");
}

TEST_F(StoryQueryTest, MoveToAPlaceWithoutEventsStillSaves) {
    StartEpisodeA();
    EXPECT_EQ(data()->TouchPlace(PlaceId("pl_b").c_str()), nullptr);
    std::remove(environment().SavePath().c_str());
    EXPECT_EQ(data()->MoveToPlace(PlaceId("pl_b").c_str(), false), nullptr);
    EXPECT_NE(environment().ReadSaveFile().find("\"cur_place\":\"" + PlaceId("pl_b") + "\""),
              std::string::npos);
}

TEST_F(StoryQueryTest, EnteringAPlaceReturnsItsOpenEnterEvent) {
    StartEpisodeA();
    UserAction* action = data()->MoveToPlace(PlaceId("pl_a").c_str(), false);
    ASSERT_NE(action, nullptr);
    EXPECT_STREQ(action->system_key(), "ac_enter");
    RunChain(action);
    EXPECT_TRUE(Event("ev_enter_a")->is_completed());
    EXPECT_EQ(data()->MoveToPlace(PlaceId("pl_a").c_str(), false), nullptr);
}

TEST_F(StoryQueryTest, EmptyActionKeyMakesNothing) {
    StartEpisodeA();
    const std::size_t actions = mission()->user_actions()->count();
    EXPECT_EQ(data()->FindUserActionByActionKey(""), nullptr);
    EXPECT_EQ(data()->FindUserActionByActionKey(nullptr), nullptr);
    EXPECT_EQ(mission()->user_actions()->count(), actions);
}

// ---- questions

TEST_F(StoryQueryTest, FirstRightAnswerIsPerfect) {
    StartEpisodeA();
    List("ev_quiz");
    UserAction* question = Run(data()->TouchItem(ItemId("it_box").c_str()));
    ASSERT_NE(question, nullptr);
    ASSERT_STREQ(question->system_key(), "ac_question");
    UserAction* next = data()->SelectQuestion(question, 1);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->system_key(), "ac_right");
    EXPECT_TRUE(Event("ev_quiz")->is_completed());
    EXPECT_EQ(data()->GetPerfectQuestionNum(), 1u);
    // The answer's chain is the step to resume, already in the file: a game
    // ended before that chain ran takes it up again.
    EXPECT_EQ(CurAction(), next->entity_id());
    const std::string answer_id = next->entity_id();
    environment().Restart();
    EXPECT_EQ(CurAction(), answer_id);
}

// A wrong answer leaves the event open, also when the question is not the
// first action of its chain and the chain is triggered again before the
// right answer: the steps before the question pass the event on to it.
TEST_F(StoryQueryTest, WrongAnswerLeavesTheEventOpenThroughARetrigger) {
    StartEpisodeA();
    UserEvent* quiz = List("ev_quiz");
    UserAction* question = Run(data()->TouchItem(ItemId("it_box").c_str()));
    ASSERT_NE(question, nullptr);
    UserAction* wrong = data()->SelectQuestion(question, 0);
    ASSERT_NE(wrong, nullptr);
    EXPECT_STREQ(wrong->system_key(), "ac_wrong");
    RunChain(wrong);
    EXPECT_FALSE(quiz->is_completed());

    // The chain again, from its first action.
    UserAction* intro = data()->TouchItem(ItemId("it_box").c_str());
    ASSERT_NE(intro, nullptr);
    EXPECT_STREQ(intro->system_key(), "ac_q_intro");
    question = Run(intro);
    EXPECT_FALSE(quiz->is_completed());
    ASSERT_NE(question, nullptr);
    EXPECT_STREQ(question->trigger_event_id(), quiz->entity_id());

    data()->SelectQuestion(question, 1);
    EXPECT_TRUE(quiz->is_completed());
    EXPECT_FALSE(question->correct_by_once());
    EXPECT_EQ(question->last_order(), 1);
    EXPECT_EQ(data()->GetPerfectQuestionNum(), 0u);
}

// ---- missions and the episode's end

// ev_bell's first step registers a fifth event, which brings ms_a1 to its
// event count: the next mission is current at that step, with the chain
// still running.
TEST_F(StoryQueryTest, RegisteringTheLastEventHandsOverAtThatStep) {
    StartEpisodeA();
    RunChain(data()->MoveToPlace(PlaceId("pl_a").c_str(), false));
    RunChain(data()->TouchItem(ItemId("it_lamp").c_str()));
    EXPECT_STREQ(mission()->system_key(), "ms_a1");

    UserAction* register_step = data()->TouchItem(ItemId("it_bell").c_str());
    UserAction* next = Run(register_step);
    EXPECT_STREQ(mission()->system_key(), "ms_a2");
    EXPECT_TRUE(Lists(episode()->user_missions(), mission()->entity_id()));
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->system_key(), "ac_b2");
    // Open optional events join the episode's list: the running one too.
    for (const char* key : {"ev_repeat", "ev_bell", "ev_once"})
        EXPECT_TRUE(Lists(episode()->user_events(), Id(UserEvent::kKind, key))) << key;
    Run(next);
    EXPECT_TRUE(Event("ev_bell")->is_completed());
}

class LastMissionTest : public StoryEngineTest {
protected:
    // Into ms_a2, whose only event is optional and needs one more listed.
    void SetUp() override {
        StoryEngineTest::SetUp();
        StartEpisodeA();
        RunChain(data()->MoveToPlace(PlaceId("pl_a").c_str(), false));
        RunChain(data()->TouchItem(ItemId("it_lamp").c_str()));
        RunChain(data()->TouchItem(ItemId("it_bell").c_str()));
        ASSERT_STREQ(mission()->system_key(), "ms_a2");
        capture_.clear();
    }

    std::size_t EndEvents() const {
        std::size_t ends = 0;
        for (const auto& call : environment().analytics())
            ends += call.name == "ep1_new_game" && call.parameters.empty();
        return ends;
    }
};

TEST_F(LastMissionTest, EpisodeEndsWhenTheRunningChainHasEnded) {
    UserAction* next = Run(data()->TouchPlace(PlaceId("pl_a").c_str()));
    // ms_a2 is complete now, but its chain goes on.
    EXPECT_TRUE(mission()->IsCompleted());
    EXPECT_FALSE(episode()->is_complete());
    ASSERT_NE(next, nullptr);
    Run(next);
    EXPECT_TRUE(episode()->is_complete());
    EXPECT_NE(episode()->clear_time(), 0);
    EXPECT_EQ(EndEvents(), 1u);
    ExpectNewspaperOf("ar_a");
}

TEST_F(LastMissionTest, CompleteMissionCarriesEachOpenEventOnce) {
    RunChain(data()->TouchPlace(PlaceId("pl_a").c_str()));
    EXPECT_EQ(CountOf(episode()->user_events(), Id(UserEvent::kKind, "ev_extra")), 1u);
}

TEST_F(LastMissionTest, EpisodeEndsOnce) {
    RunChain(data()->TouchPlace(PlaceId("pl_a").c_str()));
    ASSERT_TRUE(episode()->is_complete());
    constexpr long kClearTime = 12345;
    episode()->set_clear_time(kClearTime, true);
    capture_.clear();
    // Chains that run on in the complete episode: a repeatable event and a
    // step asked to close again.
    RunChain(data()->TouchItem(ItemId("it_vase").c_str()));
    data()->LoadNextMission(nullptr);
    EXPECT_EQ(episode()->clear_time(), kClearTime);
    EXPECT_EQ(EndEvents(), 1u);
    EXPECT_FALSE(capture_.logged("episode result"));
}

// ---- lists that outlive their records

TEST_F(StoryQueryTest, EventListSkipsIdsWhoseRecordsAreGone) {
    StartEpisodeA();
    episode()->AddUserEventEntityId(Id(UserEvent::kKind, "ev_gone").c_str());
    Carry("ev_once");
    engine::Array* events = data()->GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_TOUCH);
    std::vector<std::string> keys;
    for (engine::Ref* element : *events) keys.push_back(engine::as<UserEvent>(element)->system_key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ev_lamp", "ev_repeat", "ev_bell", "ev_once"}));
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(StoryQueryTest, ItemListLeavesOutItemsTakenOutOfThePlace) {
    StartEpisodeA();
    Run(Make("ac_state"));  // the lamp to state 0
    model()->RemoveUserDataByParentKeyByEntityId(UserItem::kKind, ItemId("it_vase").c_str());
    std::vector<std::string> keys;
    for (engine::Ref* element : *data()->GetItemList())
        keys.push_back(engine::as<UserItem>(element)->system_key());
    EXPECT_EQ(keys, (std::vector<std::string>{"it_key", "it_bell", "it_cup"}));
}

}  // namespace
