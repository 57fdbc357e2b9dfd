/*
 * Holds an event's settings as plain values, together with the key of the action that begins its
 * chain. The action is stored as a key and looked up by GetAction when asked, so setting the key
 * does not need the action record to be there yet. The record has no field for whether the event
 * has already fired.
 */
#pragma once

#include "model/static/abstract_static_data.h"

// A forward declaration is enough because only a pointer is returned; code that uses the action's
// members includes action_static.h itself.
class ActionStatic;

// One event ("events"): what fires it and the first action of its chain.
class EventStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    virtual int source_type() const { return source_type_; }
    virtual void set_source_type(int type) { source_type_ = type; }
    // EventBehaviorType 1 to 5.
    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual int mode() const { return mode_; }
    virtual void set_mode(int mode) { mode_ = mode; }
    virtual int check_num() const { return check_num_; }
    virtual void set_check_num(int check_num) { check_num_ = check_num; }
    virtual bool required() const { return required_; }
    virtual void set_required(bool required) { required_ = required; }
    virtual bool repeat() const { return repeat_; }
    virtual void set_repeat(bool repeat) { repeat_ = repeat; }

    const char* source_key() const { return source_key_.get(); }
    void set_source_key(const char* key) { source_key_.set(key); }
    const char* action_key() const { return action_key_.get(); }
    void set_action_key(const char* key) { action_key_.set(key); }

    // The "actions" record named by action_key; none without one.
    ActionStatic* GetAction() const;

private:
    int source_type_ = 0;
    OwnedText source_key_;
    int type_ = 0;
    int mode_ = 0;
    int check_num_ = 0;
    bool required_ = false;
    bool repeat_ = false;
    OwnedText action_key_;
};
