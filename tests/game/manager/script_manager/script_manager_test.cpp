// The dialogue: which one plays, its lines, first meetings, the end of a
// dialogue and a restart in its middle.

#include "manager/script_manager/script_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "game/views/main/place/place_screen_fixture.h"
#include "game_application.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/script_static.h"
#include "model/user/User.h"
#include "model/user/user_character.h"
#include "model/user/user_item.h"
#include "model/user/user_place.h"
#include "utils/activity_bridge/activity_bridge.h"
#include "utils/pm_audio_engine.h"
#include "views/character/character_entity.h"
#include "views/character/expression_container.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/new_character_popup/layer/new_character_popup_layer.h"

namespace place_test {
namespace {

// Counts the vibrations the game asks the activity for.
class CountingBridge : public ActivityBridge {
public:
    // The count lives in the test, not in the bridge, because Install() takes the bridge over and
    // the test still has to read the number afterwards.
    explicit CountingBridge(int* vibrations) : vibrations_(vibrations) {}
    void Vibrate() override { ++*vibrations_; }
    bool OpenUrl(const std::string&) override { return false; }
    bool CanOpenKakaoLink() override { return false; }
    bool CanOpenStoryLink() override { return false; }
    void SendUrlLink(const std::string&, const std::string&, const std::string&) override {}
    void OpenStoryLinkWithPost(const std::string&, const std::string&, const std::string&,
                               const std::string&) override {}

private:
    int* vibrations_;
};

// The helpers look up the manager, the running screen and the data anew at each call and keep no
// pointers, since moving to another place or ending the process replaces what they would point to.
class ScriptManagerTest : public PlaceScreenTest {
public:
    ScriptManager* Script() { return ScriptManager::SharedManager(); }
    // Gives an empty string when no line is current, so a comparison fails with a readable message
    // instead of following a null pointer.
    std::string Line() {
        ScriptStatic* line = Script()->script_static();
        return line && line->system_key() ? line->system_key() : "";
    }
    // While a line is being typed the label's own string may hold just part of it, so the full
    // text in origin_script() is preferred and getString() is the fallback.
    std::string LabelText() {
        ScriptLabel* label = Running()->bottom_menu_layer()->script_label();
        return label->origin_script() ? label->origin_script() : label->getString();
    }
    // "Next" on the bottom panel, then a frame.
    void Next() {
        h().TapNode(Running()->bottom_menu_layer()->next_menu_item());
        h().StepFrames(1);
    }
    // Past the typing of the current line, and on.
    void NextLine() {
        // The first tap only completes the typing and the second moves on. This relies on the line
        // still being typed: on a finished line the first tap would already move on.
        Next();
        Next();
    }
    void EnterGarden() {
        NewGame();
        UserPlace* garden = engine::as<UserPlace>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, "pl_garden"));
        // The move is made in the data before any screen exists, and the screen is entered without
        // an action, so a dialogue that plays comes from what is pending at the place.
        data()->MoveToPlace(garden->entity_id(), false);
        Enter(nullptr);
        h().StepSeconds(1.4);
    }
    // The tea room, past its curtain, then the action handed to it.
    void EnterWith(const char* action_key) {
        NewGame();
        Enter(nullptr);
        h().StepSeconds(1.4);
        Manager()->HandleAction(Action(action_key));
        h().StepFrames(1);
    }
    // The tests use this as a sign that the chain went on behind a dialogue: it reads "pl_garden"
    // once the step after the dialogue has run.
    std::string TeacupUsePlace() {
        auto* teacup = engine::as<UserItem>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, "it_teacup"));
        return teacup && teacup->use_place() ? teacup->use_place() : "";
    }
    static bool Listed(engine::Array* texts, const char* text) {
        for (engine::Ref* element : *texts)
            if (engine::as<engine::String>(element)->str() == text) return true;
        return false;
    }
    // Counts matches instead of stopping at the first, so a character recorded twice is noticed.
    // For "ch_min" it looks for "ch_min_entity_id".
    int CharacterRecords(const char* key) {
        const std::string id = std::string(key) + "_entity_id";
        int count = 0;
        for (engine::Ref* element : *data()->model()->user()->user_characters())
            if (engine::as<engine::String>(element)->str() == id) ++count;
        return count;
    }
};

TEST_F(ScriptManagerTest, LaterOfTwoPendingDialoguesAtThePlacePlays) {
    EnterGarden();
    EXPECT_TRUE(Script()->IsScripting());
    EXPECT_EQ(Line(), "sc_late");
    EXPECT_EQ(LabelText(), "나중에 열린 대화");
}

TEST_F(ScriptManagerTest, NextCompletesATypingLineThenMovesOn) {
    int vibrations = 0;
    // Installed before the game starts, so that no vibration can go uncounted.
    ActivityBridge::Install(std::make_unique<CountingBridge>(&vibrations));
    EnterWith("a_dialogue");
    PlaceBottomMenuLayer* bottom = Running()->bottom_menu_layer();
    EXPECT_EQ(Line(), "sc_first");
    EXPECT_TRUE(bottom->script_label()->animating());
    EXPECT_NE(std::find(env_.Effects().begin(), env_.Effects().end(), "doorbell"), env_.Effects().end());
    Next();
    // The first tap stopped the typing and showed the whole text, but the current line is still
    // sc_first. The second tap brings sc_first_2.
    EXPECT_FALSE(bottom->script_label()->animating());
    EXPECT_EQ(bottom->script_label()->getString(), "첫 번째 대사");
    EXPECT_EQ(Line(), "sc_first");
    Next();
    // A hidden line with no portrait that vibrates.
    EXPECT_EQ(Line(), "sc_first_2");
    EXPECT_EQ(Script()->character_entity(), nullptr);
    EXPECT_EQ(testing_support::Harness::FindByType<CharacterEntity>(Running()->character_ui_layer()),
              nullptr);
    EXPECT_EQ(bottom->title()->getString(), "민 사장");
    EXPECT_TRUE(Listed(data()->model()->user()->hidden_scripts(), "sc_first_2"));
    EXPECT_EQ(vibrations, 1);
    NextLine();
    // A portrait with no speaker: the title is empty.
    EXPECT_EQ(Line(), "sc_first_3");
    EXPECT_EQ(bottom->title()->getString(), "");
    ASSERT_NE(Script()->character_entity(), nullptr);
    // The face must hang on the base of the portrait now shown, not stay on an earlier one.
    EXPECT_EQ(Script()->expression_container()->getParent(), Script()->character_entity()->base());
    NextLine();
    EXPECT_FALSE(Script()->IsScripting());
    // Ending the dialogue does more than clear the panel: the rest of the chain has run, the
    // portrait is gone, the interview button is back in place of the next arrow, and the episode
    // has no current action.
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
    EXPECT_EQ(testing_support::Harness::FindByType<CharacterEntity>(Running()->character_ui_layer()),
              nullptr);
    EXPECT_EQ(bottom->shown_interview_button(), bottom->button(PlaceBottomMenuLayer::kTagInterviewButton));
    EXPECT_FALSE(bottom->script_next_button_image()->isVisible());
    EXPECT_EQ(episode()->cur_action(), nullptr);
}

TEST_F(ScriptManagerTest, VibrationSwitchedOffShakesNothing) {
    int vibrations = 0;
    ActivityBridge::Install(std::make_unique<CountingBridge>(&vibrations));
    EnterWith("a_dialogue");
    // Switched off while sc_first is showing, in time for sc_first_2, the line that vibrates once
    // in the test above.
    PMAudioEngine::SharedObject()->set_vibrate_on(false);
    NextLine();
    EXPECT_EQ(Line(), "sc_first_2");
    EXPECT_EQ(vibrations, 0);
}

TEST_F(ScriptManagerTest, FirstMeetingIsRevealedAndRecordedOnce) {
    EnterWith("a_two_dialogues");
    EXPECT_EQ(Line(), "sc_meet");
    // The record is made as soon as the line appears, before the reveal is shown. The same check
    // after the reveal makes sure that no second one was added.
    EXPECT_EQ(CharacterRecords("ch_min"), 1);
    NextLine();
    auto* reveal = TopPopup<NewCharacterPopupLayer>();
    ASSERT_NE(reveal, nullptr);
    // The line stays current behind the reveal, which closes by itself.
    EXPECT_EQ(Line(), "sc_meet");
    // Enough frames for the reveal to close without a tap; the next line comes only after that.
    h().StepFrames(230);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Line(), "sc_meet_2");
    EXPECT_EQ(CharacterRecords("ch_min"), 1);
    auto* min = engine::as<UserCharacter>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserCharacter::kKind, "ch_min"));
    ASSERT_NE(min, nullptr);
    // The second line adds to the record that is already there: two image numbers, still one
    // character.
    EXPECT_EQ(min->image_no_list()->count(), 2u);
    NextLine();
    EXPECT_EQ(Line(), "sc_meet_3");
    EXPECT_EQ(CharacterRecords("ch_hana"), 1);
    NextLine();
    // ch_hana was met on sc_meet_3, so leaving that line brings a reveal of her own before the
    // chain can go on.
    ASSERT_NE(TopPopup<NewCharacterPopupLayer>(), nullptr);
    h().StepFrames(230);
    // The chain's next dialogue follows.
    EXPECT_EQ(Line(), "sc_second");
}

TEST_F(ScriptManagerTest, DialogueWithoutItsLineEndsAndTheChainGoesOn) {
    EnterWith("a_no_line");
    // With no line to show, the dialogue is over without a tap, yet the step behind it has run and
    // the current action is cleared, just as after a dialogue that was read to its end.
    EXPECT_FALSE(Script()->IsScripting());
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
    EXPECT_EQ(episode()->cur_action(), nullptr);
}

TEST_F(ScriptManagerTest, MusicBeforeAStepThatIsNoDialogueGoesOnWithTheChain) {
    NewGame();
    UserPlace* attic = engine::as<UserPlace>(
        data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, "pl_attic"));
    data()->MoveToPlace(attic->entity_id(), false);
    Enter(nullptr);
    h().StepSeconds(1.4);
    EXPECT_FALSE(Script()->IsScripting());
    // The music was started although no dialogue came after it, and the teacup shows that the
    // following step ran as well.
    EXPECT_STREQ(data()->GetCurBGM(), "tension");
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(h().AssertTexts().empty()) << h().AssertTexts().front();
}

TEST_F(ScriptManagerTest, RestartInTheMiddleOfADialogueResumesAtThatDialogue) {
    EnterWith("a_two_dialogues");
    // The way through the first dialogue: sc_meet and its reveal, then sc_meet_2, then sc_meet_3
    // and its reveal, which leaves the second dialogue's first line current.
    NextLine();
    h().StepFrames(230);
    NextLine();
    NextLine();
    h().StepFrames(230);
    ASSERT_EQ(Line(), "sc_second");
    // The game goes to the background, which saves, and the process ends.
    GameApplication().applicationDidEnterBackground();
    EndProcess();
    // The episode list's continue: the episode's current action.
    data()->ContinueEpisode("ep_t_entity_id");
    UserAction* pending = episode()->GetCurAction();
    ASSERT_NE(pending, nullptr);
    // The save points at the chain's second step, not at "a_two_dialogues", so the first dialogue
    // and its meetings are not played again.
    EXPECT_STREQ(pending->system_key(), "a_dialogue_2");
    Enter(pending);
    h().StepFrames(2);
    EXPECT_EQ(Line(), "sc_second");
    EXPECT_EQ(LabelText(), "두 번째 대화");
}

TEST_F(ScriptManagerTest, EachPlaceScreenGetsAFreshDialogue) {
    EnterWith("a_dialogue");
    EXPECT_TRUE(Script()->IsScripting());
    Running()->game_manager()->MoveToPlace("ep_t_pl_garden_entity_id");
    // The new screen's dialogue has no line of the old one.
    EXPECT_FALSE(Script()->IsScripting());
    EXPECT_EQ(Script()->initial_action(), nullptr);
}

}  // namespace
}  // namespace place_test
