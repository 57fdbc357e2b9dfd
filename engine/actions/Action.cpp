#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float d) {
    duration_ = d > 0 ? d : 0;
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Restarting an action object replays it from its beginning.
    elapsed_ = 0;
    firstTick_ = true;
}

bool ActionInterval::isDone() const {
    // Not done before its first step, even with a zero duration.
    return !firstTick_ && elapsed_ >= duration_;
}

void ActionInterval::step(float dt) {
    // The frame that started the action shows its beginning: the first step's
    // dt belongs to the time before the start.
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration jumps to the end on its first step.
    float t = duration_ > 0 ? std::min(1.0f, std::max(0.0f, elapsed_ / duration_)) : 1.0f;
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

}  // namespace engine
