#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace action_probes {

// Shared record of what probes and call-backs saw, in order.
using EventLog = std::vector<std::string>;

// An interval action that only records: its starts, stops, every update
// value and, in the log, "<name> start", "<name> end" (update(1)) and
// "<name> stop".
class ProbeInterval : public engine::ActionInterval {
public:
    static ProbeInterval* create(float duration, std::string name = "probe", EventLog* log = nullptr) {
        auto* p = new ProbeInterval;
        p->initWithDuration(duration);
        p->name_ = std::move(name);
        p->log_ = log;
        p->autorelease();
        return p;
    }

    void startWithTarget(engine::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
        record("start");
    }
    void stop() override {
        ++stops;
        record("stop");
        ActionInterval::stop();
    }
    void update(float t) override {
        updates.push_back(t);
        if (t >= 1) {
            ++ends;
            record("end");
        }
    }

    int starts = 0;
    int stops = 0;
    int ends = 0;
    std::vector<float> updates;

private:
    void record(const char* what) {
        if (log_) log_->push_back(name_ + " " + what);
    }
    std::string name_;
    EventLog* log_ = nullptr;
};

// A call-back target that counts its calls and can log them.
class Counter : public engine::Ref {
public:
    explicit Counter(EventLog* log = nullptr, std::string name = "call")
        : log_(log), name_(std::move(name)) {}

    void hit() {
        ++calls;
        if (log_) log_->push_back(name_);
    }
    void hitNode(engine::Node* node) {
        ++calls;
        lastNode = node;
    }
    void hitObject(engine::Ref* object) {
        ++calls;
        lastObject = object;
    }

    int calls = 0;
    engine::Node* lastNode = nullptr;
    engine::Ref* lastObject = nullptr;

private:
    EventLog* log_;
    std::string name_;
};

// Counts its own destruction.
template <class Base>
class Mortal : public Base {
public:
    explicit Mortal(int* deaths) : deaths_(deaths) {}
    ~Mortal() override { ++*deaths_; }

private:
    int* deaths_;
};

// Starts the action on the target and advances it to `seconds` in one step
// after the first (the first step of an interval action shows its start).
inline void runTo(engine::Action* action, engine::Node* target, float seconds) {
    action->startWithTarget(target);
    action->step(0);
    if (seconds > 0) action->step(seconds);
}

// The same in steps of 1/64 s (exact in binary) and a remainder.
inline void runToInSmallSteps(engine::Action* action, engine::Node* target, float seconds) {
    constexpr float kDt = 1.0f / 64;
    action->startWithTarget(target);
    action->step(0);
    float done = 0;
    while (done + kDt <= seconds) {
        action->step(kDt);
        done += kDt;
    }
    if (seconds - done > 0) action->step(seconds - done);
}

}  // namespace action_probes
