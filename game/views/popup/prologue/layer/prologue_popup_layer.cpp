/*
 * Shows the picture of a story action with its own music and hands control back to the opener when
 * it is dismissed. Entering the stage starts the music, the picture's fade in and a frame count,
 * and the end of the count starts the button's fade in. The button reaches the popup through
 * kCloseNotification, which starts the picture's fade out, and the last step of that fade invokes
 * the stored target and selector. The back key takes another path and replaces the scene.
 */
#include "views/popup/prologue/layer/prologue_popup_layer.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "model/user/user_action.h"
#include "utils/assert_util.h"
#include "utils/pm_audio_engine.h"
#include "views/episode/choice/episode_choice_scene.h"
#include "views/popup/prologue/entity/prologue_popup_button.h"

namespace {

const char* const kSourcePath = "views/popup/prologue/layer/prologue_popup_layer";

float F(float frames) {
    return static_cast<float>(engine::Director::shared().getAnimationInterval()) * frames;
}

}  // namespace

ProloguePopupLayer::ProloguePopupLayer() = default;

ProloguePopupLayer::~ProloguePopupLayer() {
    // Repeats the cleanup of onExit, so that no observer entry is left pointing at a destroyed
    // popup.
    UnscheduleCount();
    RemoveNotiHandler();
    set_target(nullptr);
    set_selector(nullptr);
}

bool ProloguePopupLayer::init(UserAction* action, engine::Ref* target, engine::ObjectHandler selector) {
    if (!InitWithDelegate(nullptr)) PM_FAILED_CHECK(kSourcePath);
    // The member holds a reference to the record, while the payload is what action() reads. The
    // payload must be set before LoadView, because LoadImage takes the file name from it.
    action_ = action;
    set_payload(action);
    set_target(target);
    set_selector(selector);
    LoadView();
    LoadAction();
    set_controlled_by_back(true);
    return true;
}

UserAction* ProloguePopupLayer::action() const {
    // Unchecked cast: it holds as long as the payload is the UserAction given to init.
    return static_cast<UserAction*>(payload());
}

void ProloguePopupLayer::set_button(ProloguePopupButton* button) {
    button_ = button;
}

void ProloguePopupLayer::LoadView() {
    LoadImage();
    LoadButton();
}

void ProloguePopupLayer::LoadImage() {
    if (image_) return;
    UserAction* prologue = action();
    if (!prologue) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const char* key = prologue->GetTargetKey();
    engine::Sprite* image = engine::Sprite::create(engine::formatString("%s.png", key ? key : ""));
    // A picture that cannot be made leaves image_ null and the popup still runs: the later steps
    // test for it, and closing skips the fade.
    if (!image) return;
    set_image(image);
    addChild(image, kImageZ);
}

void ProloguePopupLayer::LoadButton() {
    if (button_) return;
    // adopt takes over the reference that new created; set_button adds the popup's own before the
    // local one goes.
    auto button = engine::RefPtr<ProloguePopupButton>::adopt(new ProloguePopupButton);
    button->init();
    set_button(button.get());
    addChild(button.get(), kButtonZ);
}

void ProloguePopupLayer::LoadAction() {
    LoadEnterAction();
    LoadExitAction();
}

void ProloguePopupLayer::LoadEnterAction() {
    if (!enter_action_) set_enter_action(engine::FadeIn::create(F(kFadeFrames)));
}

void ProloguePopupLayer::LoadExitAction() {
    // The callback is a step of the sequence, so stopping the picture's actions before the fade
    // ends also cancels the call to the opener.
    if (!exit_action_)
        set_exit_action(engine::Sequence::create(
            engine::FadeOut::create(F(kFadeFrames)),
            engine::CallFunc::create(this, engine::voidHandler(&ProloguePopupLayer::ExitActionCallback))));
}

void ProloguePopupLayer::onEnter() {
    BasePopup::onEnter();
    PMAudioEngine::SharedObject()->PlayPrologueBgm();
    // Must come before RunEnterAction: the picture has to be transparent when its fade in starts,
    // also when the popup enters again.
    ArrangeView();
    AddNotiHandler();
    RunEnterAction();
    ScheduleCount();
}

void ProloguePopupLayer::onExit() {
    PMAudioEngine::SharedObject()->StopBackgroundMusic(nullptr);
    RemoveNotiHandler();
    UnscheduleCount();
    BasePopup::onExit();
}

void ProloguePopupLayer::ArrangeView() {
    const engine::Size win = engine::Director::shared().getWinSize();
    if (image_) {
        image_->setOpacity(0);
        image_->setPosition(engine::Point(win.width / 2, win.height / 2));
    }
    if (button_) {
        const engine::Size size = button_->getContentSize();
        // The half sizes assume a centre anchor and put the button flush in the bottom right
        // corner: 100 x 60 in a 960 x 640 window lands at (910, 30).
        button_->setPosition(engine::Point(win.width - size.width / 2, size.height / 2));
    }
}

void ProloguePopupLayer::AddNotiHandler() {
    engine::NotificationCenter& centre = engine::NotificationCenter::shared();
    // A second registration would make one close notification start the exit twice.
    if (!centre.hasObserver(this, kCloseNotification))
        centre.addObserver(this, engine::objectHandler(&ProloguePopupLayer::OnCloseNotification),
                           kCloseNotification);
}

void ProloguePopupLayer::RemoveNotiHandler() {
    engine::NotificationCenter::shared().removeObserver(this, kCloseNotification);
}

void ProloguePopupLayer::OnCloseNotification(engine::Ref*) {
    RunExitAction();
}

void ProloguePopupLayer::RunEnterAction() {
    if (!image_ || !enter_action_) return;
    image_->stopAllActions();
    image_->runAction(enter_action_.get());
}

void ProloguePopupLayer::RunExitAction() {
    if (!exit_action_) return;
    if (!image_) {
        // Without a picture there is nothing to fade: close at once.
        ExitActionCallback();
        return;
    }
    // Ends a fade in that is still running, so that two actions do not set the opacity against
    // each other.
    image_->stopAllActions();
    image_->runAction(exit_action_.get());
}

void ProloguePopupLayer::ScheduleCount() {
    set_time_count(0);
    schedule(engine::floatHandler(&ProloguePopupLayer::updateCount));
}

void ProloguePopupLayer::UnscheduleCount() {
    unschedule(engine::floatHandler(&ProloguePopupLayer::updateCount));
}

// Counts calls and ignores the elapsed time, so the wait is in frames. Calls 1 to 120 return
// early; call 121 stops the schedule, clears the count and shows the button.
void ProloguePopupLayer::updateCount(float) {
    set_time_count(time_count_ + 1);
    if (time_count_ < kButtonDelayFrames) return;
    UnscheduleCount();
    set_time_count(0);
    RunButtonAction();
}

void ProloguePopupLayer::RunButtonAction() {
    if (button_) button_->Run();
}

void ProloguePopupLayer::ExitActionCallback() {
    ClosePrologue(nullptr);
}

void ProloguePopupLayer::ClosePrologue(engine::Ref*) {
    // The opener may drop its reference to the popup inside the callback; this one keeps the
    // object alive until invoke returns.
    engine::RefPtr<engine::Ref> keep(this);
    engine::invoke<engine::Ref>(target_, selector_, this);
}

void ProloguePopupLayer::OnAndroidBackButton(engine::Ref*) {
    ReplaceToEpisodeChoiceScene();
}

// The selector is not called on this path, so the opener gets no word that the prologue ended. The
// director takes its own reference in replaceScene, so the one from new is released only after
// that.
void ProloguePopupLayer::ReplaceToEpisodeChoiceScene() {
    auto* scene = new EpisodeChoiceScene;
    scene->init();
    scene->ResetGameData();
    engine::Director::shared().replaceScene(scene);
    scene->release();
}
