/*
 * Shows a picture that fades in and out while it is on stage; init prepares the endless action and
 * onEnter starts it.
 */
#include "views/tutorial/entity/tutorial_highlight.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/tutorial/entity/tutorial_highlight";

}  // namespace

TutorialHighlight::TutorialHighlight() = default;
TutorialHighlight::~TutorialHighlight() = default;

bool TutorialHighlight::init(int type) {
    if (!initWithSpriteFrameName(engine::formatString(kFrameFormat, type))) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Sprite::init();
    }
    if (!action_) {
        // At 1/60 second a frame, 60 frames make each half last 1 second.
        const float half =
            static_cast<float>(kFadeFrames * engine::Director::shared().getAnimationInterval());
        set_action(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(half, 255), engine::FadeTo::create(half, 0))));
    }
    setOpacity(0);
    return true;
}

void TutorialHighlight::onEnter() {
    engine::Sprite::onEnter();
    Run();
}

void TutorialHighlight::Run() {
    // Coming on stage again must not leave two fades running; action_ keeps the action alive
    // across the stop.
    stopAllActions();
    if (action_) runAction(action_.get());
}
