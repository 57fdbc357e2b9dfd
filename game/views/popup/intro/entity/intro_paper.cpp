/*
 * Lets a sheet of paper fall by changing its speed and position in a scheduled step until it
 * passes its end height, where it is pinned and faded out. InitWithFrameName prepares the fade,
 * SetParameter sets the numbers and Run starts the steps, in that order.
 */
#include "views/popup/intro/entity/intro_paper.h"

#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/popup/intro/entity/intro_paper";
constexpr int kOpaque = 255;

}  // namespace

IntroPaper::IntroPaper() = default;

IntroPaper::~IntroPaper() {
    set_init_pos(engine::Point());
    set_end_y(0);
    set_velocity_x(0);
    set_velocity_y(0);
    set_fade_action(nullptr);
}

bool IntroPaper::InitWithFrameName(const char* frame_name) {
    if (!frame_name || !initWithSpriteFrameName(frame_name)) {
        PM_FAILED_CHECK(kSourcePath);
        // A plain empty sprite takes the place of the missing frame, so the paper can still be
        // placed and run.
        engine::Sprite::init();
    }
    LoadFadeAction();
    return true;
}

void IntroPaper::LoadFadeAction() {
    const float seconds = static_cast<float>(kFadeFrames * engine::Director::shared().getAnimationInterval());
    set_fade_action(engine::FadeTo::create(seconds, 0));
}

void IntroPaper::SetParameter(const engine::Point& start, float end_y, float velocity_x, float velocity_y,
                              float acc_x, float acc_y, float acc_opacity) {
    set_init_pos(start);
    setPosition(start);
    set_end_y(end_y);
    set_init_velocity_x(velocity_x);
    set_velocity_x(velocity_x);
    set_init_velocity_y(velocity_y);
    set_velocity_y(velocity_y);
    set_acc_x(acc_x);
    set_acc_y(acc_y);
    set_acc_opacity(acc_opacity);
}

void IntroPaper::Run() {
    setOpacity(kOpaque);
    UnscheduleFunc();
    ScheduleFunc();
}

void IntroPaper::ScheduleFunc() {
    schedule(engine::floatHandler(&IntroPaper::UpdatePaper));
}

void IntroPaper::UnscheduleFunc() {
    unschedule(engine::floatHandler(&IntroPaper::UpdatePaper));
}

void IntroPaper::UpdatePaper(float dt) {
    const engine::Point p = getPosition();
    // A push of constant size back towards the start x: the paper swings
    // past it on both sides. Added once per step whatever dt is.
    const float push = p.x > init_pos_.x ? -acc_x_ : acc_x_;
    // At the start x itself the push is positive: speed 70 with a push of 2 becomes 72, then 70
    // and 68 once the paper is to the right.
    velocity_x_ += push;
    velocity_y_ += acc_y_;

    // The opacity is whole: any negative step takes at least one unit off,
    // since the sum is cut towards zero.
    const float faded = static_cast<float>(getOpacity()) + acc_opacity_;
    // Clamped before the cast, since a float outside 0 to 255 does not fit the byte.
    setOpacity(faded < 0 ? 0 : faded > kOpaque ? kOpaque : static_cast<std::uint8_t>(faded));

    // Uses the speeds just changed, so the pushes already count in this step.
    engine::Point next(p.x + velocity_x_ * dt, p.y + velocity_y_ * dt);
    if (next.y < end_y_) {
        RunFadeAction();
        // The last step may overshoot, so the height is set back to the exact end.
        next.y = end_y_;
        UnscheduleFunc();
    }
    setPosition(next);
}

void IntroPaper::RunFadeAction() {
    if (!fade_action_) return;
    // The landing fade then runs alone, starting from whatever opacity the fall has left.
    stopAllActions();
    runAction(fade_action_.get());
}

void IntroPaper::onExit() {
    // A paper that comes back to the stage hangs where it was until Run is called again.
    UnscheduleFunc();
    engine::Sprite::onExit();
}
