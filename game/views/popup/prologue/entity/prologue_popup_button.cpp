/*
 * Builds a picture button that stays transparent until its owner calls Run, then takes one kind of
 * touch: it posts the prologue's close notification and fades itself out. Both fades are made once
 * in init and replayed, and starting one stops the other. The opacity doubles as the button's
 * state, since it decides whether a touch counts.
 */
#include "views/popup/prologue/entity/prologue_popup_button.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "utils/assert_util.h"
#include "views/popup/prologue/layer/prologue_popup_layer.h"

namespace {

const char* const kSourcePath = "views/popup/prologue/entity/prologue_popup_button";
constexpr int kClickSound = 1;

// Turns display frames into the seconds the fades take: at an interval of 1/60 s, 10 frames last
// about 0.17 s.
float F(float frames) {
    return static_cast<float>(engine::Director::shared().getAnimationInterval()) * frames;
}

}  // namespace

ProloguePopupButton::ProloguePopupButton() = default;
ProloguePopupButton::~ProloguePopupButton() = default;

bool ProloguePopupButton::init() {
    if (!initByFileByFunctions(kImage, kImage, this, nullptr, nullptr,
                               engine::objectHandler(&ProloguePopupButton::OnTouch), kTypeReturnsToNormal,
                               kAnimationShrink, kClickSound, true))
        PM_FAILED_CHECK(kSourcePath);
    LoadAction();
    if (!enter_action_ || !exit_action_) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void ProloguePopupButton::LoadAction() {
    if (!enter_action_) set_enter_action(engine::FadeIn::create(F(kFadeFrames)));
    if (!exit_action_) set_exit_action(engine::FadeTo::create(F(kFadeFrames), 0));
}

void ProloguePopupButton::onEnter() {
    SpriteButton::onEnter();
    ArrangeView();
}

void ProloguePopupButton::Run() {
    if (!enter_action_) return;
    stopAllActions();
    runAction(enter_action_.get());
}

void ProloguePopupButton::RunExitAction() {
    if (!exit_action_) return;
    stopAllActions();
    runAction(exit_action_.get());
}

void ProloguePopupButton::ArrangeView() {
    setOpacity(0);
}

void ProloguePopupButton::OnTouch(engine::Ref*) {
    // Exact test, so at an opacity of 128, halfway through either fade, the touch is dropped and
    // no close is posted.
    if (getOpacity() != kShown) return;
    engine::NotificationCenter::shared().postNotification(ProloguePopupLayer::kCloseNotification);
    RunExitAction();
}
