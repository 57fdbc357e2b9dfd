#pragma once

#include "config/template/singleton_template.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "model/user/user_action.h"

namespace engine {
class Node;
}
class CharacterEntity;
class CharacterStatic;
class ExpressionContainer;
class NewCharacterPopupLayer;
class PlaceBottomMenuLayer;
class ScriptLabel;
class ScriptStatic;
class UserCharacter;

// Plays one dialogue of the place screen's interview mode: a chain of
// dialogue lines, each with the speaker's name and job as the title, the
// shown character's portrait with its emotion mark, a sound, an optional
// vibration and the line typed out. "Next" completes a typing line, opens
// the new-character reveal a line asks for, or moves on; after the last
// line the story event is completed and the action that follows the
// dialogue goes back to the place screen.
//
// Process-wide, and made anew with every place screen (the screen purges
// it), so no dialogue survives a change of place. Main thread only.
class ScriptManager : public engine::Ref {
public:
    // The first use after a purge makes and initialises a new one.
    static ScriptManager* SharedManager() { return Singleton<ScriptManager>::InitInstance(); }
    static void Purge() { Singleton<ScriptManager>::Purge(); }

    ScriptManager();
    ~ScriptManager() override;

    // The emotion marks and the new-character popup; true.
    bool init();
    void LoadExpressionContainer();
    void LoadNewCharacterPopup();

    // Starts the dialogue of the action, or without one the place's own
    // pending dialogue event (the last of them in the story's order). A
    // music action in front is played first; an action that is no
    // dialogue line goes back to the target's end callback, as does one
    // whose line is missing, which ends the dialogue at once. Without any
    // action the place's registered line shows, as no running dialogue.
    void StartScript(UserAction* action, engine::Ref* target, engine::MemberHandler<UserAction> begin,
                     engine::MemberHandler<UserAction> end, engine::Node* character_layer,
                     PlaceBottomMenuLayer* bottom_layer, const engine::Size& bg_size);
    void StartScript(engine::Ref* target, engine::MemberHandler<UserAction> begin,
                     engine::MemberHandler<UserAction> end, engine::Node* character_layer,
                     PlaceBottomMenuLayer* bottom_layer, const engine::Size& bg_size);
    // The bottom menu's "next".
    void NextScript();
    // A line is current: the place screen refuses mode changes meanwhile.
    bool IsScripting() const { return script_static_ != nullptr; }
    // The next line of the chain, or the dialogue's end; also the
    // new-character popup's close callback.
    void ShowNextScript();

    void Show(ScriptStatic* line);
    void ShowDefault();
    void ShowTitle(const char* name, const char* job);
    void ShowScript(const char* text);
    void ShowCharacter(UserCharacter* character, int image_no, int feel);
    void ReloadCharacterEntity(UserCharacter* character, int image_no);
    void RunFeelAction(int feel);
    void ShowNewCharacterPopup();
    void PlayEffect(const char* name);
    // The action of the place's last open dialogue event, or null.
    UserAction* GetCurScriptEventAction();
    void RemoveScript();
    void OnScriptEnd();

    // Not owned: the bottom menu's label.
    virtual ScriptLabel* script_label() const { return script_label_; }
    virtual void set_script_label(ScriptLabel* label) { script_label_ = label; }
    // The record of a character met for the first time on the current
    // line, handed to the label with the line and cleared right after.
    virtual CharacterStatic* new_character_static() const { return new_character_static_; }
    virtual void set_new_character_static(CharacterStatic* character) { new_character_static_ = character; }
    virtual const engine::Size& bg_size() const { return bg_size_; }
    virtual void set_bg_size(const engine::Size& size) { bg_size_ = size; }

    // Kept while the dialogue runs.
    UserAction* initial_action() const { return initial_action_.get(); }
    void set_initial_action(UserAction* action) { initial_action_ = action; }
    UserAction* next_action() const { return next_action_.get(); }
    void set_next_action(UserAction* action) { next_action_ = action; }
    ScriptStatic* script_static() const { return script_static_; }
    void set_script_static(ScriptStatic* line) { script_static_ = line; }
    engine::Ref* target() const { return target_; }
    void set_target(engine::Ref* target) { target_ = target; }
    void set_begin_call_back(engine::MemberHandler<UserAction> call_back) { begin_call_back_ = call_back; }
    void set_end_call_back(engine::MemberHandler<UserAction> call_back) { end_call_back_ = call_back; }
    engine::Node* character_layer() const { return character_layer_; }
    void set_character_layer(engine::Node* layer) { character_layer_ = layer; }
    // The three owned objects: retained, the old one released.
    CharacterEntity* character_entity() const { return character_entity_.get(); }
    void set_character_entity(CharacterEntity* entity);
    PlaceBottomMenuLayer* bottom_layer() const { return bottom_layer_; }
    void set_bottom_layer(PlaceBottomMenuLayer* layer) { bottom_layer_ = layer; }
    ExpressionContainer* expression_container() const { return expression_container_.get(); }
    void set_expression_container(ExpressionContainer* container);
    NewCharacterPopupLayer* new_character_popup() const { return new_character_popup_.get(); }
    void set_new_character_popup(NewCharacterPopupLayer* popup);

private:
    // The current portrait goes; the label and the marks let go of it.
    void DropCharacterEntity(bool detach);

    ScriptLabel* script_label_ = nullptr;
    CharacterStatic* new_character_static_ = nullptr;
    engine::Size bg_size_;
    engine::RefPtr<UserAction> initial_action_;
    engine::RefPtr<UserAction> next_action_;
    ScriptStatic* script_static_ = nullptr;  // owned by the model
    engine::Ref* target_ = nullptr;
    engine::MemberHandler<UserAction> begin_call_back_ = nullptr;
    engine::MemberHandler<UserAction> end_call_back_ = nullptr;
    engine::Node* character_layer_ = nullptr;
    engine::RefPtr<CharacterEntity> character_entity_;
    engine::RefPtr<ExpressionContainer> expression_container_;
    PlaceBottomMenuLayer* bottom_layer_ = nullptr;
    engine::RefPtr<NewCharacterPopupLayer> new_character_popup_;
};
