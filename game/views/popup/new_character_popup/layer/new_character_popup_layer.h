#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Callback.h"
#include "engine/scene/Sprite.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine
class CharacterStatic;
class NewCharacterPopupInfoIcon;
class PopupDelegate;

// The full-screen reveal of a character met for the first time: a white
// flash clears, the picture slides in from the left and its shadow from the
// right, a caption banner and an info panel with the name and job slide in,
// and after a fixed time the flash returns, the popup closes itself and
// calls its target back. It takes no input and plays no opening sound.
// The dialogue makes one per place screen and reuses it.
class NewCharacterPopupLayer : public BasePopup {
public:
    static constexpr const char* kAtlas = "new_character_popup.plist";
    // Display frames of the reveal.
    static constexpr float kFlashFrames = 20;
    static constexpr float kStandFrames = 180;

    NewCharacterPopupLayer();
    ~NewCharacterPopupLayer() override;

    // The popup base, the atlas and the fixed pictures; true.
    bool initWithDelegate(PopupDelegate* delegate);
    // The picture and shadow of the character, its name and job, and who
    // is called back once the reveal has closed. Without a record the
    // popup shows no picture and empty texts and closes at once.
    void ResetByCharacterStatic(CharacterStatic* character, engine::Ref* target,
                                engine::VoidHandler callback);

    void onEnter() override;
    void onExit() override;
    void PlayOnPopupSound() override;

    void LoadFrames();
    void UnloadFrames();
    void LoadView();
    void LoadCharacterByCharacterStatic(CharacterStatic* character);
    void LoadShadowByCharacterStatic(CharacterStatic* character);
    void ArrangeView();
    // The slides of the picture and its shadow follow the character shown;
    // the other actions are built once and reused.
    void LoadActions();
    void RunAction();
    void StopActions();
    // Closes the popup, then calls the target back once.
    void ActionFinishCallBack();
    void PlayNewCharacterEffect();

    virtual engine::Ref* target() const { return target_; }
    // Not retained.
    virtual void set_target(engine::Ref* target) { target_ = target; }
    virtual engine::VoidHandler call_back() const { return call_back_; }
    virtual void set_call_back(engine::VoidHandler call_back) { call_back_ = call_back; }

    // Every sprite and action is owned: the setters retain the new one and
    // release the old one.
    virtual engine::Sprite* bg() const { return bg_.get(); }
    virtual void set_bg(engine::Sprite* sprite) { bg_ = sprite; }
    virtual engine::Sprite* bottom_bg() const { return bottom_bg_.get(); }
    virtual void set_bottom_bg(engine::Sprite* sprite) { bottom_bg_ = sprite; }
    virtual NewCharacterPopupInfoIcon* info_icon() const { return info_icon_.get(); }
    virtual void set_info_icon(NewCharacterPopupInfoIcon* icon);
    virtual engine::Sprite* label() const { return label_.get(); }
    virtual void set_label(engine::Sprite* sprite) { label_ = sprite; }
    virtual engine::Sprite* label_bg() const { return label_bg_.get(); }
    virtual void set_label_bg(engine::Sprite* sprite) { label_bg_ = sprite; }
    virtual engine::Sprite* white_bg() const { return white_bg_.get(); }
    virtual void set_white_bg(engine::Sprite* sprite) { white_bg_ = sprite; }
    virtual engine::Sprite* character() const { return character_.get(); }
    virtual void set_character(engine::Sprite* sprite) { character_ = sprite; }
    virtual engine::Sprite* shadow() const { return shadow_.get(); }
    virtual void set_shadow(engine::Sprite* sprite) { shadow_ = sprite; }
    virtual engine::Action* bottom_bg_action() const { return bottom_bg_action_.get(); }
    virtual void set_bottom_bg_action(engine::Action* action) { bottom_bg_action_ = action; }
    virtual engine::Action* info_icon_action() const { return info_icon_action_.get(); }
    virtual void set_info_icon_action(engine::Action* action) { info_icon_action_ = action; }
    virtual engine::Action* label_action() const { return label_action_.get(); }
    virtual void set_label_action(engine::Action* action) { label_action_ = action; }
    virtual engine::Action* label_bg_action() const { return label_bg_action_.get(); }
    virtual void set_label_bg_action(engine::Action* action) { label_bg_action_ = action; }
    virtual engine::Action* white_bg_action() const { return white_bg_action_.get(); }
    virtual void set_white_bg_action(engine::Action* action) { white_bg_action_ = action; }
    virtual engine::Action* character_action() const { return character_action_.get(); }
    virtual void set_character_action(engine::Action* action) { character_action_ = action; }
    virtual engine::Action* shadow_action() const { return shadow_action_.get(); }
    virtual void set_shadow_action(engine::Action* action) { shadow_action_ = action; }

private:
    engine::Sprite* AddFrameSprite(const char* frame, int z_order);

    engine::Ref* target_ = nullptr;
    engine::VoidHandler call_back_ = nullptr;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::Sprite> bottom_bg_;
    engine::RefPtr<NewCharacterPopupInfoIcon> info_icon_;
    engine::RefPtr<engine::Sprite> label_;
    engine::RefPtr<engine::Sprite> label_bg_;
    engine::RefPtr<engine::Sprite> white_bg_;
    engine::RefPtr<engine::Sprite> character_;
    engine::RefPtr<engine::Sprite> shadow_;
    engine::RefPtr<engine::Action> bottom_bg_action_;
    engine::RefPtr<engine::Action> info_icon_action_;
    engine::RefPtr<engine::Action> label_action_;
    engine::RefPtr<engine::Action> label_bg_action_;
    engine::RefPtr<engine::Action> white_bg_action_;
    engine::RefPtr<engine::Action> character_action_;
    engine::RefPtr<engine::Action> shadow_action_;
    bool has_character_ = false;
    bool frames_loaded_ = false;
};
