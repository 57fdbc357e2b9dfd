#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

namespace {

struct Timer {
    FloatHandler selector;
    float interval;
    float delay;
    unsigned int repeat;
    unsigned int fired = 0;
    float elapsed = 0;
    // The first tick a timer sees only starts its clock.
    bool started = false;
    bool alive = true;
};

struct UpdateEntry;

// Everything scheduled for one target. An entry leaves the lookup table as
// soon as nothing live is left in it, so a new object born at the same
// address starts with a fresh entry; the memory goes at the next compaction.
struct TargetEntry {
    Ref* target;
    bool paused;
    bool attached = true;
    std::vector<Timer> timers;
    std::size_t liveTimers = 0;
    UpdateEntry* update = nullptr;
};

struct UpdateEntry {
    TargetEntry* entry;
    FloatHandler fn;
    int priority;
    bool alive = true;
};

}  // namespace

struct Scheduler::Impl {
    std::vector<std::unique_ptr<TargetEntry>> entries;  // in order of first scheduling
    std::unordered_map<Ref*, TargetEntry*> byTarget;
    // Per-frame updates by priority, equal priorities in scheduling order.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    // Updates scheduled during a tick join the list after it, so the running
    // loop never sees its list shift.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates;
    int ticking = 0;
    bool dirty = false;

    TargetEntry* find(Ref* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }

    TargetEntry* findOrCreate(Ref* target, bool paused) {
        if (TargetEntry* e = find(target)) return e;
        entries.push_back(std::make_unique<TargetEntry>());
        TargetEntry* e = entries.back().get();
        e->target = target;
        e->paused = paused;
        byTarget.emplace(target, e);
        return e;
    }

    void detachIfEmpty(TargetEntry* e) {
        if (!e->attached || e->liveTimers > 0 || e->update) return;
        e->attached = false;
        byTarget.erase(e->target);
        dirty = true;
    }

    void killTimer(TargetEntry* e, Timer& t) {
        t.alive = false;
        --e->liveTimers;
        dirty = true;
        detachIfEmpty(e);
    }

    void killUpdate(TargetEntry* e) {
        if (!e->update) return;
        e->update->alive = false;
        e->update = nullptr;
        dirty = true;
        detachIfEmpty(e);
    }

    void insertUpdate(std::unique_ptr<UpdateEntry> u) {
        auto pos = std::upper_bound(updates.begin(), updates.end(), u->priority,
                                    [](int p, const std::unique_ptr<UpdateEntry>& x) { return p < x->priority; });
        updates.insert(pos, std::move(u));
    }

    void compact() {
        if (ticking > 0) return;
        if (dirty) {
            dirty = false;
            updates.erase(std::remove_if(updates.begin(), updates.end(),
                                         [](const std::unique_ptr<UpdateEntry>& u) { return !u->alive; }),
                          updates.end());
            for (auto& e : entries) {
                if (!e->attached || e->liveTimers == e->timers.size()) continue;
                e->timers.erase(std::remove_if(e->timers.begin(), e->timers.end(),
                                               [](const Timer& t) { return !t.alive; }),
                                e->timers.end());
            }
            entries.erase(std::remove_if(entries.begin(), entries.end(),
                                         [](const std::unique_ptr<TargetEntry>& e) { return !e->attached; }),
                          entries.end());
        }
        if (!pendingUpdates.empty()) {
            std::vector<std::unique_ptr<UpdateEntry>> pending;
            pending.swap(pendingUpdates);
            for (auto& u : pending)
                if (u->alive) insertUpdate(std::move(u));
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::scheduleSelector(FloatHandler selector, Ref* target, float interval, unsigned int repeat, float delay,
                                 bool paused) {
    if (!selector || !target) return;
    // The paused flag applies to a target that has nothing scheduled yet; a
    // target that has keeps its own state.
    TargetEntry* e = impl_->findOrCreate(target, paused);
    interval = std::max(0.0f, interval);
    for (Timer& t : e->timers) {
        if (t.alive && t.selector == selector) {
            t.interval = interval;
            return;
        }
    }
    Timer t;
    t.selector = selector;
    t.interval = interval;
    t.delay = std::max(0.0f, delay);
    t.repeat = repeat;
    e->timers.push_back(t);
    ++e->liveTimers;
}

void Scheduler::scheduleSelector(FloatHandler selector, Ref* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kRepeatForever, 0, paused);
}

void Scheduler::unscheduleSelector(FloatHandler selector, Ref* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (Timer& t : e->timers) {
        if (t.alive && t.selector == selector) {
            impl_->killTimer(e, t);
            return;
        }
    }
}

bool Scheduler::isScheduled(FloatHandler selector, Ref* target) const {
    TargetEntry* e = impl_->find(target);
    if (!e) return false;
    for (const Timer& t : e->timers)
        if (t.alive && t.selector == selector) return true;
    return false;
}

void Scheduler::scheduleUpdate(Ref* target, FloatHandler update, int priority, bool paused) {
    if (!target || !update) return;
    TargetEntry* e = impl_->findOrCreate(target, paused);
    if (e->update) return;
    auto u = std::make_unique<UpdateEntry>();
    u->entry = e;
    u->fn = update;
    u->priority = priority;
    e->update = u.get();
    if (impl_->ticking > 0)
        impl_->pendingUpdates.push_back(std::move(u));
    else
        impl_->insertUpdate(std::move(u));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (TargetEntry* e = impl_->find(target)) impl_->killUpdate(e);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    TargetEntry* e = impl_->find(target);
    if (!e) return;
    for (Timer& t : e->timers) {
        if (!t.alive) continue;
        t.alive = false;
        --e->liveTimers;
    }
    impl_->dirty = true;
    impl_->killUpdate(e);
    impl_->detachIfEmpty(e);
}

void Scheduler::unscheduleAll() {
    std::vector<Ref*> targets;
    targets.reserve(impl_->byTarget.size());
    for (auto& kv : impl_->byTarget) targets.push_back(kv.first);
    for (Ref* t : targets) unscheduleAllForTarget(t);
    impl_->compact();
}

void Scheduler::pauseTarget(Ref* target) {
    if (TargetEntry* e = impl_->find(target)) e->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (TargetEntry* e = impl_->find(target)) e->paused = false;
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

    // Entries and timers are only appended or marked dead while the tick
    // runs, so indices stay valid across callbacks; what a callback adds
    // waits for the next tick.
    const std::size_t updateCount = m.updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* u = m.updates[i].get();
        if (!u->alive || u->entry->paused) continue;
        invoke(u->entry->target, u->fn, dt);
    }

    const std::size_t entryCount = m.entries.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        TargetEntry* e = m.entries[i].get();
        const std::size_t timerCount = e->timers.size();
        for (std::size_t j = 0; j < timerCount; ++j) {
            if (!e->attached || e->paused) break;
            Timer& t = e->timers[j];
            if (!t.alive) continue;
            if (!t.started) {
                // The tick after scheduling only starts the clock: an
                // interval-0 selector first fires on the second tick, which
                // is what lets a scene change requested with it land first.
                t.started = true;
                t.elapsed = 0;
                continue;
            }
            t.elapsed += dt;
            float threshold = (t.fired == 0 && t.delay > 0) ? t.delay : t.interval;
            if (t.elapsed < threshold) continue;
            float sinceLast = t.elapsed;
            // At most one firing a tick: an interval shorter than dt fires
            // once and the missed firings are dropped, keeping the phase.
            t.elapsed -= threshold;
            t.elapsed = t.interval > 0 ? std::fmod(t.elapsed, t.interval) : 0;
            ++t.fired;
            FloatHandler selector = t.selector;
            Ref* target = e->target;
            // A last firing is removed before the call so that the callback
            // can schedule the same selector again.
            if (t.repeat != kRepeatForever && t.fired > t.repeat) m.killTimer(e, t);
            invoke(target, selector, sinceLast);
        }
    }

    --m.ticking;
    m.compact();
}

}  // namespace engine
