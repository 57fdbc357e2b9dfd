#pragma once

#include "engine/base/Array.h"
#include "model/user/abstract_user_data.h"

class UserAction;
class UserEvent;
class UserItem;
class UserMission;
class UserNote;
class UserPlace;
class UserPuzzle;

// The save record of one episode (kind "user_episodes", player-wide id
// "<key>_entity_id"): the entity ids of its missions, open events, places,
// bag, notebook and puzzles, where the player is, and whether and when it
// was cleared. One record per static episode for the whole game.
//
// The six lists are never null while the record is in use. The save entry
// holds copies of them: a list changed without a sync (a mission or an
// event appended) reaches the save dictionary at the record's next sync.
class UserEpisode : public AbstractUserData {
public:
    static const char* const kKind;  // "user_episodes"

    UserEpisode() = default;
    ~UserEpisode() override;

    // ---- life cycle
    engine::Dictionary* MakeObjectToDic() override;
    // The puzzle list becomes the static puzzles in static order: existing
    // records keep their results, missing ones are made. Not synced.
    void UpdateUserDataFromStaticData() override;
    // The cascade: no current mission, action, place or music; every listed
    // mission, event, place, item and note record removed from the model and
    // the save dictionary and the lists emptied; not complete. Puzzles and
    // clear time stay.
    void Delete() override;
    // Each present member replaces the record's (lists copied), without
    // sync; then one Sync(). A null entry is a failed check.
    void UnMarshall(engine::Dictionary* data) override;
    const std::vector<std::string>& SaveKeys() const override;
    // A new episode's places and puzzles, made while the current episode key
    // is switched to this episode.
    void UnMarshallWithStaticData() override;
    // Into the storage's save dictionary under "user_episodes".
    void Sync() override;
    // The six empty lists, without sync.
    void LoadContainer() override;

    // ---- lists; a setter given the array it holds does nothing
    virtual engine::Array* user_missions() const { return user_missions_.get(); }
    virtual void set_user_missions(engine::Array* ids, bool sync);
    virtual engine::Array* user_events() const { return user_events_.get(); }
    virtual void set_user_events(engine::Array* ids, bool sync);
    virtual engine::Array* user_places() const { return user_places_.get(); }
    virtual void set_user_places(engine::Array* ids, bool sync);
    // The bag.
    virtual engine::Array* user_items() const { return user_items_.get(); }
    virtual void set_user_items(engine::Array* ids, bool sync);
    // The notebook.
    virtual engine::Array* user_notes() const { return user_notes_.get(); }
    virtual void set_user_notes(engine::Array* ids, bool sync);
    virtual engine::Array* user_puzzles() const { return user_puzzles_.get(); }
    virtual void set_user_puzzles(engine::Array* ids, bool sync);
    // Seconds since the epoch of the last completion; 0 when never cleared.
    virtual long clear_time() const { return clear_time_; }
    virtual void set_clear_time(long time, bool sync);
    virtual bool is_complete() const { return is_complete_; }
    virtual void set_is_complete(bool complete, bool sync);
    virtual bool is_locked() const { return is_locked_; }
    virtual void set_is_locked(bool locked, bool sync);

    // ---- where the player is: owned copies, null clears
    const char* cur_mission() const { return cur_mission_.get(); }
    void set_cur_mission(const char* entity_id, bool sync);
    // The action to resume.
    const char* cur_action() const { return cur_action_.get(); }
    void set_cur_action(const char* entity_id, bool sync);
    const char* cur_place() const { return cur_place_.get(); }
    void set_cur_place(const char* entity_id, bool sync);
    // The music playing in the episode.
    const char* cur_bgm() const { return cur_bgm_.get(); }
    void set_cur_bgm(const char* name, bool sync);

    // ---- the static episode (each a failed check without it)
    const char* GetFirstMissionKey() const;
    const char* GetFirstPlaceKey() const;
    // The sound effects to preload.
    engine::Array* GetSounds() const;
    int GetOrder() const;
    const char* GetHeadLine() const;
    const char* GetPictureName() const;
    // The key of the end-of-episode newspaper.
    const char* GetArticle() const;
    int GetTotalPuzzleNum() const;

    // ---- queries
    // The episode whose order is one below this one's (the last one met
    // when several are); null when none.
    UserEpisode* GetPreUserEpisode() const;
    // No previous episode, or the previous one was cleared at least once.
    bool IsOpen() const;
    // The integer mean score of the cleared played puzzles; 0 without any.
    unsigned GetScore() const;
    unsigned GetCompletePuzzleNum() const;
    // Null when unset or when the record is missing.
    UserMission* GetCurUserMission() const;
    // The first mission's record; made (current first, so that the actions
    // its creation adds are listed in it) and the file written when missing.
    UserMission* GetFirstMission();
    UserMission* GetNextUserMission() const;
    // The place of the static first place under the current episode key,
    // unlocked (synced).
    UserPlace* GetFirstPlace();
    // The first place when unset.
    UserPlace* GetCurUserPlace();
    UserAction* GetCurAction() const;
    // New autoreleased arrays of the listed records, in list order.
    engine::Array* GetPlaceList() const;
    engine::Array* GetBagItemList() const;
    engine::Array* GetNoteList() const;
    // Leaving out puzzles never played (played_only) and not cleared in
    // this run (cleared_only).
    engine::Array* GetPuzzleList(bool played_only, bool cleared_only) const;
    // The listed place with the key; the last when several have it.
    UserPlace* GetUserPlaceBySystemKey(const char* key) const;

    // ---- list changes
    // The first listed place with the key is unlocked (synced).
    void UnLockPlaceBySystemKey(const char* key);
    // Appended without a duplicate test and without sync.
    void AddUserMissionEntityId(const char* entity_id);
    void AddUserEventEntityId(const char* entity_id);
    // The first listed record with the key leaves the list (the record
    // stays); synced. Null when none is listed.
    UserEvent* RemoveUserEventEntityIdBySystemKey(const char* key);
    UserNote* RemoveUserNoteEntityIdBySystemKey(const char* key);
    UserItem* RemoveUserItemBySystemKey(const char* key);
    UserPuzzle* RemoveUserPuzzleBySystemKey(const char* key);
    // The record of the key (found, or made from the static data) is listed
    // unless a listed record has the key; synced.
    void AddUserNoteEntityIdBySystemKey(const char* key);
    void AddUserItemBySystemKey(const char* key);
    void AddUserPuzzleBySystemKey(const char* key);
    // Appended, synced.
    void AddUserPuzzleByEntityId(const char* entity_id);

    // ---- progress
    // Clear time now, then complete; both synced.
    void SetToComplete();
    // The restart of the current episode: the cascade, the places made
    // afresh, the puzzles reset, not complete, the file written. The clear
    // time stays, so the next episode stays open.
    void DeleteSaveData();
    void ResetPuzzles();

private:
    void SetList(engine::RefPtr<engine::Array>& member, engine::Array* value, bool sync);
    void AddUniqueBySystemKey(engine::Array* list, const char* kind, const char* key);
    AbstractUserData* RemoveBySystemKey(engine::Array* list, const char* kind, const char* key);
    void FillPlaces();

    engine::RefPtr<engine::Array> user_missions_;
    engine::RefPtr<engine::Array> user_events_;
    engine::RefPtr<engine::Array> user_places_;
    engine::RefPtr<engine::Array> user_items_;
    engine::RefPtr<engine::Array> user_notes_;
    engine::RefPtr<engine::Array> user_puzzles_;
    OwnedText cur_mission_;
    OwnedText cur_action_;
    OwnedText cur_place_;
    OwnedText cur_bgm_;
    long clear_time_ = 0;
    bool is_complete_ = false;
    bool is_locked_ = false;
};
