/*
 * Runs the story one action record at a time. The dispatcher picks a handler by the action's type;
 * the handler changes the episode, its places, items, notes, events or the sound, and then closes
 * the step, usually through FinishStep(), which has the data controller move the event along and
 * looks up the next action. The dispatcher stores that action as the step to resume, saves and
 * returns it. Handlers close their step even when the target is missing, so a gap in the content
 * does not stop the chain.
 */
#include "controller/event_action_controller.h"

#include <string>
#include <unordered_set>

#include "controller/data_controller.h"
#include "controller/tutorial_controller.h"
#include "engine/platform/Platform.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/item_static.h"
#include "model/static/tutorial_static.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_note.h"
#include "model/user/user_place.h"
#include "model/user/user_puzzle.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "controller/event_action_controller";

// Categories whose totals are recounted when a puzzle step runs. The numbers go to
// NotifyAchievement() as they are, so they must match the categories of the achievement data.
enum AchievementCategory {
    kPM_ACHIEVEMENT_USE_HINT = 5,
    kPM_ACHIEVEMENT_USE_PASS = 7,
    kPM_ACHIEVEMENT_SHARE_PUZZLE = 8,
};

// Keys and ids can be null or empty, and both mean that there is none.
bool HasText(const char* text) {
    return text && *text;
}

// Two null texts are not the same text here, so a missing key matches nothing.
bool SameText(const char* a, const char* b) {
    return a && b && StringUtil::isEqual(a, b);
}

// A step whose target is not there does nothing by the story's rules: a
// line for the content's authors, no failed-check box for the player.
void LogNothingHappens(UserAction* action, const char* why) {
    const char* key = action->system_key();
    // The key may be null, and a null pointer must not be handed to %s, so an empty text stands
    // in.
    engine::log("story step %s (type %d): %s; nothing happens", key ? key : "", action->GetType(), why);
}

// A player counter below the current count is raised to it, announcing the
// count.
void RaiseCounter(DataController* data, int stored, unsigned int count, unsigned int category,
                  void (User::*set)(int, bool), User* user) {
    // The sign is tested before the cast, since a stored -1 would turn into 4294967295 and pass
    // for the larger number. Stored 2 with count 3 announces and stores 3; stored 3 with count 3,
    // or with a lower count, leaves everything as it is.
    if (stored >= 0 && static_cast<unsigned int>(stored) >= count) return;
    data->NotifyAchievement(category, count);
    (user->*set)(static_cast<int>(count), true);
}

}  // namespace

EventActionController::~EventActionController() {
    model_ = nullptr;
}

// Answers false when it was given no model; handlers test for that case themselves before they use
// the model.
bool EventActionController::initWithModel(ModelManager* model) {
    set_model(model);
    return model_ != nullptr;
}

// Asked for at the time of use instead of being stored. This object is created inside the data
// controller's init(), when the shared instance is already published, so the call finds that
// instance and does not start a second one.
DataController* EventActionController::data() const {
    return DataController::SharedController();
}

UserEpisode* EventActionController::episode() const {
    return data()->GetCurEpisode();
}

// ---- dispatch

UserAction* EventActionController::ExcuteActionByUserAction(UserAction* action) {
    // Null in gives null out, so the two lookups below can pass on a result that was not found.
    if (!action) return nullptr;
    // A step may remove the record it runs in (type 14); it stays alive
    // until the step has returned.
    engine::RefPtr<UserAction> keep(action);
    UserAction* next = nullptr;
    const int type = action->GetType();
    switch (type) {
        case kPM_ACTION_PUZZLE:
            next = ExcutePuzzle(action);
            break;
        case kPM_ACTION_DIALOGUE:
            // The dialogue action is its own next step: it stays the step to resume, and its event
            // does not move on, until the dialogue closes it.
            next = action;
            break;  // the dialogue closes its own step
        case kPM_ACTION_QUESTION:
            next = ShowQuestion(action);
            break;
        case kPM_ACTION_ARTICLE:
            next = ShowArticle(action);
            break;
        case kPM_ACTION_TAKE_NOTE:
            next = TakeNote(action);
            break;
        case kPM_ACTION_REMOVE_NOTE:
            next = RemoveNote(action);
            break;
        case kPM_ACTION_ACQUIRE_ITEM:
            next = AcquireItem(action);
            break;
        case kPM_ACTION_REMOVE_ITEM:
            next = RemoveItem(action);
            break;
        case kPM_ACTION_CHANGE_ITEM_STATE:
            next = ChangeItemState(action);
            break;
        case kPM_ACTION_MOVE_TO_PLACE:
            next = MoveToPlace(action);
            break;
        case kPM_ACTION_CHANGE_ITEM_USE_PLACE:
            next = ChangeItemUsePlace(action);
            break;
        case kPM_ACTION_UNLOCK_PLACE:
            next = UnlockPlace(action);
            break;
        case kPM_ACTION_CHECK_EVENT_COUNT:
            next = CheckEventNum(action);
            break;
        case kPM_ACTION_REMOVE_EVENT:
            next = RemoveEvent(action);
            break;
        case kPM_ACTION_REGISTER_EVENT:
            next = RegistEvent(action);
            break;
        case kPM_ACTION_REVEAL_ITEM:
            next = RevealItem(action);
            break;
        case kPM_ACTION_REGISTER_DIALOGUE:
            next = RegistScript(action);
            break;
        case kPM_ACTION_PLAY_MUSIC:
            next = PlayBGM(action);
            break;
        case kPM_ACTION_STOP_MUSIC:
            next = StopBGM(action);
            break;
        case kPM_ACTION_START_TUTORIAL:
            next = StartTutorial(action);
            break;
        case kPM_ACTION_SHOW_PROLOGUE:
            next = ShowPrologue(action);
            break;
        default:
            // An unknown type leaves here without closing: the event is not moved on, the step to
            // resume stays as it was and this call saves nothing.
            PM_FAILED_CHECK(kSourcePath);
            return nullptr;
    }
    // A move stays the step to resume: its handler named it and its step
    // has saved.
    if (type == kPM_ACTION_MOVE_TO_PLACE) return next;
    // The episode is fetched again after the handler has run. With A followed by B, running A
    // stores B as the step to resume; running B, the last one, stores null and so clears it.
    if (UserEpisode* current = episode()) current->set_cur_action(next ? next->entity_id() : nullptr, true);
    data()->Save();
    return next;
}

// Tells which steps can run by themselves, with nothing for the player to see or answer. Types not
// listed, unknown ones included, count as needing the screen, so a new silent step type must be
// added here. The action must not be null.
bool EventActionController::RunsWithoutScreen(UserAction* action) {
    switch (action->GetType()) {
        case kPM_ACTION_REMOVE_NOTE:
        case kPM_ACTION_REMOVE_ITEM:
        case kPM_ACTION_CHANGE_ITEM_STATE:
        case kPM_ACTION_CHANGE_ITEM_USE_PLACE:
        case kPM_ACTION_CHECK_EVENT_COUNT:
        case kPM_ACTION_REMOVE_EVENT:
        case kPM_ACTION_REGISTER_EVENT:
        case kPM_ACTION_REGISTER_DIALOGUE:
        case kPM_ACTION_PLAY_MUSIC:
        case kPM_ACTION_STOP_MUSIC:
        case kPM_ACTION_START_TUTORIAL:
            return true;
        case kPM_ACTION_ACQUIRE_ITEM:
            // Acquiring with value 1 shows the item's popup.
            return action->GetTargetValue() != 1;
        default:
            return false;
    }
}

// Takes a static key. The data controller creates missing records for it, so this can start a
// chain that has not been run before.
UserAction* EventActionController::ExcuteActionBySystemKey(const char* action_key) {
    if (!HasText(action_key)) return nullptr;
    return ExcuteActionByUserAction(data()->FindUserActionByActionKey(action_key));
}

// Takes a player record's id and finds existing records only; without a match nothing runs and
// null is returned.
UserAction* EventActionController::ExcuteActionByEntityId(const char* action_entity_id) {
    if (!HasText(action_entity_id) || !model_) return nullptr;
    return ExcuteActionByUserAction(engine::as<UserAction>(
        model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, action_entity_id)));
}

// Handlers make their data changes before calling this, because closing the step also tests
// whether the mission is done. The next link is read after the closing, so a link set during the
// step, as CheckEventNum() does, is the one followed.
UserAction* EventActionController::FinishStep(UserAction* action) {
    data()->CompleteEventByAction(action);
    // The step has handed its event on; a next action that is gone ends the
    // chain (the hand-over reported it).
    if (!model_ || !HasText(action->next_action())) return nullptr;
    return engine::as<UserAction>(
        model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, action->next_action()));
}

// ---- handlers

UserAction* EventActionController::ExcutePuzzle(UserAction* action) {
    const char* key = action->GetTargetKey();
    UserPuzzle* puzzle = data()->GetUserPuzzleBySystemKey(key);
    User* user = model_ ? model_->user() : nullptr;
    // Without the puzzle or the player there is nothing to credit, but the step still closes and
    // the story goes on.
    if (!puzzle || !user) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // Marked complete before the totals are taken, so the counting below works on the updated
    // record.
    puzzle->SetToCompleted();
    unsigned int hints = 0, passes = 0, shares = 0;
    data()->GetPuzzleAchieveData(hints, passes, shares);
    // The totals are counted afresh from the puzzle records, while the player keeps the highest
    // value reached. A total lower than the stored one therefore changes nothing.
    RaiseCounter(data(), user->buy_hint(), hints, kPM_ACHIEVEMENT_USE_HINT, &User::set_buy_hint, user);
    RaiseCounter(data(), user->buy_pass(), passes, kPM_ACHIEVEMENT_USE_PASS, &User::set_buy_pass, user);
    RaiseCounter(data(), user->share_puzzle(), shares, kPM_ACHIEVEMENT_SHARE_PUZZLE, &User::set_share_puzzle,
                 user);
    // Both lists take a key once, so finishing the same puzzle again does not count twice.
    if (puzzle->score() == UserPuzzle::kFullScore) data()->AddToPerfectPuzzle(key);
    if (puzzle->GetHidden()) data()->AddToHiddenPuzzle(key);
    return FinishStep(action);
}

UserAction* EventActionController::ShowQuestion(UserAction* action) {
    // Run only for a right answer: it closes the question's step, and the
    // chain goes on with the answer's own actions.
    data()->CompleteEventByAction(action);
    // Null and not the next link: SelectQuestion() supplies what follows, the first action of the
    // chosen answer's chain.
    return nullptr;
}

// Changes no data of its own and does not open the newspaper; it just closes the step.
UserAction* EventActionController::ShowArticle(UserAction* action) {
    return FinishStep(action);
}

UserAction* EventActionController::TakeNote(UserAction* action) {
    const char* key = action->GetTargetKey();
    UserEpisode* current = episode();
    if (!current || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // Tested against the static data first, so a key with no note behind it does not reach the
    // notebook.
    if (!model_->FindStaticDataBySystemKey("notes", key)) {
        LogNothingHappens(action, "no such note");
        return FinishStep(action);
    }
    current->AddUserNoteEntityIdBySystemKey(key);
    return FinishStep(action);
}

UserAction* EventActionController::RemoveNote(UserAction* action) {
    UserEpisode* current = episode();
    if (!current || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // Removal has two halves: the id leaves the episode's list here, and the record leaves the
    // model below. Doing the second alone would leave an id in the list with no record behind it.
    UserNote* note = current->RemoveUserNoteEntityIdBySystemKey(action->GetTargetKey());
    if (!note) {
        LogNothingHappens(action, "the note is not in the notebook");
        return FinishStep(action);
    }
    model_->RemoveUserDataByParentKeyByEntityId(UserNote::kKind, note->entity_id());
    return FinishStep(action);
}

UserAction* EventActionController::AcquireItem(UserAction* action) {
    const char* key = action->GetTargetKey();
    UserEpisode* current = episode();
    if (!current || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    if (!model_->FindStaticDataBySystemKey("items", key)) {
        LogNothingHappens(action, "no such item");
        return FinishStep(action);
    }
    // The target value plays no part here; RunsWithoutScreen() reads it to tell whether a popup is
    // shown.
    current->AddUserItemBySystemKey(key);
    return FinishStep(action);
}

UserAction* EventActionController::RemoveItem(UserAction* action) {
    UserEpisode* current = episode();
    if (!current || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // The episode gives up the item first and returns it, because its entity id is still needed to
    // delete the record from the model.
    UserItem* item = current->RemoveUserItemBySystemKey(action->GetTargetKey());
    if (!item) {
        LogNothingHappens(action, "the item is not in the bag");
        return FinishStep(action);
    }
    model_->RemoveUserDataByParentKeyByEntityId(UserItem::kKind, item->entity_id());
    return FinishStep(action);
}

UserAction* EventActionController::ChangeItemState(UserAction* action) {
    // The search covers the current place and no other, so the step has to run while the player is
    // where the item lies.
    UserPlace* place = data()->GetCurUserPlace();
    if (!place) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    UserItem* item = place->GetUserItemBySystemKey(action->GetTargetKey());
    if (!item) {
        LogNothingHappens(action, "the item is not in the current place");
        return FinishStep(action);
    }
    // The target value becomes the state unchanged. DataController::GetItemList() lists items with
    // a state of 1 or more, so value 0 hides the item from the place and value 1 shows it.
    item->set_state(action->GetTargetValue(), true);
    return FinishStep(action);
}

UserAction* EventActionController::MoveToPlace(UserAction* action) {
    UserEpisode* current = episode();
    if (!current) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // The place screen makes the move; a target it cannot find it reports
    // and stops there.
    if (!current->GetUserPlaceBySystemKey(action->GetTargetKey()))
        LogNothingHappens(action, "the episode has no such place to move to");
    // Set before the step closes, because closing saves: the file then names the move itself, and
    // a game left before the move is made can resume at it.
    current->set_cur_action(action->entity_id(), true);
    return FinishStep(action);
}

UserAction* EventActionController::ChangeItemUsePlace(UserAction* action) {
    UserEpisode* current = episode();
    const char* key = action->GetTargetKey();
    if (!current || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    auto* item_static = engine::as<ItemStatic>(model_->FindStaticDataBySystemKey("items", key));
    UserItem* item = nullptr;
    // An item whose static record names a place is looked up in that place. One without a place,
    // or a key with no static record, is searched for among the model's item records.
    if (item_static && HasText(item_static->place())) {
        // An item that lies in a place is that place's record.
        UserPlace* place = current->GetUserPlaceBySystemKey(item_static->place());
        if (!place) PM_FAILED_CHECK(kSourcePath);
        item = place ? place->GetUserItemBySystemKey(key) : nullptr;
    } else {
        // Also an item held in the bag.
        item = engine::as<UserItem>(model_->FindUserDataByParentKeyBySystemKey(UserItem::kKind, key));
    }
    if (!item) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // The step's text value becomes the item's use place; its numeric target value is not read.
    item->set_use_place(action->GetValueStr(), true);
    return FinishStep(action);
}

UserAction* EventActionController::UnlockPlace(UserAction* action) {
    UserEpisode* current = episode();
    const char* key = action->GetTargetKey();
    if (!current) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // Tested first so that an unknown key ends in a log line and the unlocking call gets a key the
    // episode knows.
    if (!current->GetUserPlaceBySystemKey(key)) {
        LogNothingHappens(action, "the episode has no such place to unlock");
        return FinishStep(action);
    }
    current->UnLockPlaceBySystemKey(key);
    return FinishStep(action);
}

UserAction* EventActionController::CheckEventNum(UserAction* action) {
    const char* key = action->GetTargetKey();
    UserEvent* counted = nullptr;
    // The null source key asks for open count events whatever their source; the target key then
    // picks one by its system key, and the first match wins.
    for (engine::Ref* element :
         *data()->GetRemainUserEventsByBehaviorTypeBySourceKey(kPM_EVENT_BEHAVIOR_COUNT, nullptr)) {
        auto* event = engine::as<UserEvent>(element);
        if (event && SameText(event->system_key(), key)) {
            counted = event;
            break;
        }
    }
    // Not open (done, not listed): the step only closes.
    if (!counted) return FinishStep(action);
    // A run of this step calls Check() once. If check_num() then reads 1, the step just closes; if
    // it reads 0, the event's chain is hung behind the running one. That happens before
    // FinishStep() reads the next link, so the story flows into the new chain.
    counted->Check();
    if (counted->check_num() == 0) {
        // Stamps the counted event on the first action of its chain.
        UserAction* event_action = counted->GetAction();
        if (event_action)
            AppendCountedChain(action, event_action);
        else
            PM_FAILED_CHECK(kSourcePath);
    }
    return FinishStep(action);
}

// Links the counted event's chain behind the last action of the running one. With A, B running and
// X, Y counted, B's link is set to X and the story runs A, B, X, Y. No link is written when X
// already follows, when the running chain loops, when its last action has X's system key, or when
// X's chain meets a running action.
void EventActionController::AppendCountedChain(UserAction* running, UserAction* event_action) {
    // Walking the running chain hands its own event on to the last action,
    // which completes it; the counted event rides on its own chain after it.
    std::unordered_set<std::string> running_chain{running->entity_id() ? running->entity_id() : ""};
    UserAction* last = running;
    while (HasText(last->next_action())) {
        // Appended before: the walk stops short of handing events into it.
        if (SameText(last->next_action(), event_action->entity_id())) return;
        UserAction* next = last->GetNextAction();
        // A link with no record behind it ends the walk; if the tests below pass, the link to the
        // counted chain replaces it.
        if (!next) break;
        // insert() answers false in second for an id seen before. In a chain A, B, A the second A
        // is caught here, and without this test the loop would not end.
        if (!running_chain.insert(next->entity_id()).second) {
            // The running chain loops already.
            PM_FAILED_CHECK(kSourcePath);
            return;
        }
        last = next;
    }
    // The comparison is by system key, not by record id: linking two records of the same static
    // action would run that action twice in a row.
    if (SameText(last->system_key(), event_action->system_key())) return;
    // The counted chain must not lead back into the running one: the
    // appended link would close a loop.
    std::unordered_set<std::string> counted_chain;
    // Records are looked up in the model and not through GetNextAction(), which would hand the
    // event on along the way. This walk just inspects, and the counted event has to stay stamped
    // on its first action.
    for (UserAction* step = event_action; step;) {
        const char* id = step->entity_id();
        // With A, B running and X leading to A, a link from B to X would give A, B, X, A without
        // end. The shared id A is found here and nothing is written. A record without an id is
        // refused as well, since it cannot be compared.
        if (!id || running_chain.count(id)) {
            PM_FAILED_CHECK(kSourcePath);
            return;
        }
        // Coming to the end of the counted chain, or back to one of its own ids, stops the
        // inspection but does not refuse the link.
        if (!counted_chain.insert(id).second || !HasText(step->next_action())) break;
        step = engine::as<UserAction>(
            model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, step->next_action()));
    }
    // The link is kept on the player's action record, so it outlasts this step; when the same
    // event is counted out again, the walk above meets it and returns early.
    last->set_next_action(event_action->entity_id(), true);
}

UserAction* EventActionController::RemoveEvent(UserAction* action) {
    const char* key = action->GetTargetKey();
    // Takes the event out of the mission's or the episode's list. An event in neither list can
    // still have a record, so the model is asked next.
    AbstractUserData* event = data()->RemoveEventEntityIdFromUserEventsBySystemKey(key);
    if (!event && model_) event = model_->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, key);
    if (event) {
        // Its Delete also removes the first action of its chain, which may be
        // this very step: the dispatcher keeps it alive.
        const std::string id = event->entity_id() ? event->entity_id() : "";
        // The id was copied because the text behind entity_id() may go away together with the
        // record that this call removes.
        model_->RemoveUserDataByParentKeyByEntityId(UserEvent::kKind, id.c_str());
    } else {
        LogNothingHappens(action, "no such event to remove");
    }
    // The running action may be gone from the model by now. Its next link can still be read
    // because the dispatcher holds a reference to the object.
    return FinishStep(action);
}

UserAction* EventActionController::RegistEvent(UserAction* action) {
    const char* key = action->GetTargetKey();
    UserEpisode* current = episode();
    // Without a current episode there is no mission either, so one null test below covers both.
    UserMission* mission = current ? current->GetCurUserMission() : nullptr;
    if (!mission || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    if (!model_->FindStaticDataBySystemKey("events", key)) {
        LogNothingHappens(action, "no such event to register");
        return FinishStep(action);
    }
    // The event joins the list of the mission that is current at this moment, which need not be
    // the one the story step was written under.
    mission->AddEventEntityIdToUserEventsBySystemKey(key);
    // An event finished earlier can still have its record with the completed mark; clearing the
    // mark opens it again.
    if (auto* event =
            engine::as<UserEvent>(model_->FindUserDataByParentKeyBySystemKey(UserEvent::kKind, key)))
        event->set_is_completed(false, true);
    return FinishStep(action);
}

UserAction* EventActionController::RevealItem(UserAction* action) {
    return FinishStep(action);
}

UserAction* EventActionController::RegistScript(UserAction* action) {
    if (!model_) {
        PM_FAILED_CHECK(kSourcePath);
        return FinishStep(action);
    }
    // Searched among the model's place records and not through the current place, so a step can
    // set the line of a place the player is not in.
    auto* place = engine::as<UserPlace>(
        model_->FindUserDataByParentKeyBySystemKey(UserPlace::kKind, action->GetTargetKey()));
    if (!place) {
        LogNothingHappens(action, "the episode has no such place for the dialogue line");
        return FinishStep(action);
    }
    // The target key named the place; the text value is the key of the line it gets.
    place->set_cur_script_key(action->GetValueStr(), true);
    return FinishStep(action);
}

UserAction* EventActionController::PlayBGM(UserAction* action) {
    const char* name = action->GetTargetKey();
    // A step without a name leaves the current music and its stored name as they are.
    if (!HasText(name)) {
        LogNothingHappens(action, "no music named");
        return FinishStep(action);
    }
    PMAudioEngine::SharedObject()->PlayBackgroundMusic(name, true);
    // The name is also kept on the episode, where GetCurBGM() reads it.
    data()->SetCurBGM(name);
    return FinishStep(action);
}

UserAction* EventActionController::StopBGM(UserAction* action) {
    PMAudioEngine* sound = PMAudioEngine::SharedObject();
    // The music is stopped and its stored name cleared before the place's own sound is started, so
    // GetCurBGM() no longer names the old music by then.
    sound->StopBackgroundMusic(nullptr, false);
    data()->SetCurBGM(nullptr);
    sound->PlayPlaceBaseSound();
    return FinishStep(action);
}

UserAction* EventActionController::StartTutorial(UserAction* action) {
    auto* step = model_ ? engine::as<TutorialStatic>(
                              model_->FindStaticDataBySystemKey("tutorials", action->GetTargetKey()))
                        : nullptr;
    // An unknown tutorial is reported and skipped; in both cases the step closes below, without a
    // wait here for the tutorial to be finished.
    if (!step)
        PM_FAILED_CHECK(kSourcePath);
    else
        TutorialController::SharedController()->StartTutorial(step);
    return FinishStep(action);
}

// Like RevealItem() and ShowArticle(), this does nothing but close the step; a change to player
// data for this type would have to go before FinishStep().
UserAction* EventActionController::ShowPrologue(UserAction* action) {
    return FinishStep(action);
}
