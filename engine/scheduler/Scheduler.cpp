#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr std::size_t kPrefetchAhead = 8;

// Timers live in one flat array in scheduling order, each carrying what a
// tick needs (target, paused flag), so a tick walks memory in order.
struct Timer {
    Ref* target;
    FloatHandler selector;
    float interval;
    float delay;
    float elapsed = 0;
    unsigned int repeat;
    unsigned int fired = 0;
    // The first tick a timer sees only starts its clock.
    bool started = false;
    bool alive = true;
    bool paused;
};

struct UpdateEntry {
    Ref* target;
    FloatHandler fn;
    int priority;
    bool paused;
    bool alive = true;
};

// What one target has scheduled. A target leaves the table as soon as
// nothing live is left, so a new object born at the same address starts
// afresh.
struct TargetEntry {
    bool paused;
    std::vector<std::uint32_t> timers;  // indices of its live timers
    UpdateEntry* update = nullptr;
};

}  // namespace

struct Scheduler::Impl {
    std::vector<Timer> timers;
    std::size_t deadTimers = 0;
    std::unordered_map<Ref*, TargetEntry> byTarget;
    // Per-frame updates by priority, equal priorities in scheduling order.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    // Updates scheduled during a tick join the list after it, so the running
    // loop never sees its list shift.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    bool deadUpdates = false;
    int ticking = 0;

    TargetEntry* find(Ref* target) {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : &it->second;
    }

    Timer* findTimer(TargetEntry& e, FloatHandler selector) {
        for (std::uint32_t i : e.timers)
            if (timers[i].selector == selector) return &timers[i];
        return nullptr;
    }

    void detachIfEmpty(Ref* target, TargetEntry& e) {
        if (e.timers.empty() && !e.update) byTarget.erase(target);
    }

    void killTimer(Ref* target, TargetEntry& e, std::uint32_t index) {
        timers[index].alive = false;
        ++deadTimers;
        e.timers.erase(std::find(e.timers.begin(), e.timers.end(), index));
        detachIfEmpty(target, e);
    }

    void killUpdate(TargetEntry& e) {
        if (!e.update) return;
        e.update->alive = false;
        e.update = nullptr;
        deadUpdates = true;
    }

    void insertUpdate(std::unique_ptr<UpdateEntry> u) {
        auto pos =
            std::upper_bound(updates.begin(), updates.end(), u->priority,
                             [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
        updates.insert(pos, std::move(u));
    }

    void compact() {
        if (ticking > 0) return;
        // Dead timers are skipped until they are a good share of the array,
        // so unscheduling stays cheap.
        if (deadTimers > 0 && deadTimers * 2 >= timers.size()) {
            std::vector<std::uint32_t> moved(timers.size());
            std::size_t next = 0;
            for (std::size_t i = 0; i < timers.size(); ++i) {
                if (!timers[i].alive) continue;
                moved[i] = static_cast<std::uint32_t>(next);
                timers[next++] = timers[i];
            }
            timers.resize(next);
            deadTimers = 0;
            for (auto& kv : byTarget)
                for (std::uint32_t& i : kv.second.timers) i = moved[i];
        }
        if (deadUpdates) {
            deadUpdates = false;
            updates.erase(std::remove_if(updates.begin(), updates.end(),
                                         [](const std::unique_ptr<UpdateEntry>& u) { return !u->alive; }),
                          updates.end());
        }
        if (!pendingUpdates.empty()) {
            std::vector<std::unique_ptr<UpdateEntry>> pending;
            pending.swap(pendingUpdates);
            for (auto& u : pending)
                if (u->alive) insertUpdate(std::move(u));
        }
    }

    TargetEntry& entryFor(Ref* target, bool paused) {
        auto [it, added] = byTarget.try_emplace(target);
        if (added) it->second.paused = paused;
        return it->second;
    }

    void setPaused(Ref* target, bool paused) {
        TargetEntry* e = find(target);
        if (!e) return;
        e->paused = paused;
        for (std::uint32_t i : e->timers) timers[i].paused = paused;
        if (e->update) e->update->paused = paused;
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleSelector(FloatHandler selector, Ref* target, float interval, unsigned int repeat,
                                 float delay, bool paused) {
    if (!selector || !target) return;
    // The paused flag applies to a target that has nothing scheduled yet; a
    // target that has keeps its own state.
    TargetEntry& e = impl_->entryFor(target, paused);
    interval = std::max(0.0f, interval);
    if (Timer* t = impl_->findTimer(e, selector)) {
        t->interval = interval;
        return;
    }
    Timer t;
    t.target = target;
    t.selector = selector;
    t.interval = interval;
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    t.paused = e.paused;
    e.timers.push_back(static_cast<std::uint32_t>(impl_->timers.size()));
    impl_->timers.push_back(t);
}

void Scheduler::scheduleSelector(FloatHandler selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::unscheduleSelector(FloatHandler selector, Ref* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (std::uint32_t i : e->timers) {
        if (impl_->timers[i].selector == selector) {
            impl_->killTimer(target, *e, i);
            return;
        }
    }
}

bool Scheduler::isScheduled(FloatHandler selector, Ref* target) const {
    TargetEntry* e = impl_->find(target);
    return e && impl_->findTimer(*e, selector);
}

void Scheduler::scheduleUpdate(Ref* target, FloatHandler update, int priority, bool paused) {
    if (!target || !update) return;
    TargetEntry& e = impl_->entryFor(target, paused);
    if (e.update) return;
    auto u = std::make_unique<UpdateEntry>();
    u->target = target;
    u->fn = update;
    u->priority = priority;
    u->paused = e.paused;
    e.update = u.get();
    if (impl_->ticking > 0)
        impl_->pendingUpdates.push_back(std::move(u));
    else
        impl_->insertUpdate(std::move(u));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    impl_->killUpdate(*e);
    impl_->detachIfEmpty(target, *e);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (std::uint32_t i : e->timers) impl_->timers[i].alive = false;
    impl_->deadTimers += e->timers.size();
    e->timers.clear();
    impl_->killUpdate(*e);
    impl_->byTarget.erase(target);
}

void Scheduler::unscheduleAll() {
    for (Timer& t : impl_->timers) t.alive = false;
    impl_->deadTimers = impl_->timers.size();
    for (auto& kv : impl_->byTarget) impl_->killUpdate(kv.second);
    impl_->byTarget.clear();
    impl_->compact();
}

void Scheduler::pauseTarget(Ref* target) {
    impl_->setPaused(target, true);
}

void Scheduler::resumeTarget(Ref* target) {
    impl_->setPaused(target, false);
}

bool Scheduler::isTargetPaused(Ref* target) const {
    TargetEntry* e = impl_->find(target);
    return e && e->paused;
}

void Scheduler::update(float dt) {
    Impl& m = *impl_;
    dt *= timeScale_;
    m.compact();
    ++m.ticking;

    // Timers and updates are only appended or marked dead while the tick
    // runs, so indices stay valid across callbacks; what a callback adds
    // waits for the next tick.
    const std::size_t updateCount = m.updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* u = m.updates[i].get();
        if (!u->alive || u->paused) continue;
        // Kept alive through its own call: a node may remove itself.
        RefPtr<Ref> keep(u->target);
        invoke(keep.get(), u->fn, dt);
    }

    const std::size_t timerCount = m.timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // Targets are scattered over the heap; asking for one a few timers
        // ahead keeps a large scene's tick from waiting on each in turn.
        if (i + kPrefetchAhead < timerCount) __builtin_prefetch(m.timers[i + kPrefetchAhead].target);
        // Re-read every time: a callback may have grown the array.
        Timer& t = m.timers[i];
        if (!t.alive || t.paused) continue;
        if (!t.started) {
            // The tick after scheduling only starts the clock: an interval-0
            // selector first fires on the second tick, which is what lets a
            // scene change requested with it land first.
            t.started = true;
            t.elapsed = 0;
            continue;
        }
        t.elapsed += dt;
        float threshold = (t.fired == 0 && t.delay > 0) ? t.delay : t.interval;
        if (t.elapsed < threshold) continue;
        float sinceLast = t.elapsed;
        // At most one firing a tick: an interval shorter than dt fires once
        // and the missed firings are dropped, keeping the phase.
        t.elapsed -= threshold;
        t.elapsed = t.interval > 0 ? std::fmod(t.elapsed, t.interval) : 0;
        ++t.fired;
        FloatHandler selector = t.selector;
        RefPtr<Ref> target(t.target);
        // A last firing is removed before the call so that the callback can
        // schedule the same selector again.
        if (t.repeat != kRepeatForever && t.fired > t.repeat)
            if (TargetEntry* e = m.find(t.target)) m.killTimer(t.target, *e, static_cast<std::uint32_t>(i));
        invoke(target.get(), selector, sinceLast);
    }

    --m.ticking;
    m.compact();
}

}  // namespace engine
