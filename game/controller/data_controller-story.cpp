// The story half of the data controller: what happens now for each player
// input, the closing of story steps, mission hand-over and the episode's
// end.

#include "controller/data_controller.h"

#include "controller/event_action_controller.h"
#include "controller/scene_controller.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/article_static.h"
#include "model/static/question_static.h"
#include "model/user/user_action.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_item.h"
#include "model/user/user_mission.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "controller/data_controller-story";

bool SameText(const char* a, const char* b) {
    return a && b && StringUtil::isEqual(a, b);
}

bool HasText(const char* text) {
    return text && *text;
}

bool Lists(engine::Array* ids, const char* id) {
    if (!ids || !id) return false;
    for (engine::Ref* element : *ids) {
        const auto* text = engine::as<engine::String>(element);
        if (text && text->str() == id) return true;
    }
    return false;
}

UserEvent* FirstEvent(engine::Array* events) {
    return events && events->count() > 0 ? engine::as<UserEvent>(events->objectAtIndex(0)) : nullptr;
}

}  // namespace

// ---- event lists

engine::Array* DataController::GetUserEventsByBehaviorTypeBySourceKey(int type, const char* source_key,
                                                                      bool remaining_only) {
    engine::Array* events = engine::Array::create();
    UserEpisode* episode = GetCurEpisode();
    if (!episode || !model_) return events;
    engine::RefPtr<engine::Array> candidates = engine::RefPtr<engine::Array>::adopt(new engine::Array);
    if (UserMission* mission = episode->GetCurUserMission())
        for (engine::Ref* id : *mission->user_events()) candidates->addObject(id);
    for (engine::Ref* id : *episode->user_events()) candidates->addObject(id);

    for (engine::Ref* id : *candidates) {
        auto* event = engine::as<UserEvent>(
            model_->FindUserDataByParentKeyByEntityId(UserEvent::kKind, engine::as<engine::String>(id)));
        // A removed event can leave its id in an older list.
        if (!event) continue;
        if (remaining_only && event->is_completed() && !event->GetRepeat()) continue;
        if (event->GetType() != type) continue;
        if (source_key ? !SameText(event->GetSourceKey(), source_key) : false) continue;
        events->addObject(event);
    }
    return events;
}

engine::Array* DataController::GetRemainUserEventsByBehaviorTypeBySourceKey(int type,
                                                                            const char* source_key) {
    return GetUserEventsByBehaviorTypeBySourceKey(type, source_key, true);
}

engine::Array* DataController::GetUserEventsByBehaviorType(int type) {
    return GetUserEventsByBehaviorTypeBySourceKey(type, nullptr, false);
}

engine::Array* DataController::GetRemainUserEventsByBehaviorType(int type) {
    return GetUserEventsByBehaviorTypeBySourceKey(type, nullptr, true);
}

// ---- queries

UserAction* DataController::TouchItem(const char* item_entity_id) {
    AbstractUserData* item =
        model_ ? model_->FindUserDataByParentKeyByEntityId(UserItem::kKind, item_entity_id) : nullptr;
    if (!item) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    UserEvent* event = FirstEvent(
        GetRemainUserEventsByBehaviorTypeBySourceKey(kPM_EVENT_BEHAVIOR_TOUCH, item->system_key()));
    if (!event) return nullptr;
    BeginChainRun();
    return event->GetAction();
}

UserAction* DataController::TouchPlace(const char* place_entity_id) {
    AbstractUserData* place =
        model_ ? model_->FindUserDataByParentKeyByEntityId(UserPlace::kKind, place_entity_id) : nullptr;
    if (!place) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    UserEvent* event = FirstEvent(
        GetRemainUserEventsByBehaviorTypeBySourceKey(kPM_EVENT_BEHAVIOR_TOUCH, place->system_key()));
    if (!event) return nullptr;
    BeginChainRun();
    return event->GetAction();
}

UserAction* DataController::MoveToPlace(const char* place_entity_id, bool) {
    UserEpisode* episode = GetCurEpisode();
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    episode->set_cur_place(place_entity_id, true);
    UserAction* action = nullptr;
    if (UserPlace* place = episode->GetCurUserPlace()) {
        UserEvent* event = FirstEvent(
            GetRemainUserEventsByBehaviorTypeBySourceKey(kPM_EVENT_BEHAVIOR_ENTER, place->system_key()));
        if (event) {
            BeginChainRun();
            action = event->GetAction();
        }
    }
    Save();
    return action;
}

UserAction* DataController::UseItem(useItemType* code, const char* item_entity_id) {
    useItemType result = kUseItemNoEvent;
    UserAction* action = nullptr;
    UserPlace* place = GetCurUserPlace();
    auto* item =
        model_
            ? engine::as<UserItem>(model_->FindUserDataByParentKeyByEntityId(UserItem::kKind, item_entity_id))
            : nullptr;
    engine::Array* events = GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_USE_ITEM);
    if (events->count() > 0) {
        result = kUseItemInvalidItem;
        for (engine::Ref* element : *events) {
            auto* event = engine::as<UserEvent>(element);
            if (!item || !SameText(event->GetSourceKey(), item->system_key())) continue;
            result = kUseItemNotHere;
            // An item without a use place is used nowhere.
            if (place && SameText(place->system_key(), item->use_place())) {
                BeginChainRun();
                action = event->GetAction();
                result = kUseItemFound;
                break;
            }
        }
    }
    if (code)
        *code = result;
    else
        PM_FAILED_CHECK(kSourcePath);
    return action;
}

UserAction* DataController::Dialogue() {
    UserEvent* event = FirstEvent(GetUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_DIALOGUE));
    return event ? event->GetAction() : nullptr;
}

UserAction* DataController::SelectQuestion(UserAction* question, unsigned int index) {
    if (!question || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    auto* question_static =
        engine::as<QuestionStatic>(model_->FindStaticDataBySystemKey("questions", question->GetTargetKey()));
    if (!question_static) {
        // Without the question there is no answer to follow.
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // An answer is the player's decision: the chain it starts may come back
    // to steps run before (a wrong answer's chain that leads back to its
    // question), which is no loop of the data.
    BeginChainRun();
    // A right answer closes the question's step; a wrong one leaves its
    // event open, so the question comes back with the next trigger.
    const bool right = question->SelectQuestion(index);
    if (right) ExcuteActionByUserAction(question);
    if (question->IsCorrectByOnce()) AddToPerfectQuestion(question->GetTargetKey());
    UserAction* answer = FindUserActionByActionKey(question_static->GetActionKeyBySelectionIndex(index));
    // The closed question leaves no current action; the answer's chain is
    // the step to resume, so a game ended before that chain's first step ran
    // (killed in the background during its dialogue, say) does not lose it.
    if (right && answer && answer->entity_id()) {
        if (UserEpisode* episode = GetCurEpisode(); episode && !episode->is_complete()) {
            episode->set_cur_action(answer->entity_id(), true);
            Save();
        }
    }
    return answer;
}

// ---- chains

UserAction* DataController::ExcuteActionByUserAction(UserAction* action) {
    if (!action) return nullptr;
    constexpr int kPuzzle = 1;
    constexpr int kDialogueLine = 2;
    const int type = action->GetType();
    // A puzzle's step runs when its play has ended, the player's decision:
    // its fail chain may lead back to the puzzle.
    if (type == kPuzzle) BeginChainRun();
    // A dialogue line is not run by the executor (the dialogue closes it),
    // so it may be asked for again.
    if (type != kDialogueLine && action->entity_id()) {
        if (!chain_run_.insert(action->entity_id()).second) {
            // The chain came back to a step it ran with no player decision
            // between: the data loops. End the chain here instead of running
            // it round without end.
            PM_FAILED_CHECK(kSourcePath);
            BeginChainRun();
            if (UserEpisode* episode = GetCurEpisode()) episode->set_cur_action(nullptr, true);
            Save();
            return nullptr;
        }
    }
    if (!event_action_controller_) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    UserAction* next = event_action_controller_->ExcuteActionByUserAction(action);
    return next;
}

bool DataController::IsRegistered(UserAction* action) const {
    return model_ && action && action->entity_id() &&
           model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, action->entity_id()) == action;
}

void DataController::CompleteEventByAction(UserAction* action) {
    if (!action) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The step may have removed its own record (story action 14); it stays
    // alive here, and a removed record is not written back.
    engine::RefPtr<UserAction> keep(action);
    const bool registered = IsRegistered(action);

    // An event whose record is gone does not ride on along the chain.
    if (HasText(action->trigger_event_id()) && !action->GetTriggerEvent())
        action->set_trigger_event_id(nullptr, registered);

    // Hands the carried event on when the next step carries none. A next
    // action named but missing ends the chain here (reported by the lookup).
    // A removed step has no event left to hand on, and the hand-over would
    // write it back.
    UserAction* next = nullptr;
    if (registered) {
        next = action->GetNextAction();
    } else if (HasText(action->next_action())) {
        next = engine::as<UserAction>(
            model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, action->next_action()));
        if (!next) PM_FAILED_CHECK(kSourcePath);
    }
    if (UserEvent* event = action->GetTriggerEvent()) {
        // The next step may carry this same event already: the chain was
        // triggered again while a question further on was left open. The
        // event then rides on with that step and is not done yet. Another
        // event on it is a counted event's appended chain: this one ends here.
        const bool rides_on = next && SameText(next->trigger_event_id(), action->trigger_event_id());
        if (!rides_on) event->set_is_completed(true, true);
    }
    action->set_trigger_event_id(nullptr, registered);
    if (!next) BeginChainRun();
    AdvanceMission(next == nullptr);
    Save();
}

UserMission* DataController::LoadNextMission(const char* action_entity_id) {
    auto* action = model_ && HasText(action_entity_id)
                       ? engine::as<UserAction>(
                             model_->FindUserDataByParentKeyByEntityId(UserAction::kKind, action_entity_id))
                       : nullptr;
    return AdvanceMission(!action || !HasText(action->next_action()));
}

UserMission* DataController::AdvanceMission(bool chain_ended) {
    UserEpisode* episode = GetCurEpisode();
    if (!episode) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    // An episode ends once: a chain that runs on in a complete episode (a
    // repeatable event, an answer after the end) changes no end state.
    if (episode->is_complete()) return nullptr;

    UserMission* next = nullptr;
    if (UserMission* mission = episode->GetCurUserMission()) {
        if (!mission->IsCompleted()) return nullptr;
        CarryRemainEvents(mission, episode);
        next = mission->GetNextMission();
        // A successor whose saved entry is kept unread cannot be made: the
        // episode must not end for that.
        const char* next_key = next ? nullptr : mission->GetNextMissonKey();
        if (next_key && model_->IsUnreadEntry(UserMission::kKind, next_key)) return nullptr;
        if (!next) {
            // The last mission: the episode ends when the running chain has.
            if (chain_ended) {
                LogEndGame();
                episode->SetToComplete();
                ShowArticle();
            }
            return nullptr;
        }
    } else {
        next = episode->GetFirstMission();
    }
    if (!next) return nullptr;
    // Listed before the episode is stored, and written at once: a process
    // ended right after the start must find the mission in its episode (a
    // restart deletes the listed missions only).
    if (!Lists(episode->user_missions(), next->entity_id()))
        episode->AddUserMissionEntityId(next->entity_id());
    episode->set_cur_mission(next->entity_id(), true);
    Save();
    return next;
}

void DataController::CarryRemainEvents(UserMission* mission, UserEpisode* episode) {
    // A complete mission is tested at every step until it hands over, so
    // each open optional event is carried once.
    for (engine::Ref* id : *mission->user_events()) {
        auto* event = engine::as<UserEvent>(
            model_->FindUserDataByParentKeyByEntityId(UserEvent::kKind, engine::as<engine::String>(id)));
        if (!event || event->GetRequired() || event->is_completed()) continue;
        if (!Lists(episode->user_events(), event->entity_id()))
            episode->AddUserEventEntityId(event->entity_id());
    }
}

void DataController::ShowArticle() {
    UserEpisode* episode = GetCurEpisode();
    if (!episode || !model_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    auto* article =
        engine::as<ArticleStatic>(model_->FindStaticDataBySystemKey("articles", episode->GetArticle()));
    SceneController::SharedController()->ChangeToEpisodeResultScene(article);
}

UserAction* DataController::FindUserActionByActionKey(const char* action_key) {
    return UserAction::FindUserActionByActionKey(action_key);
}

UserEvent* DataController::RemoveEventEntityIdFromUserEventsBySystemKey(const char* event_key) {
    UserEpisode* episode = GetCurEpisode();
    if (!episode || !model_ || !event_key) {
        PM_FAILED_CHECK(kSourcePath);
        return nullptr;
    }
    UserMission* mission = episode->GetCurUserMission();
    AbstractUserData* removed = nullptr;
    if (mission)
        removed = model_->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(mission->user_events(),
                                                                            UserEvent::kKind, event_key);
    if (!removed)
        removed = model_->RemoveEntityIdFromEntityIDsByParentKeyBySystemKey(episode->user_events(),
                                                                            UserEvent::kKind, event_key);
    model_->SaveUserData(UserEpisode::kKind, episode);
    if (mission) model_->SaveUserData(UserMission::kKind, mission);
    return engine::as<UserEvent>(removed);
}
