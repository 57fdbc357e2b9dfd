#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Easings run an interval action with its time bent: update(t) hands the
// inner action ease(t). They wrap any interval action, easings included,
// and last as long as it. create() answers an autoreleased easing, or null
// without an inner action; reverse() an easing of the inner reverse, or
// null when the inner action has none.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> inner_;
};

// An easing with a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return rate_; }
    void setRate(float rate) { rate_ = rate; }

protected:
    float rate_ = 1;
};

// Slow start: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    // An ease in of the inner reverse with the inverse rate.
    Action* reverse() const override;
};

// Slow end: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    // An ease out of the inner reverse with the inverse rate.
    Action* reverse() const override;
};

// Slow start and end: the first half eases in, the second eases out,
// meeting at one half.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    Action* reverse() const override;
};

// Arrives, then bounces back three times, each bounce lower.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
    // The bounces played backwards, before the start.
    Action* reverse() const override;
};

// The bounce-out curve mirrored: bounces first, then leaves.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float t) const override;
    Action* reverse() const override;
};

// The bounce-out curve at t.
float bounceOutTime(float t);

}  // namespace engine
