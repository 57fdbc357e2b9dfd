// The place screen's handling of every story action type and the chain of
// next actions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/tutorial_static.h"
#include "model/user/User.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_note.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "place_screen_fixture.h"
#include "utils/pm_audio_engine.h"
#include "utils/sprite_button.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/touch_pointer_layer.h"
#include "views/character/character_entity.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/layer/note_ui_layer.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/manager/place_manager.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_b_type.h"
#include "views/popup/center_popup/center_pop_c_type.h"
#include "views/popup/center_popup/center_pop_d_type.h"
#include "views/popup/prologue/layer/prologue_popup_layer.h"
#include "views/puzzle_ui/APuzzleScene.h"

namespace place_test {
namespace {

// Drives the place screen's handling of story actions and checks both what is on screen and what
// the model holds. A typical case enters the tea room, hands one action to the running screen's
// manager, steps a frame and then looks at popups, layers and model records. Two values tell how
// far a chain got: the teacup's use_place, which the closing steps set, and the episode's current
// action, which names a step still waiting and is empty after the end. Tables play a fresh game
// for each case, so EndProcess has to run between them to drop the scene, the dialogue and the
// services.
const char* const kManagerSource = "views/main/place/manager/place_manager";

class PlaceManagerTest : public PlaceScreenTest {
public:
    // The tea room entered with nothing pending: interview mode showing the
    // place's own line, no dialogue running, the curtain gone.
    PlaceScene* EnterIdle() {
        // The game must be started before Enter, which builds the screen on the data controller's
        // current game. The 1.4 seconds outlast the curtain: the scene tests find it invisible
        // after one frame and 1.35 seconds.
        NewGame();
        PlaceScene* scene = Enter(nullptr);
        h().StepSeconds(1.4);
        return scene;
    }
    void Handle(const char* key) {
        // The manager is taken from the running scene at each call, so after a move the new screen
        // gets the action. Manager() is null while a puzzle or another scene runs; call this only
        // when a place screen is the running scene.
        Manager()->HandleAction(Action(key));
        h().StepFrames(1);
    }
    UserItem* Item(const char* key) {
        return engine::as<UserItem>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserItem::kKind, key));
    }
    UserPlace* Place(const char* key) {
        return engine::as<UserPlace>(
            data()->model()->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, key));
    }
    // Where the chains' last step ("a_done" and the answers) leaves its mark.
    std::string TeacupUsePlace() {
        // A missing item and an unset field both come back as an empty string, because a
        // std::string must not be built from null. Empty therefore reads as "no closing step has
        // run yet".
        UserItem* teacup = Item("it_teacup");
        return teacup && teacup->use_place() ? teacup->use_place() : "";
    }
    std::string CurrentAction() {
        // Empty stands for no episode as well as for no action, for the same reason as above.
        UserEpisode* current = episode();
        return current && current->cur_action() ? current->cur_action() : "";
    }
    bool InBag(const char* key) {
        // Records of a new game carry the episode key in front of their own, so "it_letter" is
        // looked for as "ep_t_it_letter_entity_id". This fits only the fixture's default episode,
        // ep_t.
        const std::string id = std::string("ep_t_") + key + "_entity_id";
        for (engine::Ref* element : *data()->GetBagItemList())
            if (engine::as<UserItem>(element)->entity_id() == id) return true;
        return false;
    }
    std::vector<std::string> PlaceManagerChecks() {
        std::vector<std::string> checks;
        // With a start position of 0, rfind matches only a prefix. A check counts only if its text
        // begins with the manager's source path, so failures reported by other sources stay out of
        // the number.
        for (const std::string& text : h().AssertTexts())
            if (text.rfind(kManagerSource, 0) == 0) checks.push_back(text);
        return checks;
    }
};

// ---- popups that carry their action until the player presses them

struct PopupCase {
    const char* action;
    // Gets the button out of the open popup. Each lambda casts to one popup type and uses the
    // result at once, so the case's action has to open exactly that type.
    std::function<engine::MenuItem*(BasePopup*)> button;
    const char* picture;  // for the picture dialogs
    const char* text;     // the button's text or the message
    // The effect to be found once the button was pressed. It is simply true where the case has no
    // model change to look for, and there the chain going on is the evidence.
    std::function<bool(PlaceManagerTest&)> done;
};

// Opening the popup must not carry out the step: each case looks at the model before the tap and
// again after it, and only the second look may find the effect and the closing step's mark.
TEST_F(PlaceManagerTest, PopupActionsRunWhenTheirButtonIsPressed) {
    const PopupCase cases[] = {
        {"a_item_shown", [](BasePopup* p) { return dynamic_cast<CenterPopDType*>(p)->item(); },
         "it_letter_thumb.png", "편지을(를) 얻었다",
         [](PlaceManagerTest& t) { return t.InBag("it_letter"); }},
        {"a_unlock", [](BasePopup* p) { return dynamic_cast<CenterPopDType*>(p)->item(); },
         "pl_garden_thumb3.png", "뒤뜰에 갈 수 있게 되었다",
         [](PlaceManagerTest& t) { return !t.Place("pl_garden")->is_locked(); }},
        {"a_reveal", [](BasePopup* p) { return dynamic_cast<CenterPopDType*>(p)->item(); },
         "it_key_thumb.png", "확인", [](PlaceManagerTest&) { return true; }},
        {"a_article", [](BasePopup* p) { return dynamic_cast<CenterPopAOneType*>(p)->yes_item(); }, nullptr,
         PlaceManager::kArticleText, [](PlaceManagerTest&) { return true; }},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.action);
        EnterIdle();
        // Fetched before the step is handled, so that the popup's payload can be compared with the
        // very record and not just with an equal key.
        UserAction* action = Action(c.action);
        Handle(c.action);
        // Must stop the test and not only report, since back() on an empty vector is undefined.
        ASSERT_EQ(Popups().size(), 1u);
        BasePopup* popup = Popups().back();
        EXPECT_EQ(popup->payload(), action);
        EXPECT_TRUE(popup->is_block());
        EXPECT_TRUE(popup->is_only());
        // The popup's real type selects the checks. The picture dialogs compare a picture and the
        // button's text; the article message has no picture, which is why its case leaves that
        // field null.
        if (auto* picture = dynamic_cast<CenterPopDType*>(popup)) {
            EXPECT_EQ(picture->picture_name(), c.picture);
            EXPECT_EQ(picture->label()->getString(), c.text);
            // With the close button hidden, the player cannot put the popup away without running
            // the action it carries.
            EXPECT_FALSE(picture->close_item()->isVisible());
        } else if (auto* message = dynamic_cast<CenterPopAOneType*>(popup)) {
            EXPECT_EQ(message->message(), c.text);
            EXPECT_FALSE(message->close_item()->isVisible());
        }
        // Nothing runs before the button.
        EXPECT_EQ(CurrentAction(), action->entity_id());
        EXPECT_EQ(TeacupUsePlace(), "");
        h().TapNode(c.button(popup));
        h().StepFrames(1);
        EXPECT_TRUE(Popups().empty());
        EXPECT_TRUE(c.done(*this));
        EXPECT_EQ(TeacupUsePlace(), "pl_garden") << "the chain went on";
        EXPECT_EQ(CurrentAction(), "");
        // Without this the next case would start on top of the old scene and services, and its
        // counts and marks would no longer be its own.
        EndProcess();
    }
}

// Each question gets its own block, so that no pointer to the first popup is within reach after
// EndProcess has destroyed it.
TEST_F(PlaceManagerTest, QuestionsOfTwoAndThreeAnswersAskAndFollowTheAnswer) {
    {
        EnterIdle();
        Handle("a_q2");
        auto* popup = TopPopup<CenterPopBType>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->first_label()->getString(), "첫째");
        EXPECT_EQ(popup->second_label()->getString(), "둘째");
        EXPECT_FALSE(popup->close_item()->isVisible());
        h().TapNode(popup->second_item());
        h().StepFrames(1);
        // The mark is counted from zero: the second button gives answer_1 and, in the next block,
        // the third gives answer_2. An error of one in passing on the pressed button would show
        // here.
        EXPECT_EQ(TeacupUsePlace(), "answer_1");
        EXPECT_TRUE(Popups().empty());
    }
    EndProcess();
    {
        EnterIdle();
        Handle("a_q3");
        auto* popup = TopPopup<CenterPopCType>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->third_label()->getString(), "셋째");
        h().TapNode(popup->third_item());
        h().StepFrames(1);
        EXPECT_EQ(TeacupUsePlace(), "answer_2");
    }
}

TEST_F(PlaceManagerTest, QuestionThatCannotBeAskedEndsTheChainWithAFailedCheck) {
    for (const char* key : {"a_q1", "a_q_unknown"}) {
        SCOPED_TRACE(key);
        EnterIdle();
        // Counted after entry and compared as a difference, so checks that failed earlier do not
        // weigh on this one. Exactly one more is wanted: the bad question is reported, and
        // reported once.
        const std::size_t before = PlaceManagerChecks().size();
        Handle(key);
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(PlaceManagerChecks().size(), before + 1);
        // Nothing to come back to when the game is continued.
        EXPECT_EQ(CurrentAction(), "");
        EndProcess();
    }
}

// ---- steps with no screen of their own

struct AtOnceCase {
    const char* action;
    std::function<bool(PlaceManagerTest&)> effect;
    // What the story holds before, when the step needs it.
    std::function<void(PlaceManagerTest&)> before = nullptr;
};

// The whole chain has to finish inside one Handle call. No popup may be left, the step's own
// effect must be in the model, and the teacup must carry the closing step's mark.
TEST_F(PlaceManagerTest, StepsWithoutAScreenRunAtOnceAndTheChainGoesOn) {
    const AtOnceCase cases[] = {
        {"a_done", [](PlaceManagerTest&) { return true; }},
        {"a_item_quiet", [](PlaceManagerTest& t) { return t.InBag("it_letter"); }},
        {"a_register_event",
         [](PlaceManagerTest& t) {
             // The query takes events of behaviour type 1 whose source is the teacup. The removal
             // case further down uses the same query and expects 0, after first registering the
             // event, so that 0 cannot come from an event that was never there.
             return t.data()->GetRemainUserEventsByBehaviorTypeBySourceKey(1, "it_teacup")->count() == 1;
         }},
        {"a_register_line",
         [](PlaceManagerTest& t) {
             // The key is tested before it is made into a string, because a place without a line
             // of its own may give null. The music case below guards its value in the same way.
             const char* key = t.Place("pl_tearoom")->cur_script_key();
             return key && std::string(key) == "sc_idle";
         }},
        {"a_music",
         [](PlaceManagerTest& t) {
             const char* music = t.data()->GetCurBGM();
             return music && std::string(music) == "tension";
         }},
        {"a_music_stop", [](PlaceManagerTest& t) { return t.data()->GetCurBGM() == nullptr; }},
        {"a_tutorial",
         [](PlaceManagerTest&) {
             TutorialStatic* step = TutorialController::SharedController()->tutorial_static();
             return step && std::string(step->system_key()) == "tu_teacup";
         }},
        {"a_note_remove", [](PlaceManagerTest& t) { return t.episode()->GetNoteList()->count() == 0; },
         [](PlaceManagerTest& t) { t.data()->ExcuteActionByUserAction(t.Action("a_note")); }},
        {"a_item_remove", [](PlaceManagerTest& t) { return !t.InBag("it_letter"); },
         [](PlaceManagerTest& t) { t.data()->ExcuteActionByUserAction(t.Action("a_item_quiet")); }},
        {"a_count",
         [](PlaceManagerTest& t) {
             // The lookup can come back empty when the event was never recorded, so the pointer is
             // tested before its counter. One handled step has to count exactly once.
             auto* event = engine::as<UserEvent>(
                 t.data()->model()->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, "ev_counted"));
             return event && event->check_num() == 1;
         }},
        {"a_remove_event",
         [](PlaceManagerTest& t) {
             return t.data()->GetRemainUserEventsByBehaviorTypeBySourceKey(1, "it_teacup")->count() == 0;
         },
         [](PlaceManagerTest& t) { t.data()->ExcuteActionByUserAction(t.Action("a_register_event")); }},
    };
    for (const AtOnceCase& c : cases) {
        SCOPED_TRACE(c.action);
        EnterIdle();
        // Setup steps go straight to the data controller and not through HandleAction, so the
        // state they leave exists without the screen handling under test having taken part.
        if (c.before) c.before(*this);
        // Taken after the setup, so only the step under test can add to it. Failed checks from
        // every source count here, not just the manager's.
        const std::size_t checks = h().AssertTexts().size();
        Handle(c.action);
        EXPECT_EQ(h().AssertTexts().size(), checks);
        EXPECT_TRUE(Popups().empty());
        EXPECT_TRUE(c.effect(*this));
        EXPECT_EQ(TeacupUsePlace(), "pl_garden");
        EXPECT_EQ(CurrentAction(), "");
        EndProcess();
    }
}

TEST_F(PlaceManagerTest, ItemStateChangeRefreshesThePlacesItems) {
    PlaceScene* scene = EnterIdle();
    PlaceBackgroundLayer* background = scene->background_layer();
    EXPECT_NE(background->item_dic()->objectForKey("ep_t_it_umbrella_entity_id"), nullptr);
    Handle("a_item_state");
    // item_dic belongs to the background layer and not to the model, so the missing umbrella shows
    // that the layer itself was brought up to date. The teacup on the next line rules out a layer
    // that was merely emptied.
    EXPECT_EQ(background->item_dic()->objectForKey("ep_t_it_umbrella_entity_id"), nullptr);
    EXPECT_NE(background->item_dic()->objectForKey("ep_t_it_teacup_entity_id"), nullptr);
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
}

// ---- dialogue, notebook, prologue, puzzle

TEST_F(PlaceManagerTest, DialogueActionStartsTheDialogue) {
    PlaceScene* scene = EnterIdle();
    Handle("a_dialogue");
    EXPECT_TRUE(ScriptManager::SharedManager()->IsScripting());
    // A running dialogue holds the chain: its action stays the current one, where a step without a
    // screen would already have been passed.
    EXPECT_EQ(CurrentAction(), Action("a_dialogue")->entity_id());
    PlaceBottomMenuLayer* bottom = scene->bottom_menu_layer();
    EXPECT_EQ(bottom->shown_interview_button(),
              bottom->button(PlaceBottomMenuLayer::kTagInterviewButtonActive));
    EXPECT_FALSE(bottom->shown_search_button()->isEnabled());
    EXPECT_TRUE(bottom->script_next_button_image()->isVisible());
    EXPECT_TRUE(scene->scripting_block_layer()->bg()->isVisible());
    EXPECT_EQ(bottom->title()->getString(), "한하나");
    EXPECT_EQ(bottom->subtitle()->getString(), "탐정");
    EXPECT_NE(testing_support::Harness::FindByType<CharacterEntity>(scene->character_ui_layer()), nullptr);
    EXPECT_TRUE(bottom->script_label()->animating());
    // Mode buttons change nothing while it runs.
    scene->game_manager()->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
    // The request for search mode was ignored: the plain button is still shown, not the active
    // one, and the touch pointer, which search mode turns on, is still off.
    EXPECT_EQ(bottom->shown_search_button(), bottom->button(PlaceBottomMenuLayer::kTagSearchButton));
    EXPECT_FALSE(scene->touch_pointer_layer()->is_using());
}

TEST_F(PlaceManagerTest, NoteIsTakenBeforeTheNotebookOpensAndClosingItGoesOn) {
    PlaceScene* scene = EnterIdle();
    Handle("a_note");
    // One constant serves as both tag and z-order of the slot for bag and notebook, so the page
    // can be found by tag and its order compared with the same name.
    auto* note = dynamic_cast<NoteUILayer*>(scene->getChildByTag(place_scene::kBagOrNoteLayer));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getZOrder(), place_scene::kBagOrNoteLayer);
    // The note is already in the episode while the notebook is still open, so the notebook can
    // show it. Only the rest of the chain waits for the closing.
    EXPECT_EQ(episode()->GetNoteList()->count(), 1u);
    // The menus are detached from the scene and not just hidden, yet the scene still hands them
    // out and puts the same objects back after the notebook closes.
    EXPECT_EQ(scene->bottom_menu_layer()->getParent(), nullptr);
    EXPECT_EQ(scene->top_menu_layer()->getParent(), nullptr);
    EXPECT_EQ(TeacupUsePlace(), "");
    // The back key goes to the notebook here and not to the screen, which would otherwise leave
    // for the episode list. The closing is what lets the next step run.
    h().PressBack();
    EXPECT_EQ(scene->getChildByTag(place_scene::kBagOrNoteLayer), nullptr);
    EXPECT_EQ(scene->bottom_menu_layer()->getParent(), scene);
    EXPECT_EQ(scene->top_menu_layer()->getParent(), scene);
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
}

TEST_F(PlaceManagerTest, PrologueActionOpensThePrologueWithItsAction) {
    EnterIdle();
    Handle("a_prologue");
    auto* prologue = TopPopup<ProloguePopupLayer>();
    ASSERT_NE(prologue, nullptr);
    // The prologue carries its action as the other popups do, so the chain stands still with the
    // teacup unmarked. Unlike the questions, it may be closed by the back key.
    EXPECT_EQ(prologue->payload(), Action("a_prologue"));
    EXPECT_TRUE(prologue->controlled_by_back());
    EXPECT_EQ(TeacupUsePlace(), "");
}

TEST_F(PlaceManagerTest, PuzzleActionGoesOnOnlyOnceThePlaceScreenRunsAgain) {
    PlaceScene* scene = EnterIdle();
    Handle("a_puzzle");
    SceneController* switcher = SceneController::SharedController();
    EXPECT_EQ(switcher->scene_state(), kPM_SCENE_STATE_PUZZLE);
    // The switcher keeps the action that sent the player away together with the puzzle, beside the
    // scene state it is to change to.
    EXPECT_EQ(switcher->trip_action(), Action("a_puzzle"));
    ASSERT_NE(switcher->trip_puzzle(), nullptr);
    EXPECT_STREQ(switcher->trip_puzzle()->system_key(), "p_quiz_1");
    EXPECT_FALSE(switcher->non_score());
    // The puzzle frame's scene over the place screen, then its solved end.
    h().StepFrames(1);
    ASSERT_NE(engine::as<APuzzleScene>(h().RunningScene()), nullptr);
    // Plays the part of a solved puzzle: the switcher is set back to the game state with no trip
    // data, then told to change.
    switcher->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    switcher->ChangeScene();
    // Asking for the change is not enough. The next step waits until the frames below have made
    // the place screen the running scene again.
    EXPECT_EQ(TeacupUsePlace(), "");
    h().StepFrames(3);
    // The same object as before the trip: the place screen stayed alive under the puzzle and was
    // not built anew.
    EXPECT_EQ(h().RunningScene(), scene);
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
}

// ---- moves

TEST_F(PlaceManagerTest, MoveReplacesTheScreenByTheNewPlacesScreen) {
    PlaceScene* old_scene = EnterIdle();
    // Holds the replaced screen alive. If it were freed, the new screen could be allocated at the
    // same address and the comparison of pointers below would prove nothing.
    engine::RefPtr<PlaceScene> keep(old_scene);
    Handle("a_move");
    PlaceScene* scene = Running();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene, old_scene);
    EXPECT_STREQ(data()->GetCurUserPlace()->system_key(), "pl_garden");
    h().StepFrames(1);
    // The garden's own entry action ran once its curtain closed.
    EXPECT_STREQ(Place("pl_garden")->cur_script_key(), "sc_garden_idle");
}

TEST_F(PlaceManagerTest, PopupAfterAMoveOpensOnTheNewScreenBeforeTheNewPlacesEntry) {
    PlaceScene* old_scene = EnterIdle();
    engine::RefPtr<PlaceScene> keep(old_scene);
    Handle("a_move_popup");
    // The step that needs no screen ran with the move.
    EXPECT_STREQ(Place("pl_garden")->cur_script_key(), "sc_idle");
    // The popup must not open on the screen that is being replaced, where it would vanish with it.
    // The old screen can still be asked because keep holds it.
    EXPECT_TRUE(old_scene->popup_controller()->popups()->count() == 0);
    h().StepSeconds(1.4);
    ASSERT_NE(Running(), old_scene);
    auto* popup = TopPopup<CenterPopDType>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->picture_name(), "it_letter_thumb.png");
    // The garden's entry waits for that chain to end.
    EXPECT_STREQ(Place("pl_garden")->cur_script_key(), "sc_idle");
    h().TapNode(popup->item());
    h().StepFrames(1);
    EXPECT_TRUE(InBag("it_letter"));
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
    // One field shows the order: it read sc_idle from the chain's own step as long as the popup
    // was open, and turns to sc_garden_idle only when the garden's entry runs after the chain.
    EXPECT_STREQ(Place("pl_garden")->cur_script_key(), "sc_garden_idle");
}

TEST_F(PlaceManagerTest, PuzzleAfterAMoveReturnsToTheNewScreen) {
    engine::RefPtr<PlaceScene> old_scene(EnterIdle());
    Handle("a_move_puzzle");
    h().StepFrames(2);
    // The trip's puzzle scene over the new place screen.
    ASSERT_NE(engine::as<APuzzleScene>(h().RunningScene()), nullptr);
    SceneController* switcher = SceneController::SharedController();
    EXPECT_EQ(switcher->trip_action(), Action("a_puzzle"));
    switcher->InitData(kPM_SCENE_STATE_GAME, false, nullptr, nullptr, nullptr, nullptr, false);
    switcher->ChangeScene();
    h().StepFrames(3);
    PlaceScene* scene = Running();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene, old_scene.get());
    // Only the new place screen is left on the stack. A size of 2 would mean that the puzzle, or
    // the tea room's old screen, was still lying there.
    EXPECT_EQ(h().director().sceneStackSize(), 1u);
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
}

// ---- the chain itself

TEST_F(PlaceManagerTest, ChainComingBackToAHandledStepStopsWithAFailedCheck) {
    EnterIdle();
    UserAction* first = Action("a_loop_1");
    // Built at run time, as a counted event's appended chain can be.
    Action("a_loop_3")->set_next_action(first->entity_id(), true);
    Handle("a_loop_1");
    // A single report means that the chain stopped the first time it came back to a handled step,
    // and did not go round again.
    EXPECT_EQ(PlaceManagerChecks().size(), 1u);
    EXPECT_EQ(TeacupUsePlace(), "loop");
    // The record is cleared as at a normal end, so continuing the game does not walk into the loop
    // again.
    EXPECT_EQ(CurrentAction(), "");
}

TEST_F(PlaceManagerTest, StepFollowedByItselfIsReportedAndStops) {
    EnterIdle();
    UserAction* done = Action("a_done");
    // The shortest possible loop: the step's successor is the step itself.
    done->set_next_action(done->entity_id(), true);
    Handle("a_done");
    EXPECT_EQ(PlaceManagerChecks().size(), 1u);
    EXPECT_EQ(CurrentAction(), "");
}

TEST_F(PlaceManagerTest, LongChainRunsWithoutGrowingTheStack) {
    EnterIdle();
    // Each step of the chain stops the music, which asks for the place's
    // sound: the stack depth at that point, step after step.
    std::vector<std::uintptr_t> depths;
    PMAudioEngineHooks hooks = PMAudioEngine::hooks();
    // The hook in place is kept and called from the new one, so the music gets the same answer as
    // without the measuring.
    auto base_sound = hooks.place_base_sound;
    hooks.place_base_sound = [&depths, base_sound]() {
        // The address of a local variable stands for the stack depth at this call. Only
        // differences between such addresses are used.
        int marker = 0;
        depths.push_back(reinterpret_cast<std::uintptr_t>(&marker));
        return base_sound ? base_sound() : std::string();
    };
    PMAudioEngine::SetHooks(hooks);
    Handle("a_chain_01");
    // Has to come before the first ASSERT, which may leave the test: the hook refers to the local
    // vector, and a later call would write to a destroyed one.
    PMAudioEngine::SetHooks(PMAudioEngineHooks());
    ASSERT_EQ(depths.size(), 40u);
    const auto [low, high] = std::minmax_element(depths.begin(), depths.end());
    // Forty calls have 39 gaps, and 256 / 39 is about 6.6 bytes for each, less than one 64-bit
    // return address. Handling that nested a call per step could not stay under the limit; a loop
    // gives nearly equal depths.
    EXPECT_LT(*high - *low, 256u);
    EXPECT_EQ(TeacupUsePlace(), "pl_garden");
}

TEST_F(PlaceManagerTest, ChainEndShowsTheModeHintWhenTheScreenIsIdle) {
    PlaceScene* scene = EnterIdle();
    PlaceBottomMenuLayer* bottom = scene->bottom_menu_layer();
    // Idle: the garden's dialogues are open, so the interview button blinks.
    scene->game_manager()->ChangeState(place_scene::kPlaceSceneStateNone, nullptr);
    Handle("a_done");
    EXPECT_TRUE(bottom->hint_layer()->enable());
    EXPECT_EQ(bottom->hint_layer()->getChildrenCount(), 1u);
    // In a mode there is no hint.
    scene->game_manager()->ChangeState(place_scene::kPlaceSceneStateSearch, nullptr);
    Handle("a_register_line");
    // The chain ended just as before, so it is the mode alone that keeps the hint off, and the
    // hint shown earlier has gone.
    EXPECT_FALSE(bottom->hint_layer()->enable());
}

}  // namespace
}  // namespace place_test
