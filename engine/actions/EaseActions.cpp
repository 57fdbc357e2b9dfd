/*
 * Bends the progress of a wrapped interval action. The easing keeps the time itself: its inherited
 * step calls update, which passes the curve's value to the inner action's update, so the inner
 * action's own step is not used here. Starting and stopping are passed on to the inner action to
 * keep both bound to the same target. Each reverse wraps the reversed inner action in a matching
 * curve.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/actions/ActionCreate.h"

namespace engine {

namespace {

// A null result means there is no interval action to wrap, and the callers answer null in turn.
ActionInterval* innerReverse(const ActionInterval* inner) {
    return as<ActionInterval>(inner->reverse());
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // The duration is copied here, so changing the inner action's duration later does not alter
    // the easing's length.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    RefPtr<ActionInterval> inner = inner_;
    inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The local reference keeps the inner action alive until its update returns, even if that
    // update leads to this easing being released.
    RefPtr<ActionInterval> inner = inner_;
    // Bound again by a sequence whose time came back into this easing after
    // it had ended: the inner action goes on from its own start.
    if (target_ && !inner->getTarget()) inner->setTarget(target_);
    inner->update(ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = new EaseIn;
    return autoreleaseIfInit(e, e->initWithAction(action, rate));
}

// With rate 2, half the time gives a quarter of the progress.
float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

Action* EaseIn::reverse() const {
    ActionInterval* r = innerReverse(inner_.get());
    // A rate of 0 has no inverse, so there is no reverse either.
    return r && rate_ != 0 ? create(r, 1 / rate_) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseOut;
    return autoreleaseIfInit(e, e->initWithAction(action, rate));
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5. Rate 0 would divide by zero, so it shows the end state
    // throughout.
    return rate_ != 0 ? std::pow(t, 1 / rate_) : 1;
}

Action* EaseOut::reverse() const {
    ActionInterval* r = innerReverse(inner_.get());
    return r && rate_ != 0 ? create(r, 1 / rate_) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* e = new EaseInOut;
    return autoreleaseIfInit(e, e->initWithAction(action, rate));
}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float EaseInOut::ease(float t) const {
    const float twice = t * 2;
    if (twice < 1) return 0.5f * std::pow(twice, rate_);
    return 1.0f - 0.5f * std::pow(2 - twice, rate_);
}

Action* EaseInOut::reverse() const {
    ActionInterval* r = innerReverse(inner_.get());
    // The curve is symmetric about its middle, so the reverse keeps the same rate.
    return r ? create(r, rate_) : nullptr;
}

float bounceOutTime(float t) {
    // Four parabolas of one steepness: the arrival and three bounces, each a
    // quarter as high as the one before.
    constexpr float kSteep = 7.5625f;
    // The steepness is this span squared, so the first parabola reaches exactly 1 at t = 1 / 2.75.
    // The later ones are centred at 1.5, 2.25 and 2.625 over the span, with low points 0.25,
    // 0.0625 and 0.015625 below 1, and meet at 1 too. At t = 1 the last gives 0.015625 + 0.984375
    // = 1.
    constexpr float kSpan = 2.75f;
    if (t < 1 / kSpan) return kSteep * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kSteep * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kSteep * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kSteep * t * t + 0.984375f;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    auto* e = new EaseBounceOut;
    return autoreleaseIfInit(e, e->initWithAction(action));
}

float EaseBounceOut::ease(float t) const {
    return bounceOutTime(t);
}

Action* EaseBounceOut::reverse() const {
    ActionInterval* r = innerReverse(inner_.get());
    return r ? EaseBounceIn::create(r) : nullptr;
}

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
    auto* e = new EaseBounceIn;
    return autoreleaseIfInit(e, e->initWithAction(action));
}

float EaseBounceIn::ease(float t) const {
    // Flipping both time and value keeps the ends fixed: 0 gives 0 and 1 gives 1.
    return 1 - bounceOutTime(1 - t);
}

Action* EaseBounceIn::reverse() const {
    ActionInterval* r = innerReverse(inner_.get());
    return r ? EaseBounceOut::create(r) : nullptr;
}

}  // namespace engine
