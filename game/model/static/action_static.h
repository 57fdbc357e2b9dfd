#pragma once

#include "model/static/abstract_static_data.h"

// One story action ("actions"), a step of an event's chain.
class ActionStatic : public AbstractStaticData {
public:
    void UnMarshalling(engine::Dictionary* data) override;

    // ActionType 1 to 21.
    virtual int type() const { return type_; }
    virtual void set_type(int type) { type_ = type; }
    virtual int target_value() const { return target_value_; }
    virtual void set_target_value(int value) { target_value_ = value; }

    const char* target_key() const { return target_key_.get(); }
    void set_target_key(const char* key) { target_key_.set(key); }
    const char* value_str() const { return value_str_.get(); }
    void set_value_str(const char* value) { value_str_.set(value); }
    const char* next_action() const { return next_action_.get(); }
    void set_next_action(const char* key) { next_action_.set(key); }

    // The "actions" record named by next_action; none when the key is
    // missing or empty (the chain ends).
    ActionStatic* GetNextActionStatic() const;

private:
    int type_ = 0;
    OwnedText target_key_;
    int target_value_ = 0;
    OwnedText value_str_;
    OwnedText next_action_;
};
