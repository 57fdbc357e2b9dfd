/*
 * Runs story steps through the action executor and checks what a step changes in the save records,
 * which action becomes the current one, and which action is handed back to go on with. Run
 * executes one step and returns null where the chain ends, while RunChain carries a chain on from
 * the given step. The triggering event travels from step to step by its id and is completed when
 * the chain ends. Absent targets, removed records and chains that lead back to themselves are
 * covered too; Checks() tells a fault from a step that merely does nothing.
 */
#include <string>

#include "controller/event_action_controller.h"
#include "controller/tutorial_controller.h"
#include "model/static/tutorial_static.h"
#include "model/user/User.h"
#include "model/user/user_note.h"
#include "model/user/user_puzzle.h"
#include "story_engine_fixture.h"

namespace {

// Starts ep_a before each test, so that a mission and a current place exist for the steps to work
// on.
class ActionExecutorTest : public StoryEngineTest {
protected:
    void SetUp() override {
        StoryEngineTest::SetUp();
        StartEpisodeA();
    }

    bool SavedAsCurrent(const std::string& id) const {
        // Compares raw text, so it relies on the save file having no space between key, colon and
        // value.
        return environment().ReadSaveFile().find("\"cur_action\":\"" + id + "\"") != std::string::npos;
    }
    UserPuzzle* Puzzle(const char* key) const { return data()->GetUserPuzzleBySystemKey(key); }
};

TEST_F(ActionExecutorTest, DialogueStaysTheCurrentActionAndCompletesNothing) {
    UserEvent* dialogue = List("ev_dialogue");
    UserAction* line = dialogue->GetAction();
    // A dialogue hands back itself, so running it a second time must neither move the chain on nor
    // complete the event.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Run(line), line);
        EXPECT_EQ(CurAction(), line->entity_id());
    }
    EXPECT_FALSE(dialogue->is_completed());
    EXPECT_TRUE(SavedAsCurrent(line->entity_id()));
}

TEST_F(ActionExecutorTest, MoveStaysTheCurrentAction) {
    UserAction* move = Make("ac_move");
    UserAction* next = Run(move);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->system_key(), "ac_tail");
    // The next step is returned, yet the move itself stays current and saved. The steps in the
    // test below instead make their successor current.
    EXPECT_EQ(CurAction(), move->entity_id());
    EXPECT_TRUE(SavedAsCurrent(move->entity_id()));
}

TEST_F(ActionExecutorTest, StepsChangeTheSaveRecordsAndNameTheNextStep) {
    const std::string tail = Make("ac_tail")->entity_id();
    // These steps are followed by ac_tail, so after a run the tail must be the current action, in
    // memory and in the file. The order of the calls matters: a note or item has to be added
    // before the step that removes it, and ac_use_place needs the item still in the bag.
    auto ran = [&](const char* key) {
        UserAction* next = Run(Make(key));
        EXPECT_NE(next, nullptr) << key;
        EXPECT_EQ(CurAction(), tail) << key;
        EXPECT_TRUE(SavedAsCurrent(tail)) << key;
    };
    ran("ac_note");
    EXPECT_EQ(episode()->GetNoteList()->count(), 1u);
    ran("ac_note_rm");
    EXPECT_EQ(episode()->GetNoteList()->count(), 0u);
    EXPECT_EQ(model()->FindUserDataByParentKeyBySystemKey(UserNote::kKind, "nt_a"), nullptr);
    ran("ac_item");
    ASSERT_EQ(data()->GetBagItemList()->count(), 1u);
    ran("ac_use_place");
    EXPECT_STREQ(engine::as<UserItem>(data()->GetBagItemList()->objectAtIndex(0))->use_place(), "pl_b");
    ran("ac_use_place_key");  // an item of a place: that place's record
    EXPECT_STREQ(engine::as<UserItem>(
                     model()->FindUserDataByParentKeyByEntityId(UserItem::kKind, ItemId("it_key").c_str()))
                     ->use_place(),
                 "pl_b");
    ran("ac_item_rm");
    EXPECT_EQ(data()->GetBagItemList()->count(), 0u);
    ran("ac_unlock");
    EXPECT_FALSE(engine::as<UserPlace>(
                     model()->FindUserDataByParentKeyByEntityId(UserPlace::kKind, PlaceId("pl_b").c_str()))
                     ->is_locked());
    ran("ac_script");
    EXPECT_STREQ(data()->GetCurUserPlace()->cur_script_key(), "sc_2");
    ran("ac_regist");
    EXPECT_TRUE(Lists(mission()->user_events(), Id(UserEvent::kKind, "ev_once")));
    EXPECT_FALSE(Event("ev_once")->is_completed());
    ran("ac_remove");
    EXPECT_FALSE(Lists(mission()->user_events(), Id(UserEvent::kKind, "ev_once")));
    // The removal deletes the event's record as well as its entry in the mission's list.
    EXPECT_EQ(Event("ev_once"), nullptr);
    ran("ac_bgm");
    EXPECT_STREQ(data()->GetCurBGM(), "rain");
    ran("ac_stop");
    EXPECT_EQ(data()->GetCurBGM(), nullptr);
    ran("ac_tutorial");
    ASSERT_NE(TutorialController::SharedController()->tutorial_static(), nullptr);
    EXPECT_STREQ(TutorialController::SharedController()->tutorial_static()->system_key(), "tu_1");
    for (const char* key : {"ac_reveal", "ac_prologue", "ac_article"}) ran(key);
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(ActionExecutorTest, CountedEventsChainJoinsTheRunningChainOnce) {
    UserEvent* counted = List("ev_count");
    List("ev_counter");
    // First count: 2 -> 1; the running chain goes on as it is.
    UserAction* counter = data()->TouchItem(ItemId("it_cup").c_str());
    RunChain(counter);
    EXPECT_EQ(counted->check_num(), 1);
    EXPECT_TRUE(Event("ev_counter")->is_completed());

    // Second count: the counted chain follows the running chain's last step.
    UserAction* tail = Run(Make("ac_count"));
    EXPECT_EQ(counted->check_num(), 0);
    ASSERT_NE(tail, nullptr);
    // The chains are joined by pointing the last step's next action at ac_c1. From there on the
    // steps carry the counted event's id, so the end of the joined chain completes that event.
    EXPECT_STREQ(tail->next_action(), Action("ac_c1")->entity_id());
    UserAction* first = Run(tail);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->system_key(), "ac_c1");
    EXPECT_STREQ(first->trigger_event_id(), counted->entity_id());
    RunChain(first);
    EXPECT_TRUE(counted->is_completed());

    // Counted to 0 again (a designer's reset): the chain is there already.
    counted->set_is_completed(false, true);
    counted->set_check_num(1, true);
    RunChain(Make("ac_count"));
    EXPECT_STREQ(tail->next_action(), Action("ac_c1")->entity_id());
    // Joining a second time would link ac_c2, the end of the joined chain, back to ac_c1 and make
    // a ring.
    EXPECT_EQ(Action("ac_c2")->next_action(), nullptr);
}

TEST_F(ActionExecutorTest, CountedChainThatHoldsTheCountingStepIsNotLooped) {
    UserEvent* self = List("ev_self_count");
    UserAction* counting = self->GetAction();
    RunChain(counting);
    EXPECT_EQ(self->check_num(), 0);
    // The counting step belongs to the very chain it would append, so joining would link ac_s2
    // back to its own chain. The link is left out with one failed check, and the event still
    // completes at the chain's end.
    EXPECT_EQ(Action("ac_s2")->next_action(), nullptr);
    EXPECT_EQ(Checks(), 1u);
    EXPECT_TRUE(self->is_completed());
}

TEST_F(ActionExecutorTest, CountOfAnEventThatIsNotOpenOnlyClosesTheStep) {
    UserEvent* counted = List("ev_count");
    counted->set_is_completed(true, true);
    UserAction* next = Run(Make("ac_count"));
    // The count keeps its starting value of 2, because a completed event is no longer counted
    // down.
    EXPECT_EQ(counted->check_num(), 2);
    ASSERT_NE(next, nullptr);
    EXPECT_STREQ(next->system_key(), "ac_tail");
}

TEST_F(ActionExecutorTest, PuzzleResultCountsAchievementsOnce) {
    // A hint bought for another puzzle is counted by the next solved one.
    Puzzle("pz_b")->set_is_buy_hint(true, true);
    RunChain(Make("ac_puzzle_a"));
    EXPECT_TRUE(Puzzle("pz_a")->is_cleared());
    EXPECT_NE(Puzzle("pz_a")->clear_time(), 0);
    EXPECT_EQ(model()->user()->buy_hint(), 1);
    EXPECT_EQ(Banners(),
              (std::vector<std::string>{"acvm_noti_05_01.png 1단계 달성", "acvm_noti_01_01.png 1단계 달성"}));
    // Full score again: already perfect, nothing new.
    RunChain(Make("ac_puzzle_a"));
    // Still 2 banners: neither the hint nor the perfect score counts again when the same puzzle is
    // solved once more.
    EXPECT_EQ(Banners().size(), 2u);
    // A hidden puzzle at a lower score.
    Puzzle("pz_b")->set_score(7, true);
    RunChain(Make("ac_puzzle_b"));
    EXPECT_EQ(data()->GetFindHiddenPuzzleNum(), 1u);
    // A score of 7 is not perfect, so this stays at the 1 from pz_a while the hidden count rises.
    EXPECT_EQ(data()->GetPerfectPuzzleNum(), 1u);
    EXPECT_EQ(Banners().back(), "acvm_noti_02_01.png 모두 달성");
}

TEST_F(ActionExecutorTest, MissingTargetsCloseTheStepAndTheChainGoesOn) {
    struct Case {
        const char* key;
        // Whether the step cannot do what it must (the failed-check box), or
        // does nothing by its rules (a log line only).
        bool fault;
    };
    const Case cases[] = {
        {"ac_m_puzzle", true},     {"ac_m_use", true},     {"ac_m_tutorial", true}, {"ac_m_note", false},
        {"ac_m_item", false},      {"ac_m_state", false},  {"ac_m_unlock", false},  {"ac_m_remove", false},
        {"ac_m_regist", false},    {"ac_m_script", false}, {"ac_m_move", false},    {"ac_m_note_take", false},
        {"ac_m_item_take", false}, {"ac_m_bgm", false},
    };
    for (const Case& c : cases) {
        // Also resets what Checks() counts; otherwise the cases that expect 0 would still see the
        // failures of the fault cases before them.
        capture_.clear();
        UserEvent* event = Carry("ev_extra");
        event->set_is_completed(false, true);
        UserAction* action = Make(c.key);
        // The id is set by hand because Make supplies only the action, whereas an action found by
        // TouchItem already carries its event's id.
        action->set_trigger_event_id(event->entity_id(), true);
        UserAction* next = Run(action);
        if (c.fault) {
            EXPECT_GE(Checks(), 1u) << c.key;
        } else {
            EXPECT_EQ(Checks(), 0u) << c.key;
            EXPECT_TRUE(capture_.logged(std::string("story step ") + c.key)) << c.key;
        }
        ASSERT_NE(next, nullptr) << c.key;
        EXPECT_STREQ(next->system_key(), "ac_tail") << c.key;
        // The event rides on to the next step.
        EXPECT_STREQ(next->trigger_event_id(), event->entity_id()) << c.key;
        // The cases share one ac_tail record. If the id stayed on it, the check above would pass
        // in the next round even when nothing had been handed on.
        next->set_trigger_event_id(nullptr, true);
    }
    // A step without its target must not leave a half-made note, item or track behind.
    EXPECT_EQ(episode()->GetNoteList()->count(), 0u);
    EXPECT_EQ(data()->GetBagItemList()->count(), 0u);
    EXPECT_EQ(data()->GetCurBGM(), nullptr);
}

TEST_F(ActionExecutorTest, NextActionThatIsGoneEndsTheChain) {
    UserEvent* event = Carry("ev_extra");
    UserAction* action = Make("ac_prologue");
    action->set_trigger_event_id(event->entity_id(), true);
    // ac_prologue still names ac_tail as its next action, so the id now leads nowhere. The chain
    // ends at this point: the check fails, but the event is completed and the current action is
    // emptied, leaving no lost step to resume.
    model()->RemoveUserDataByParentKeyByEntityId(UserAction::kKind, Action("ac_tail")->entity_id());
    EXPECT_EQ(Run(action), nullptr);
    EXPECT_GE(Checks(), 1u);
    EXPECT_TRUE(event->is_completed());
    EXPECT_EQ(CurAction(), "");
}

TEST_F(ActionExecutorTest, RemovingItsOwnEventKeepsTheStepAliveAndGone) {
    List("ev_remove_self");
    UserAction* step = data()->TouchPlace(PlaceId("pl_b").c_str());
    ASSERT_NE(step, nullptr);
    // Copied before the run, which removes the step's own record; the lookups afterwards still
    // need the id.
    const std::string id = step->entity_id();
    UserAction* next = Run(step);
    ASSERT_NE(next, nullptr);
    // The running step still names its successor, although its event and its own record are gone
    // by now.
    EXPECT_STREQ(next->system_key(), "ac_r2");
    EXPECT_EQ(Event("ev_remove_self"), nullptr);
    EXPECT_EQ(model()->FindUserDataByParentKeyByEntityId(UserAction::kKind, id.c_str()), nullptr);
    RunChain(next);
    // The removed step was not written back.
    EXPECT_EQ(environment().ReadSaveFile().find("\"" + id + "\""), std::string::npos);
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(ActionExecutorTest, ChainThatComesBackToAStepEndsWithAFailedCheck) {
    UserAction* first = Make("ac_prologue");
    UserAction* tail = Action("ac_tail");
    // Makes a ring of two steps. Both run once; the return to ac_prologue is then refused with
    // null, which keeps the chain from running forever.
    tail->set_next_action(first->entity_id(), true);
    EXPECT_EQ(Run(first), tail);
    EXPECT_EQ(Run(tail), first);
    EXPECT_EQ(Run(first), nullptr);
    EXPECT_EQ(Checks(), 1u);
    EXPECT_EQ(CurAction(), "");
}

TEST_F(ActionExecutorTest, AWrongAnswersChainMayLeadBackToItsQuestionAgainAndAgain) {
    UserEvent* quiz = List("ev_loop_quiz");
    UserAction* question = quiz->GetAction();
    ASSERT_NE(question, nullptr);
    // Coming back to the same question is allowed here, because an answer from the player lies
    // between two visits. The event stays open through the wrong answers, and only the right one
    // completes it.
    for (int round = 0; round < 3; ++round) {
        UserAction* wrong = data()->SelectQuestion(question, 0);
        ASSERT_NE(wrong, nullptr) << round;
        EXPECT_EQ(Run(wrong), question) << round;
        EXPECT_FALSE(quiz->is_completed()) << round;
    }
    RunChain(data()->SelectQuestion(question, 1));
    EXPECT_TRUE(quiz->is_completed());
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(ActionExecutorTest, APuzzlesFailChainMayLeadBackToThePuzzleAgainAndAgain) {
    // Loaded by hand, since the puzzle step needs this record and the test expects no failed check
    // at the end.
    ASSERT_NE(model()->LoadUserDataByParentKeyBySystemKey(UserPuzzle::kKind, "pz_loop"), nullptr);
    UserAction* puzzle = List("ev_loop_puzzle")->GetAction();
    ASSERT_NE(puzzle, nullptr);
    for (int round = 0; round < 3; ++round) {
        // A scored give-up: the puzzle's step runs, then its fail chain,
        // which brings the puzzle back.
        Run(puzzle);
        // The fail chain is looked up by its key in each round and must lead back to the same
        // puzzle action, not to a new one.
        EXPECT_EQ(Run(data()->FindUserActionByActionKey("ac_loop_fail")), puzzle) << round;
    }
    EXPECT_EQ(Checks(), 0u);
}

TEST_F(ActionExecutorTest, UnknownTypeIsAFailedCheck) {
    EXPECT_EQ(Run(Make("ac_bad_type")), nullptr);
    EXPECT_EQ(Checks(), 1u);
    // Null, which is also what an ended chain returns, is accepted and gives null again.
    EXPECT_EQ(data()->event_action_controller()->ExcuteActionByUserAction(nullptr), nullptr);
}

}  // namespace
