#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Callback.h"
#include "engine/scene/Sprite.h"
#include "views/base/popup/base_popup.h"

namespace engine {
class Action;
class Sprite;
}  // namespace engine
class ProloguePopupButton;
class UserAction;

// The prologue picture of story action 21, with its own music: the picture
// ("<target key>.png") fades in, a close button fades in after a fixed wait,
// and the button fades everything out and calls the opener back with the
// popup (the story action is its payload). The back key leaves the episode
// for the episode list instead, leaving the action to be shown again.
class ProloguePopupLayer : public BasePopup {
public:
    static constexpr const char* kCloseNotification = "prologue_popup_close";
    // Display frames the picture fades, and those before the button shows.
    static constexpr float kFadeFrames = 30;
    static constexpr unsigned int kButtonDelayFrames = 121;
    static constexpr int kImageZ = 0;
    static constexpr int kButtonZ = 1;

    ProloguePopupLayer();
    ~ProloguePopupLayer() override;

    // The picture of the action, the button, their fades; closable by the
    // back key. True.
    bool init(UserAction* action, engine::Ref* target, engine::ObjectHandler selector);
    using BasePopup::init;

    void onEnter() override;
    void onExit() override;
    // Leaves for the episode list; the popup is not closed.
    void OnAndroidBackButton(engine::Ref* sender) override;

    void LoadView();
    void LoadImage();
    void LoadButton();
    void LoadAction();
    void LoadEnterAction();
    void LoadExitAction();
    void ArrangeView();
    void RunEnterAction();
    // The picture fades out, then the opener is called.
    void RunExitAction();
    void OnCloseNotification(engine::Ref* object);
    void ScheduleCount();
    void UnscheduleCount();
    void updateCount(float dt);
    void RunButtonAction();
    void AddNotiHandler();
    void RemoveNotiHandler();
    void ExitActionCallback();
    void ClosePrologue(engine::Ref* object);
    void ReplaceToEpisodeChoiceScene();

    UserAction* action() const;

    virtual engine::Ref* target() const { return target_; }
    // Not retained.
    virtual void set_target(engine::Ref* target) { target_ = target; }
    virtual engine::ObjectHandler selector() const { return selector_; }
    virtual void set_selector(engine::ObjectHandler selector) { selector_ = selector; }
    virtual unsigned int time_count() const { return time_count_; }
    virtual void set_time_count(unsigned int count) { time_count_ = count; }
    // The picture, its fades and the button are retained.
    virtual engine::Sprite* image() const { return image_.get(); }
    virtual void set_image(engine::Sprite* image) { image_ = image; }
    virtual engine::Action* enter_action() const { return enter_action_.get(); }
    virtual void set_enter_action(engine::Action* action) { enter_action_ = action; }
    virtual engine::Action* exit_action() const { return exit_action_.get(); }
    virtual void set_exit_action(engine::Action* action) { exit_action_ = action; }
    ProloguePopupButton* button() const { return button_.get(); }
    void set_button(ProloguePopupButton* button);

private:
    engine::Ref* target_ = nullptr;
    engine::ObjectHandler selector_ = nullptr;
    unsigned int time_count_ = 0;
    engine::RefPtr<engine::Sprite> image_;
    engine::RefPtr<engine::Action> enter_action_;
    engine::RefPtr<engine::Action> exit_action_;
    engine::RefPtr<ProloguePopupButton> button_;
    // Kept while the popup shows it: the popup's payload is the record.
    engine::RefPtr<UserAction> action_;
};
