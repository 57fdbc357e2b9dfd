// The place screen's controller: its data, the modes, the dialogue's
// callbacks and the chain of story actions.

#include "views/main/place/manager/place_manager.h"

#include "controller/data_controller.h"
#include "controller/event_action_controller.h"
#include "controller/scene_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/scene/Sprite.h"
#include "manager/model_manager/model_manager.h"
#include "manager/script_manager/script_manager.h"
#include "model/static/episode_static.h"
#include "model/static/mission_static.h"
#include "model/static/place_static.h"
#include "model/static/question_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_block_layer.h"
#include "views/base/layer/touch_pointer_layer.h"
#include "views/main/place/layer/bag_ui_layer.h"
#include "views/main/place/layer/note_ui_layer.h"
#include "views/main/place/layer/place_background_layer.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/main/place/layer/place_top_menu_layer.h"
#include "views/main/place/place_scene.h"
#include "views/popup/center_popup/center_pop_a_one_type.h"
#include "views/popup/center_popup/center_pop_b_type.h"
#include "views/popup/center_popup/center_pop_c_type.h"

namespace {

// Drives the place screen: loads its data, switches its modes, opens the bag and the notebook and
// runs the chain of story actions. HandleAction loops over HandleOne, which returns the next
// action or null; null with waiting_ set means that a dialogue, popup, puzzle, notebook or new
// scene will carry the chain on. Their callbacks come back through HandleAction, and one that
// arrives while the loop is running is parked in handed_on_. Modes and chain call each other: a
// dialogue step goes to ChangeState, and ChangeState gives other actions to HandleAction.
const char* const kSourcePath = "views/main/place/manager/place_manager";

constexpr unsigned int kTwoAnswers = 2;
constexpr unsigned int kThreeAnswers = 3;

}  // namespace

PlaceManager::PlaceManager() = default;
PlaceManager::~PlaceManager() = default;

bool PlaceManager::InitWithScene(PlaceScene* scene) {
    scene_ = scene;
    LoadData();
    return true;
}

// The pointers are a snapshot of the data controller's current state and do not follow later
// changes. Without a current episode the mission, the place and the static data all end up null,
// so readers must check them.
void PlaceManager::LoadData() {
    DataController* data = DataController::SharedController();
    set_place_list(data->GetPlaceList());
    set_item_list(data->GetItemList());
    user_episode_ = data->GetCurEpisode();
    user_mission_ = user_episode_ ? user_episode_->GetCurUserMission() : nullptr;
    user_place_ = user_episode_ ? user_episode_->GetCurUserPlace() : nullptr;
    episode_static_ = user_episode_ ? engine::as<EpisodeStatic>(user_episode_->static_data()) : nullptr;
    mission_static_ = user_mission_ ? engine::as<MissionStatic>(user_mission_->static_data()) : nullptr;
    place_static_ = user_place_ ? engine::as<PlaceStatic>(user_place_->static_data()) : nullptr;
}

// ---- modes

void PlaceManager::ChangeState(int state, UserAction* action) {
    // While a script is running the request is dropped together with its action; nothing is queued
    // for later.
    if (ScriptManager::SharedManager()->IsScripting() || !scene_) return;
    // The action or script started below can replace the scene, which could release this manager
    // in the middle of the method.
    engine::RefPtr<PlaceManager> keep(this);
    engine::RefPtr<UserAction> pending(action);
    scene_->character_ui_layer()->removeAllChildrenWithCleanup(true);
    scene_->script_ui_layer()->removeAllChildrenWithCleanup(true);
    scene_->touch_pointer_layer()->SetUsing(false);
    PlaceBottomMenuLayer* bottom = scene_->bottom_menu_layer();
    // The menu changes mode before any action runs, because SetHint at the end of the chain asks
    // it which state it is in.
    bottom->ChangeUIByState(state);
    VeltoBlockLayer* block = scene_->background_block_layer();
    switch (state) {
        case place_scene::kPlaceSceneStateNone:
            block->Hide();
            if (action) HandleAction(action);
            break;
        case place_scene::kPlaceSceneStateInterview: {
            block->Show();
            // The scripting block stays off until ScriptBegan sets it, so a dialogue that never
            // begins leaves nothing blocked.
            scene_->SetScriptingBlock(false);
            const auto began = engine::memberHandler(&PlaceManager::ScriptBegan);
            const auto ended = engine::memberHandler(&PlaceManager::ScriptEnded);
            const engine::Size bg = scene_->background_layer()->GetBgSize();
            ScriptManager* script = ScriptManager::SharedManager();
            if (action)
                script->StartScript(action, this, began, ended, scene_->character_ui_layer(), bottom, bg);
            else
                script->StartScript(this, began, ended, scene_->character_ui_layer(), bottom, bg);
            break;
        }
        case place_scene::kPlaceSceneStateSearch:
            block->Hide();
            scene_->touch_pointer_layer()->SetUsing(true);
            if (action) HandleAction(action);
            break;
        case place_scene::kPlaceSceneStateMovement:
            block->Show();
            if (action) HandleAction(action);
            break;
        default:
            break;
    }
}

// Opens the screen in the mode that suits its first action: a dialogue goes to interview, music to
// search, anything else to none. With no action it tries the interview mode and starts the place's
// base sound.
void PlaceManager::ChangeNextActionState(UserAction* action) {
    PMAudioEngine* audio = PMAudioEngine::SharedObject();
    if (!action) {
        // The place's pending dialogue, if any.
        ChangeState(place_scene::kPlaceSceneStateInterview, nullptr);
        audio->PlayPlaceBaseSound();
        return;
    }
    engine::RefPtr<UserAction> keep(action);
    // Recorded here as well as in HandleOne, because a dialogue goes straight to the script
    // without passing through HandleOne.
    if (user_episode_) user_episode_->set_cur_action(action->entity_id(), true);
    switch (action->GetType()) {
        case kPM_ACTION_DIALOGUE:
            ChangeState(place_scene::kPlaceSceneStateInterview, action);
            break;
        case kPM_ACTION_PLAY_MUSIC:
            ChangeState(place_scene::kPlaceSceneStateSearch, action);
            break;
        default:
            ChangeState(place_scene::kPlaceSceneStateNone, action);
            // Asked after the action has run, so music that it started is not replaced by the base
            // sound.
            if (!audio->IsBackgroundMusicPlaying()) audio->PlayPlaceBaseSound();
            break;
    }
}

void PlaceManager::OnEntryCurtain(engine::Ref* action) {
    ChangeNextActionState(engine::as<UserAction>(action));
}

// ---- the dialogue's callbacks

void PlaceManager::ScriptBegan(UserAction*) {
    if (!scene_) return;
    scene_->SetScriptingBlock(true);
    PlaceBottomMenuLayer* bottom = scene_->bottom_menu_layer();
    bottom->SetInterviewButtonMode(true);
    if (bottom->script_next_button_image()) bottom->script_next_button_image()->setVisible(true);
    bottom->StartScriptNextButtonAnimation();
}

// Undoes what ScriptBegan set up and then passes the next action to the chain. The chain goes on
// even without a scene.
void PlaceManager::ScriptEnded(UserAction* next) {
    engine::RefPtr<PlaceManager> keep(this);
    engine::RefPtr<UserAction> pending(next);
    if (scene_) {
        scene_->SetScriptingBlock(false);
        scene_->character_ui_layer()->removeAllChildrenWithCleanup(true);
        PlaceBottomMenuLayer* bottom = scene_->bottom_menu_layer();
        bottom->SetInterviewButtonMode(false);
        if (bottom->script_next_button_image()) bottom->script_next_button_image()->setVisible(false);
        bottom->StopScriptNextButtonAnimation();
    }
    // Last, because the next step may be another dialogue: its ScriptBegan sets the same controls,
    // and undoing them afterwards would hide its next button.
    HandleAction(next);
}

void PlaceManager::SelectQuestion(UserAction* action, int index) {
    // index counts from 0. A negative one must stop here, since the cast to unsigned would turn -1
    // into 4294967295 with 32-bit integers.
    if (!action || index < 0) return;
    engine::RefPtr<UserAction> keep(action);
    HandleAction(
        DataController::SharedController()->SelectQuestion(action, static_cast<unsigned int>(index)));
}

// ---- the chain

void PlaceManager::HandleAction(UserAction* action) {
    if (handling_) {
        // A handler's callback came back at once (a dialogue that ended
        // before it began): the loop below takes it next.
        handed_on_ = action;
        // A separate flag, because null is a valid hand-over: it says that the chain has ended,
        // whereas no flag means that nothing was handed over.
        has_handed_on_ = true;
        return;
    }
    engine::RefPtr<PlaceManager> keep(this);
    handling_ = true;
    // Loop detection covers one run. A chain resumed by a popup or a dialogue starts with an empty
    // set, so coming back to a step after such a pause is allowed.
    handled_.clear();
    engine::RefPtr<UserAction> current(action);
    for (;;) {
        if (!current) {
            // The chain has ended; after a move the new place's own entry
            // comes next, as a chain of its own.
            if (deferred_action_) {
                current = deferred_action_;
                deferred_action_.reset();
                handled_.clear();
                continue;
            }
            SetHint();
            break;
        }
        // In a chain A, B, A the second insert of A fails and the run stops there. Steps without
        // an id cannot be recognised and are let through.
        if (current->entity_id() && !handled_.insert(current->entity_id()).second) {
            // Back at a step this run already handled: the data loops. The
            // chain ends here, so a continued game does not loop again.
            PM_FAILED_CHECK(kSourcePath);
            if (user_episode_) user_episode_->set_cur_action(nullptr, true);
            DataController::SharedController()->Save();
            SetHint();
            break;
        }
        waiting_ = false;
        has_handed_on_ = false;
        engine::RefPtr<UserAction> next(HandleOne(current.get()));
        // A dialogue that ends inside StartScript shows the order: ScriptEnded parks the next
        // action, then HandleScriptAction still sets waiting_ and returns null. The hand-over
        // wins, so waiting_ is cleared and the loop goes on; a handed-over null ends the chain.
        if (has_handed_on_) {
            next = handed_on_;
            handed_on_.reset();
            has_handed_on_ = false;
            waiting_ = false;
        }
        // A pause leaves deferred_action_ in place; the run that reaches the chain's end picks it
        // up.
        if (!next && waiting_) {
            SetHint();
            break;
        }
        current = next;
    }
    // Must follow every way out of the loop: if it stayed true, later callbacks would be parked
    // with no loop left to take them.
    handling_ = false;
}

UserAction* PlaceManager::HandleOne(UserAction* action) {
    UserEpisode* episode = DataController::SharedController()->GetCurEpisode();
    // Recorded before the step runs, so that while it waits for the player the episode points at
    // the step in progress and not at the one before.
    if (episode) episode->set_cur_action(action->entity_id(), true);
    switch (action->GetType()) {
        case kPM_ACTION_PUZZLE: {
            SceneController* switcher = SceneController::SharedController();
            switcher->InitData(kPM_SCENE_STATE_PUZZLE, false, this,
                               engine::memberHandler(&PlaceManager::HandleAction), action, nullptr, false);
            switcher->ChangeScene();
            // The switcher hands the next action back once this screen runs
            // again.
            waiting_ = true;
            return nullptr;
        }
        case kPM_ACTION_DIALOGUE:
            return HandleScriptAction(action);
        case kPM_ACTION_QUESTION:
            return HandleSelectionAction(action);
        case kPM_ACTION_ARTICLE:
            return HandleArticleAction(action);
        case kPM_ACTION_TAKE_NOTE:
            return HandleNoteTakeAction(action);
        case kPM_ACTION_ACQUIRE_ITEM:
            return HandleItemGetAction(action);
        case kPM_ACTION_CHANGE_ITEM_STATE:
            return HandleItemStateAction(action);
        case kPM_ACTION_MOVE_TO_PLACE:
            return HandleMoveToPlace(action);
        case kPM_ACTION_UNLOCK_PLACE:
            return HandlePlaceUnlockAction(action);
        case kPM_ACTION_REVEAL_ITEM:
            return HandleItemRevealAction(action);
        case kPM_ACTION_SHOW_PROLOGUE:
            return HandleShowPrologueAction(action);
        default:
            return Execute(action);
    }
}

// Runs the step in the data controller and returns the one that follows, or null if there is none.
// Handlers with a popup put this off until the click.
UserAction* PlaceManager::Execute(UserAction* action) {
    return DataController::SharedController()->ExcuteActionByUserAction(action);
}

UserAction* PlaceManager::PopupAction(engine::Ref* popup) {
    auto* base = dynamic_cast<BasePopup*>(popup);
    // The sender's type is checked but the payload's is not, so these callbacks must be bound to
    // popups that carry a UserAction.
    return base ? static_cast<UserAction*>(base->payload()) : nullptr;
}

// Takes over the caller's reference to a popup fresh from new and releases it, so the caller must
// not use the popup afterwards. popup_action_ holds the action while the popup is open, and
// waiting_ lets the caller return null as a pause.
void PlaceManager::OpenStoryPopup(BasePopup* popup, UserAction* action) {
    popup_action_ = action;
    popup->set_payload(action);
    popup->OpenPopup(true, true);
    popup->release();
    waiting_ = true;
}

UserAction* PlaceManager::HandleScriptAction(UserAction* action) {
    ChangeState(place_scene::kPlaceSceneStateInterview, action);
    // The dialogue's end hands the next action on.
    waiting_ = true;
    return nullptr;
}

UserAction* PlaceManager::HandleSelectionAction(UserAction* action) {
    ModelManager* model = DataController::SharedController()->model();
    auto* question = model ? engine::as<QuestionStatic>(
                                 model->FindStaticDataBySystemKey("questions", action->GetTargetKey()))
                           : nullptr;
    // A missing question and one without selections both count as 0 answers and take the same way
    // out.
    const std::size_t answers = question && question->selections() ? question->selections()->count() : 0;
    if (answers != kTwoAnswers && answers != kThreeAnswers) {
        // Nothing can be asked: the step closes unanswered, so the chain
        // ends instead of coming back to it on every continue.
        PM_FAILED_CHECK(kSourcePath);
        return Execute(action);
    }
    if (answers == kTwoAnswers) {
        auto* popup = new CenterPopBType;
        popup->Init(this, question->GetScriptBySelectionIndex(0), question->GetScriptBySelectionIndex(1),
                    engine::objectHandler(&PlaceManager::OnSelectionOneClicked),
                    engine::objectHandler(&PlaceManager::OnSelectionTwoClicked));
        popup->SetCloseButtonVisible(false);
        OpenStoryPopup(popup, action);
    } else {
        auto* popup = new CenterPopCType;
        popup->Init(this, question->GetScriptBySelectionIndex(0), question->GetScriptBySelectionIndex(1),
                    question->GetScriptBySelectionIndex(2),
                    engine::objectHandler(&PlaceManager::OnSelectionOneClicked),
                    engine::objectHandler(&PlaceManager::OnSelectionTwoClicked),
                    engine::objectHandler(&PlaceManager::OnSelectionThreeClicked));
        popup->SetCloseButtonVisible(false);
        OpenStoryPopup(popup, action);
    }
    return nullptr;
}

// The popup is given the answers in selection order, so the first button stands for index 0. The
// data controller turns the answer into the next action; Execute is not called for an answered
// question.
void PlaceManager::OnSelectionOneClicked(engine::Ref* popup) {
    SelectQuestion(PopupAction(popup), 0);
}

void PlaceManager::OnSelectionTwoClicked(engine::Ref* popup) {
    SelectQuestion(PopupAction(popup), 1);
}

void PlaceManager::OnSelectionThreeClicked(engine::Ref* popup) {
    SelectQuestion(PopupAction(popup), 2);
}

UserAction* PlaceManager::HandleArticleAction(UserAction* action) {
    auto* popup = new CenterPopAOneType;
    popup->Init(this, kArticleText, engine::objectHandler(&PlaceManager::OnArticleClicked));
    popup->SetCloseButtonVisible(false);
    OpenStoryPopup(popup, action);
    return nullptr;
}

void PlaceManager::OnArticleClicked(engine::Ref* popup) {
    engine::RefPtr<PlaceManager> keep(this);
    engine::RefPtr<UserAction> action(PopupAction(popup));
    // Cleared before the chain goes on, because the next step may open a popup and set it anew.
    popup_action_.reset();
    HandleAction(Execute(action.get()));
}

// ---- the mode hint

void PlaceManager::SetHint() {
    // Starts from nothing, so a hint from an earlier state does not stay when the checks below
    // return early.
    ClearHint();
    if (!scene_) return;
    PlaceBottomMenuLayer* bottom = scene_->bottom_menu_layer();
    if (!bottom->IsNonState()) return;
    if (DataController::SharedController()
            ->GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_DIALOGUE)
            ->count() > 0)
        bottom->SetHintForInterview();
    bottom->SetHintLayerEnable();
}

void PlaceManager::ClearHint() {
    if (scene_) scene_->bottom_menu_layer()->ClearHint();
}

// ---- the bag and the notebook

namespace {

// The bag or the notebook in place of the two menus.
void ShowPage(PlaceScene* scene, PlaceLayer* page) {
    // The menus leave the screen but are not given up: ClosePage gets the same layers from the
    // scene and adds them back.
    scene->top_menu_layer()->removeFromParentAndCleanup(true);
    scene->bottom_menu_layer()->removeFromParentAndCleanup(true);
    // The constant serves as both order and tag; the tag is how OpenBag and ClosePage find the
    // page, whichever of the two it is.
    scene->addChild(page, place_scene::kBagOrNoteLayer, place_scene::kBagOrNoteLayer);
    // A tutorial overlay pointing at a control the page now covers waits
    // for the page to close.
    TutorialController::SharedController()->ShowTutorialViewAgain();
}

void ClosePage(PlaceScene* scene) {
    scene->removeChildByTag(place_scene::kBagOrNoteLayer, true);
    // A menu that still has a parent is left alone, since a node cannot be added twice.
    if (!scene->top_menu_layer()->getParent())
        scene->addChild(scene->top_menu_layer(), place_scene::kTopMenuLayer, place_scene::kTopMenuLayer);
    if (!scene->bottom_menu_layer()->getParent())
        scene->addChild(scene->bottom_menu_layer(), place_scene::kBottomMenuLayer,
                        place_scene::kBottomMenuLayer);
    // A tutorial step shown while the page covered its control.
    TutorialController::SharedController()->ShowTutorialViewAgain();
}

}  // namespace

void PlaceManager::OpenBag() {
    // One page at a time: a bag asked for while either page is open is ignored, unlike a note
    // taken by the story.
    if (!scene_ || scene_->getChildByTag(place_scene::kBagOrNoteLayer)) return;
    auto bag = engine::RefPtr<BagUILayer>::adopt(new BagUILayer);
    bag->InitWithScene(scene_);
    ShowPage(scene_, bag.get());
}

void PlaceManager::CloseBag() {
    if (scene_) ClosePage(scene_);
}

void PlaceManager::OpenNote() {
    OpenNoteWithNextAction(nullptr);
}

void PlaceManager::OpenNoteWithNextAction(UserAction* next) {
    if (!scene_) return;
    engine::RefPtr<UserAction> pending(next);
    // A note the story takes while a page is open (a touch handled after
    // its delay, once the player opened the notebook) replaces that page:
    // the chain must not stop at a notebook that cannot open.
    if (scene_->getChildByTag(place_scene::kBagOrNoteLayer)) ClosePage(scene_);
    auto note = engine::RefPtr<NoteUILayer>::adopt(new NoteUILayer);
    note->InitWithScene(scene_);
    // Handed over before the page is shown; null, as from OpenNote, means there is no chain to go
    // on with when it closes.
    note->set_next_action(next);
    ShowPage(scene_, note.get());
}

void PlaceManager::CloseNote() {
    // Swaps the layers back and no more; the next action was given to the NoteUILayer and is not
    // run from here.
    if (scene_) ClosePage(scene_);
}
