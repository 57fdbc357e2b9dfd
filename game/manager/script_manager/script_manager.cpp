/*
 * Plays dialogues on a place screen, one line at a time. StartScript picks the action, handles a
 * leading music step and stores what the run needs; Show then draws a line as title, portrait,
 * sound and text. NextScript moves on, by way of the new-character popup where a line asks for it,
 * until no line is left and OnScriptEnd completes the event and hands the following action to the
 * end callback. The members describe the one running dialogue, with script_static_ as its cursor,
 * so they must be set before a line is drawn.
 */
#include "manager/script_manager/script_manager.h"

#include "controller/data_controller.h"
#include "controller/event_action_controller.h"
#include "engine/director/Director.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/character_static.h"
#include "model/static/script_static.h"
#include "model/user/User.h"
#include "model/user/user_action.h"
#include "model/user/user_character.h"
#include "model/user/user_episode.h"
#include "model/user/user_event.h"
#include "model/user/user_place.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "utils/string_util.h"
#include "views/character/character_entity.h"
#include "views/character/expression_container.h"
#include "views/main/place/entity/script_label.h"
#include "views/main/place/layer/place_bottom_menu_layer.h"
#include "views/popup/new_character_popup/layer/new_character_popup_layer.h"

namespace {

const char* const kSourcePath = "manager/script_manager/script_manager";

bool HasText(const char* text) {
    return text && *text;
}

bool IsMusic(UserAction* action) {
    const int type = action->GetType();
    return type == kPM_ACTION_PLAY_MUSIC || type == kPM_ACTION_STOP_MUSIC;
}

UserEpisode* CurrentEpisode() {
    return DataController::SharedController()->GetCurEpisode();
}

}  // namespace

ScriptManager::ScriptManager() = default;

// The target check leaves alone a popup that has since been bound to another target.
ScriptManager::~ScriptManager() {
    // A reveal still on some scene must not call back into a manager that
    // is gone.
    if (new_character_popup_ && new_character_popup_->target() == this) {
        new_character_popup_->set_target(nullptr);
        new_character_popup_->set_call_back(nullptr);
    }
}

bool ScriptManager::init() {
    LoadExpressionContainer();
    LoadNewCharacterPopup();
    return true;
}

void ScriptManager::LoadExpressionContainer() {
    // A container set before init is kept.
    if (expression_container_) return;
    auto container = engine::RefPtr<ExpressionContainer>::adopt(new ExpressionContainer);
    container->init();
    set_expression_container(container.get());
}

// Called from init and again before each reveal, so a popup cleared through the setter is made
// anew.
void ScriptManager::LoadNewCharacterPopup() {
    if (new_character_popup_) return;
    auto popup = engine::RefPtr<NewCharacterPopupLayer>::adopt(new NewCharacterPopupLayer);
    popup->initWithDelegate(nullptr);
    set_new_character_popup(popup.get());
}

void ScriptManager::set_character_entity(CharacterEntity* entity) {
    character_entity_ = entity;
}

void ScriptManager::set_expression_container(ExpressionContainer* container) {
    expression_container_ = container;
}

void ScriptManager::set_new_character_popup(NewCharacterPopupLayer* popup) {
    new_character_popup_ = popup;
}

void ScriptManager::StartScript(engine::Ref* target, engine::MemberHandler<UserAction> begin,
                                engine::MemberHandler<UserAction> end, engine::Node* character_layer,
                                PlaceBottomMenuLayer* bottom_layer, const engine::Size& bg_size) {
    StartScript(nullptr, target, begin, end, character_layer, bottom_layer, bg_size);
}

void ScriptManager::StartScript(UserAction* given, engine::Ref* target,
                                engine::MemberHandler<UserAction> begin,
                                engine::MemberHandler<UserAction> end, engine::Node* character_layer,
                                PlaceBottomMenuLayer* bottom_layer, const engine::Size& bg_size) {
    // The callbacks invoked below may lead the owner to drop this manager; the extra reference
    // keeps it alive until the function returns.
    engine::RefPtr<ScriptManager> keep(this);
    // A given action wins; only a null one starts the search through the events of the current
    // place.
    engine::RefPtr<UserAction> action(given ? given : GetCurScriptEventAction());
    bool after_music = false;
    // Once: a second music action right behind is the dialogue's business.
    if (action && IsMusic(action.get())) {
        action = DataController::SharedController()->event_action_controller()->ExcuteActionByUserAction(
            action.get());
        after_music = true;
    }
    if (action && action->GetType() != kPM_ACTION_DIALOGUE) {
        // Music may lead into any step; anything else here is a fault of the
        // data. Either way the chain goes on through the place screen rather
        // than waiting on a dialogue that never comes.
        if (!after_music) PM_FAILED_CHECK(kSourcePath);
        // The end callback gets the action itself, not the one after it, because it has not been
        // played yet. Nothing has been stored at this point, so the members keep their former
        // values. For example, music followed by a dialogue plays the dialogue here, while music
        // followed by another type goes straight to the callback.
        engine::invoke(target, end, action.get());
        return;
    }

    ScriptStatic* first = nullptr;
    UserAction* next = nullptr;
    if (action) {
        if (UserEpisode* episode = CurrentEpisode()) episode->set_cur_action(action->entity_id(), true);
        next = action->GetNextAction();
        ModelManager* model = DataController::SharedController()->model();
        // Null covers a missing model, a missing record and a record of another class alike; all
        // three end the dialogue below.
        first = model ? engine::as<ScriptStatic>(
                            model->FindStaticDataBySystemKey("scripts", action->GetTargetKey()))
                      : nullptr;
    }
    // All members are set before the begin callback and the first Show: Show reads the label, the
    // layers, the background size and the cursor, and OnScriptEnd reads the target and the end
    // callback.
    set_initial_action(action.get());
    set_next_action(next);
    set_script_static(first);
    set_target(target);
    set_begin_call_back(begin);
    set_end_call_back(end);
    set_character_layer(character_layer);
    set_bottom_layer(bottom_layer);
    set_script_label(bottom_layer ? bottom_layer->script_label() : nullptr);
    set_bg_size(bg_size);

    if (target && begin && first) engine::invoke(target, begin, action.get());
    if (first) {
        Show(first);
    } else if (action) {
        // A dialogue whose line is missing ends here, so its event closes
        // and the story goes on instead of waiting for ever.
        OnScriptEnd();
    } else {
        // The cursor stays null for a default line, so the following NextScript clears the screen
        // instead of advancing.
        ShowDefault();
    }
}

// The loop does not stop at a match: with two remaining dialogue events for the current place, the
// action of the later one is returned. Null when there is no place or no event whose source key
// equals the place's key.
UserAction* ScriptManager::GetCurScriptEventAction() {
    DataController* data = DataController::SharedController();
    UserPlace* place = data->GetCurUserPlace();
    if (!place) return nullptr;
    UserAction* action = nullptr;
    for (engine::Ref* element : *data->GetRemainUserEventsByBehaviorType(kPM_EVENT_BEHAVIOR_DIALOGUE)) {
        auto* event = engine::as<UserEvent>(element);
        const char* source = event ? event->GetSourceKey() : nullptr;
        if (source && place->system_key() && StringUtil::isEqual(source, place->system_key()))
            action = event->GetAction();
    }
    return action;
}

void ScriptManager::ShowDefault() {
    UserPlace* place = DataController::SharedController()->GetCurUserPlace();
    Show(place ? place->GetCurScriptStatic() : nullptr);
}

// Draws one line; null draws nothing and leaves the screen as it is. The portrait is replaced
// before the text starts, because ShowScript passes the current portrait and the new character on
// to the label.
void ScriptManager::Show(ScriptStatic* line) {
    if (!line) return;
    DataController* data = DataController::SharedController();
    if (line->hidden()) data->AddToHiddenScript(line->system_key());

    UserCharacter* shown = nullptr;
    if (HasText(line->showing())) {
        // A character the search finds is already known. Only one that has to be loaded is added
        // to the user and passed to the label as new, so the second line showing the same
        // character no longer presents it as new.
        shown = engine::as<UserCharacter>(line->FindShowingCharacter());
        if (!shown) {
            shown = engine::as<UserCharacter>(line->LoadShowingCharacter());
            if (shown) {
                if (User* user = data->model() ? data->model()->user() : nullptr)
                    user->AddCharacterEntityId(shown->entity_id());
                set_new_character_static(engine::as<CharacterStatic>(shown->static_data()));
            }
        }
    } else {
        set_new_character_static(nullptr);
    }

    auto* talking = engine::as<UserCharacter>(line->GetTalkingCharacter());
    // Without a talking character the title becomes empty, rather than keeping the previous
    // speaker's name.
    const char* name = talking ? talking->GetName() : "";
    const char* job = talking ? talking->GetJob() : "";
    ShowTitle(name, job);
    ShowCharacter(shown, line->image_no(), line->feel());
    PlayEffect(line->sound());
    ShowScript(line->Script());
    // Reset after every line, since the branch for a known character does not touch it and would
    // otherwise pass on the previous newcomer.
    set_new_character_static(nullptr);
    if (script_static_ && script_static_->vibration()) PMAudioEngine::SharedObject()->Vibrate();
}

void ScriptManager::ShowTitle(const char* name, const char* job) {
    // A null name or job leaves the old title standing; empty strings replace it.
    if (bottom_layer_ && name && job) bottom_layer_->SetTitle(name, job);
}

void ScriptManager::ShowScript(const char* text) {
    if (script_label_) script_label_->Show(text, new_character_static_, character_entity_.get());
}

// Gives up the portrait, but takes it off its layer only with detach. The label's pointer is
// compared and cleared while character_entity_ is still set, and only if it points to this
// portrait.
void ScriptManager::DropCharacterEntity(bool detach) {
    if (!character_entity_) return;
    // The marks hang on the portrait's picture: they stay with the manager.
    if (expression_container_ && expression_container_->getParent())
        expression_container_->removeFromParentAndCleanup(true);
    if (script_label_ && script_label_->character_entity() == character_entity_.get())
        script_label_->set_character_entity(nullptr);
    if (detach) character_entity_->removeFromParentAndCleanup(true);
    set_character_entity(nullptr);
}

void ScriptManager::ShowCharacter(UserCharacter* character, int image_no, int feel) {
    // The old portrait goes first, so a line without a character simply leaves the place empty.
    // The expression runs last because it hangs on the portrait made just before.
    DropCharacterEntity(true);
    if (!character) return;
    character->AddImageNo(image_no);
    ReloadCharacterEntity(character, image_no);
    RunFeelAction(feel);
}

void ScriptManager::ReloadCharacterEntity(UserCharacter* character, int image_no) {
    auto entity = engine::RefPtr<CharacterEntity>::adopt(new CharacterEntity);
    // Negative counts become 0: cast directly, -1 would wrap to the largest unsigned value.
    const auto frames = [](int count) { return static_cast<unsigned int>(count > 0 ? count : 0); };
    entity->init(character->system_key(), static_cast<unsigned int>(image_no > 0 ? image_no : 0),
                 character->GetEyeY(), character->GetMouthY(), frames(character->GetEyeAnim(image_no)),
                 frames(character->GetMouthAnim(image_no)));
    const engine::Size win = engine::Director::shared().getWinSize();
    // Centred across the window, and raised by half the height the background leaves free. With a
    // 640 by 960 window and a background 640 high, the position is (320, 160).
    entity->setPosition(engine::Point(win.width / 2, (win.height - bg_size_.height) / 2));
    set_character_entity(entity.get());
    if (character_layer_) character_layer_->addChild(entity.get());
}

void ScriptManager::RunFeelAction(int feel) {
    if (!expression_container_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    if (!character_entity_) return;
    // One container serves every portrait, and a node can have only one parent, so it must be
    // detached before it is added again.
    expression_container_->removeFromParentAndCleanup(true);
    engine::Node* holder = character_entity_->base();
    // A portrait without a base node carries the marks itself.
    if (!holder) holder = character_entity_.get();
    holder->addChild(expression_container_.get());
    expression_container_->ShowExpression(feel, character_entity_.get());
}

void ScriptManager::PlayEffect(const char* name) {
    if (HasText(name)) PMAudioEngine::SharedObject()->PlayEffect(name);
}

// Each call does one thing: finish a text still animating, open the popup, or advance. A line with
// new_effect whose text is still running thus needs two calls to reach the popup, and the popup's
// callback then advances.
void ScriptManager::NextScript() {
    if (!script_static_) {
        RemoveScript();
        return;
    }
    if (script_label_ && script_label_->animating()) {
        script_label_->Complete();
        return;
    }
    if (script_static_->new_effect()) {
        ShowNewCharacterPopup();
        return;
    }
    ShowNextScript();
}

void ScriptManager::ShowNextScript() {
    if (!script_static_) return;
    engine::RefPtr<ScriptManager> keep(this);
    ScriptStatic* next = script_static_->GetNextScript();
    // The cursor moves before Show, which reads the vibration flag from script_static_ and not
    // from its argument.
    set_script_static(next);
    if (next)
        Show(next);
    else
        OnScriptEnd();
}

void ScriptManager::ShowNewCharacterPopup() {
    if (!script_static_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    LoadNewCharacterPopup();
    ModelManager* model = DataController::SharedController()->model();
    auto* character = model ? engine::as<CharacterStatic>(
                                  model->FindStaticDataBySystemKey("characters", script_static_->showing()))
                            : nullptr;
    // The callback is ShowNextScript rather than NextScript: the cursor is still on the line with
    // new_effect, and NextScript would open the popup again.
    new_character_popup_->ResetByCharacterStatic(character, this,
                                                 engine::voidHandler(&ScriptManager::ShowNextScript));
    new_character_popup_->OpenPopup(true, true);
}

// Clears title, text and portrait but keeps the layers and callbacks; the null character makes
// ShowCharacter stop after dropping the portrait.
void ScriptManager::RemoveScript() {
    ShowTitle("", "");
    ShowScript("");
    ShowCharacter(nullptr, 0, 0);
}

void ScriptManager::OnScriptEnd() {
    engine::RefPtr<ScriptManager> keep(this);
    // Held locally because the setters below release the members' references.
    engine::RefPtr<UserAction> initial = initial_action_;
    DataController* data = DataController::SharedController();
    if (initial) data->CompleteEventByAction(initial.get());
    if (UserEpisode* episode = CurrentEpisode()) episode->set_cur_action(nullptr, true);

    // Target, next action and callback are copied out and the members cleared before the call,
    // because the end callback may start another dialogue on this manager; clearing afterwards
    // would wipe the new run's state.
    engine::Ref* target = target_;
    engine::RefPtr<UserAction> next = next_action_;
    engine::MemberHandler<UserAction> end = end_call_back_;
    set_initial_action(nullptr);
    set_next_action(nullptr);
    set_script_static(nullptr);
    set_target(nullptr);
    set_begin_call_back(nullptr);
    set_end_call_back(nullptr);
    set_character_layer(nullptr);
    // The portrait stays on its layer until the screen clears it.
    DropCharacterEntity(false);
    set_bottom_layer(nullptr);
    // Passes the action read when the dialogue started, or null when none follows.
    engine::invoke(target, end, next.get());
}
