#pragma once

#include <memory>

#include "engine/base/Callback.h"
#include "engine/base/Ref.h"

namespace engine {

// Timers on member selectors of any object, and per-frame updates.
// A tick runs the per-frame updates (lower priority first), then the timers.
//
// A timer's first tick only starts its clock, so a selector scheduled with
// interval 0 first fires on the second tick after it was scheduled.
// Scheduling an already scheduled selector only updates its interval.
// A timer fires at most once a tick: an interval shorter than the tick's dt
// does not catch up the firings it missed.
// Callbacks may schedule and unschedule anything, themselves included; what
// a callback schedules waits for the next tick.
// Targets are not retained (only kept alive through their own callback): a
// target must unschedule itself before it goes (nodes do so in cleanup and
// in their destructor). A target's paused state lives as long as it has
// something scheduled; the paused flag of a call applies to a target that
// has nothing scheduled yet.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // repeat: number of extra firings after the first (kRepeatForever for
    // no end); delay: seconds before the first firing once the clock runs.
    void scheduleSelector(FloatHandler selector, Ref* target, float interval, unsigned int repeat, float delay,
                          bool paused);
    void scheduleSelector(FloatHandler selector, Ref* target, float interval, bool paused);
    void unscheduleSelector(FloatHandler selector, Ref* target);
    bool isScheduled(FloatHandler selector, Ref* target) const;

    // Calls update(dt) on the target every tick.
    void scheduleUpdate(Ref* target, FloatHandler update, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    // Multiplies every dt.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float timeScale_ = 1;
};

}  // namespace engine
