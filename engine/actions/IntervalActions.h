#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Array.h"
#include "engine/base/Geometry.h"

namespace engine {

// Every create() below answers an autoreleased action, or null when its
// init step refuses the arguments. reverse() answers a new autoreleased
// action, or null where there is none.

// Runs its actions one after the other. Each child starts when the one
// before it has had update(1) and stop, so a child that reads the node when
// it starts (a move by, a fade to) sees where the previous one left it, and
// each child gets update(1) once per run however large the step. The last
// child stays bound until the sequence stops. Under an easing whose time
// comes back (a bounce), the children it comes back to are bound again and
// go on from where they started, without firing instant children a second
// time. A repeat only goes forward from pass to pass.
class Sequence : public ActionInterval {
public:
    // Null entries are left out; null when no action remains.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create({first, rest...});
    }
    // The array's elements that are finite-time actions, in order.
    static Sequence* createWithArray(const Array* actions);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The children reversed, in reverse order.
    Action* reverse() const override;

    std::size_t getActionCount() const { return children_.size(); }
    FiniteTimeAction* getActionAtIndex(std::size_t i) const;

private:
    void stopRunningChild();

    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<float> ends_;  // end time of each child, seconds from the start
    // Per child, this run: started once (a child that time comes back to is
    // bound again, not restarted, so it keeps what it read at its start),
    // and had its update(1) (an instant child fires once a run).
    std::vector<bool> started_;
    std::vector<bool> finished_;
    std::size_t current_ = 0;
    bool childRunning_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
    unsigned int run_ = 0;
};

// Runs its actions together; the duration is the longest one's. A shorter
// action gets update(1) once when its own time is up and then holds until
// the spawn ends.
class Spawn : public ActionInterval {
public:
    // Null entries are left out; null when no action remains.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create({first, rest...});
    }
    static Spawn* createWithArray(const Array* actions);

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Each child reversed; a shorter one waits first so it ends with the
    // spawn, as it started with it.
    Action* reverse() const override;

private:
    void stopChildren();

    std::vector<RefPtr<FiniteTimeAction>> children_;
    std::vector<bool> finished_;
    bool childrenRunning_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
    unsigned int run_ = 0;
};

// Runs its action a number of times; each pass starts it from its
// beginning. Each pass ends with the action's update(1) and (but for the
// last, which ends with the repeat) its stop, so instant actions fire once
// a pass.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Action* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned int getTimes() const { return times_; }

private:
    void stopInner();

    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 0;
    unsigned int passesDone_ = 0;
    bool innerRunning_ = false;
    bool innerStarted_ = false;  // in the current pass
    bool lastFinished_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
    unsigned int run_ = 0;
};

// Runs its action again and again and is never done; time left over at the
// end of a pass carries into the next one.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    Action* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    bool stepping_ = false;
    bool stopped_ = false;
    unsigned int run_ = 0;
};

// Runs its action with time scaled: 2 runs it twice as fast.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override;
    void step(float dt) override;
    Action* reverse() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    Action* reverse() const override;
};

// Opacity from its value at the start to a target.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t to_ = 0;
    std::uint8_t from_ = 0;
};

// Opacity from 0 to 255, whatever it was before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float t) override;
    Action* reverse() const override;  // a fade out
};

// Opacity from 255 to 0, whatever it was before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float t) override;
    Action* reverse() const override;  // a fade in
};

// Scale from its value at the start to a target, per axis.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
    float deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    // The inverse factors; null when a factor is 0.
    Action* reverse() const override;
};

// Moves by an offset from the position at the start.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool initWithDuration(float duration, const Point& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* reverse() const override;

protected:
    Point delta_;
    Point start_;
};

// Moves from the position at the start to a point.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Point& position);
    bool initWithDuration(float duration, const Point& position);

    void startWithTarget(Node* target) override;
    Action* reverse() const override { return nullptr; }

private:
    Point end_;
};

// Turns to an angle in degrees (clockwise positive) the shorter way round,
// ending on exactly that angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

// Turns by an angle in degrees, clockwise positive.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* reverse() const override;

private:
    float angle_ = 0;
    float start_ = 0;
};

}  // namespace engine
