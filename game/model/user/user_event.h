#pragma once

#include "model/user/episode_dependent_user_data.h"

class UserAction;

// The values of the static event's "type": what fires an event.
enum EventBehaviorType {
    kPM_EVENT_BEHAVIOR_TOUCH = 1,     // a touch on the item or place of the source key
    kPM_EVENT_BEHAVIOR_ENTER = 2,     // entering the place of the source key
    kPM_EVENT_BEHAVIOR_COUNT = 3,     // counted down by story actions
    kPM_EVENT_BEHAVIOR_USE_ITEM = 4,  // using the bag item of the source key in its use place
    kPM_EVENT_BEHAVIOR_DIALOGUE = 5,  // a dialogue in the place of the source key
};

// The save record of one event of the current episode (kind
// "user_events"): its countdown, whether it is completed and the first
// action of its chain.
class UserEvent : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_events"

    UserEvent() = default;
    ~UserEvent() override;

    // ---- life cycle
    // "is_completed", "check_num", then "user_action" when set.
    engine::Dictionary* MakeObjectToDic() override;
    // Removes the first action record of the chain, then clears the members
    // and syncs once. Only the model calls it, before it removes the record.
    void Delete() override;
    // The present members, without sync; the entry read stays the save
    // entry until the record is next synced. A null entry is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // The static countdown, and a new record of the chain's first action
    // (which makes the rest of the chain).
    void UnMarshallWithStaticData() override;
    // Into the storage's save dictionary under "user_events".
    void Sync() override;

    // ---- members
    virtual int check_num() const { return check_num_; }
    virtual void set_check_num(int check_num, bool sync);
    virtual bool is_completed() const { return is_completed_; }
    virtual void set_is_completed(bool completed, bool sync);
    // The entity id of the chain's first action; an owned copy, null clears.
    const char* user_action() const { return user_action_.get(); }
    void set_user_action(const char* entity_id, bool sync);

    // ---- the static event (each a failed check without it)
    const char* GetSourceKey() const;
    // An EventBehaviorType.
    int GetType() const;
    int GetMode() const;
    bool GetRequired() const;
    bool GetRepeat() const;

    // The chain's first action, stamped (synced) with this event as the
    // event it carries; null when unset or missing.
    UserAction* GetAction();
    // Counts down by one, synced.
    void Check();

private:
    int check_num_ = 0;
    bool is_completed_ = false;
    OwnedText user_action_;
};
