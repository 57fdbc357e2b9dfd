/*
 * Holds a mission's events, the missions linked after it and the number of events needed for
 * completion. It only stores these values and keeps no progress. The needed number is a field of
 * its own, not derived from the length of the event list.
 */
#pragma once

#include "engine/base/Array.h"
#include "model/static/abstract_static_data.h"

// One mission of an episode ("missions").
class MissionStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual bool is_auto() const { return is_auto_; }
    virtual void set_is_auto(bool is_auto) { is_auto_ = is_auto; }
    // The number of events the mission must list before it can complete.
    virtual unsigned int event_count() const { return event_count_; }
    virtual void set_event_count(unsigned int count) { event_count_ = count; }
    virtual engine::Array* events() const { return events_.get(); }
    virtual void set_events(engine::Array* events) { events_ = events; }
    // Null until a list is set, so test it before walking it.
    virtual engine::Array* next_missions() const { return next_missions_.get(); }
    virtual void set_next_missions(engine::Array* missions) { next_missions_ = missions; }

private:
    bool is_auto_ = false;
    unsigned int event_count_ = 0;
    engine::RefPtr<engine::Array> events_;
    engine::RefPtr<engine::Array> next_missions_;
};
