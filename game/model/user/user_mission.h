#pragma once

#include "engine/base/Array.h"
#include "model/user/episode_dependent_user_data.h"

// The save record of one mission of the current episode (kind
// "user_missions"): the entity ids of its events and of the action records
// created while it was current.
//
// The save entry holds the mission's two lists themselves, so ids appended
// without a sync (AddActionEntityId) still reach the save file. A mission
// read from the save syncs at the end of reading, so that this holds after
// a restart too.
class UserMission : public EpisodeDependentUserData {
public:
    static const char* const kKind;  // "user_missions"

    UserMission() = default;
    ~UserMission() override;

    // ---- life cycle
    // "user_events" and "user_actions", each when the list exists.
    engine::Dictionary* MakeObjectToDic() override;
    // Every listed event and action record removed from the model and the
    // save dictionary, both lists emptied and dropped, then synced.
    void Delete() override;
    // Each present list copied, without sync; then one Sync(). A null entry
    // is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // The events list becomes one new event record per static event key.
    void UnMarshallWithStaticData() override;
    // Into the storage's save dictionary under "user_missions".
    void Sync() override;
    // Two empty lists, without sync.
    void LoadContainer() override;

    // ---- lists; a setter given the array it holds does nothing
    virtual engine::Array* user_events() const { return user_events_.get(); }
    virtual void set_user_events(engine::Array* ids, bool sync);
    virtual engine::Array* user_actions() const { return user_actions_.get(); }
    virtual void set_user_actions(engine::Array* ids, bool sync);

    // Complete once it lists at least the static "event_count" events and
    // none of them is required and still open.
    bool IsCompleted() const;
    // Every listed event that is neither required nor completed joins the
    // current episode's open events (no duplicate test, no sync).
    void SaveRemainEvents() const;
    // A new record of the first static next mission (replacing one of the
    // same id); null without one.
    UserMission* GetNextMission() const;
    // The first static next mission's key, or null.
    const char* GetNextMissonKey() const;
    bool IsAuto() const;
    unsigned GetEventCount() const;
    // The event of the key (found, or made from the static data) is listed
    // unless a listed event has the key; synced.
    void AddEventEntityIdToUserEventsBySystemKey(const char* key);
    // Appended unless null or empty; no duplicate test, no sync.
    void AddActionEntityId(const char* entity_id);

private:
    void SetList(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync);

    engine::RefPtr<engine::Array> user_events_;
    engine::RefPtr<engine::Array> user_actions_;
};
