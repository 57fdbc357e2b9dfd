#pragma once

#include <string>
#include <unordered_set>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class AchievementStatic;
class EventActionController;
class LocaleManager;
class ModelManager;
class UserAction;
class UserEpisode;
class UserEvent;
class UserMission;
class UserPlace;
class UserPuzzle;

// The game-data facade: one instance for the life of the process, published
// before its data is loaded. It owns the model, the locale manager and the
// story action executor; it answers the place screen's story queries, runs
// action steps, completes events and missions, and offers the episode,
// place, cash, tutorial, review and achievement services. Main thread only.
//
// Source files: controller/data_controller (the object, its start-up and
// services), controller/data_controller-story (queries and event
// completion), controller/data_controller-achievement (counting).
class DataController : public engine::Ref {
public:
    // The result code of UseItem.
    enum useItemType {
        kUseItemNoEvent = 1,      // no open use-item event at all
        kUseItemInvalidItem = 2,  // open use-item events, none for this item
        kUseItemNotHere = 3,      // an event for this item, but not in its use place
        kUseItemFound = 4,        // the action is returned
    };

    // ---- the instance
    // The first call creates the instance, publishes it and only then runs
    // init(): calls made during the data load answer this same instance.
    static DataController* SharedController();
    // Destroys the instance; a later SharedController() loads everything
    // again. The game never calls it (tests and tools do).
    static void PurgeController();

    DataController();
    ~DataController() override;

    // LoadModel, LoadLocaleManager, LoadEventActionController,
    // AddToNotiCenter; true.
    bool init();
    // Each creates its object; true when the field is set afterwards.
    bool LoadModel();
    bool LoadLocaleManager();
    bool LoadEventActionController();
    // Observers of "new_in_achievement" and "new_in_bag".
    void AddToNotiCenter();
    void RemoveFromNotiCenter();
    void OnNewInAchievement(engine::Ref* object);
    void OnNewInBag(engine::Ref* object);
    // Posts "noti_fold_top_menu_layer".
    void FoldTopMenu();
    // Rewrites the save file whole.
    void Save();

    // ---- the place screen's top-menu flags (plain; the setters do not save)
    virtual bool is_fold() const { return is_fold_; }
    virtual void set_is_fold(bool fold) { is_fold_ = fold; }
    virtual bool is_new_collection() const { return is_new_collection_; }
    virtual void set_is_new_collection(bool value) { is_new_collection_ = value; }
    virtual bool is_new_bag() const { return is_new_bag_; }
    virtual void set_is_new_bag(bool value) { is_new_bag_ = value; }
    virtual bool is_new_note() const { return is_new_note_; }
    virtual void set_is_new_note(bool value) { is_new_note_ = value; }

    ModelManager* model() const { return model_.get(); }
    void set_model(ModelManager* model);
    LocaleManager* locale_manager() const { return locale_manager_.get(); }
    void set_locale_manager(LocaleManager* locale_manager);
    EventActionController* event_action_controller() const { return event_action_controller_.get(); }
    void set_event_action_controller(EventActionController* controller);

    // ---- story queries and event completion (controller/data_controller-story)
    // The open events of the current mission, then those carried in the
    // current episode's list, whose static type is `type` and, when a source
    // key is given, whose source key equals it. remaining_only skips
    // completed events that are not repeatable. Ids whose records are gone
    // are skipped. A new autoreleased array, possibly empty.
    engine::Array* GetUserEventsByBehaviorTypeBySourceKey(int type, const char* source_key,
                                                          bool remaining_only);
    engine::Array* GetRemainUserEventsByBehaviorTypeBySourceKey(int type, const char* source_key);
    engine::Array* GetUserEventsByBehaviorType(int type);
    engine::Array* GetRemainUserEventsByBehaviorType(int type);

    // Each returns the first action of the first matching open event's chain
    // (the event is stamped on it), or null.
    UserAction* TouchItem(const char* item_entity_id);
    UserAction* TouchPlace(const char* place_entity_id);
    // Makes the place current, saves, and returns the action of its first
    // open enter-place event. The flag has no effect.
    UserAction* MoveToPlace(const char* place_entity_id, bool flag);
    // Sets *code (useItemType) and returns the action when it is 4.
    UserAction* UseItem(useItemType* code, const char* item_entity_id);
    // The first dialogue event's action, completed ones included.
    UserAction* Dialogue();
    // Records the answer (a right one runs the question's step) and returns
    // the first action of the chosen answer's chain.
    UserAction* SelectQuestion(UserAction* question, unsigned int index);

    // Runs one action's step and returns the next action of the chain, or
    // null. A chain that comes back to an action it already ran ends here
    // with a failed check.
    UserAction* ExcuteActionByUserAction(UserAction* action);
    // Closes one step: the carried event moves on along the chain or, at
    // the chain's last action, is completed; the mission is tested; saves.
    void CompleteEventByAction(UserAction* action);
    // Mission hand-over and the episode's end (once). Returns the mission
    // made current by this call, or null.
    UserMission* LoadNextMission(const char* action_entity_id);
    // Shows the current episode's newspaper.
    void ShowArticle();
    // The action record of a static action key in the current episode,
    // created (with the rest of its chain) when missing; null for an empty
    // key.
    UserAction* FindUserActionByActionKey(const char* action_key);
    // Takes the first event with that key out of the current mission's list,
    // else out of the episode's; the record stays. The event taken out, or
    // null.
    UserEvent* RemoveEventEntityIdFromUserEventsBySystemKey(const char* event_key);

    // ---- services (controller/data_controller)
    // Every episode record, ascending by static order.
    engine::Array* GetEpisodeList();
    UserEpisode* GetCurEpisode();
    void ContinueEpisode(const char* episode_entity_id);
    void ReStartEpisode(const char* episode_entity_id);
    // complete: episode records marked complete; cleared_once: those with a
    // clear time.
    void GetClearedEpisodeNum(unsigned int& complete, unsigned int& cleared_once);

    UserPlace* GetCurUserPlace();
    const char* GetCurBGM();
    // Stored with sync; no file write.
    void SetCurBGM(const char* name);
    engine::Array* GetPlaceList();
    // The current place's items whose state is 1 or more.
    engine::Array* GetItemList();
    // The bag, newest first.
    engine::Array* GetBagItemList();

    UserPuzzle* GetUserPuzzleBySystemKey(const char* puzzle_key);
    UserPuzzle* GetUserPuzzleByUserAction(UserAction* action);
    engine::Array* GetUserPuzzlesByEpisodeKey(const char* episode_key, bool played_only, bool cleared_only);

    int GetGameCash();
    // False, and nothing changes, when the cash would drop below 0 or leave
    // the range of the stored integer; otherwise stored and saved.
    bool IncreaseCash(unsigned int amount);
    bool DecreaseCash(unsigned int amount);
    // Stored with sync, no file write.
    void SetGameCash(int value);

    bool IsCompleteReview();
    // Sets the flag and saves.
    void SetCompleteReview();
    bool IsCompletedTutorial(const char* tutorial_key);
    void AddToCompletedTutorial(const char* tutorial_key);

    // "ep%d_new_game" with "new", "ing" or "done" = 1 for the current
    // episode's state; LogEndGame sends the name without parameters.
    void LogNewGame();
    void LogEndGame();

    // ---- achievements (controller/data_controller-achievement)
    unsigned int GetPerfectPuzzleNum();
    unsigned int GetFindHiddenPuzzleNum();
    unsigned int GetPlayedEpisodeNum();
    unsigned int GetPerfectQuestionNum();
    unsigned int GetUseHintNum();
    unsigned int GetFindHiddenScriptNum();
    unsigned int GetUsePassNum();
    unsigned int GetSharePuzzleNum();
    // Over every puzzle record: bought hints, bought answers, shared.
    void GetPuzzleAchieveData(unsigned int& hints, unsigned int& passes, unsigned int& shares);

    // Each adds the key to the player's list unless present, saves the
    // player record and, when the key was new, announces the new count.
    // True when the key was new.
    bool AddToPerfectPuzzle(const char* puzzle_key);
    bool AddToHiddenPuzzle(const char* puzzle_key);
    bool AddToPerfectQuestion(const char* question_key);
    bool AddToHiddenScript(const char* script_key);

    // A count that equals one of the category's goals, at or above the
    // stored grade, raises the banner and marks the collection new.
    void NotifyAchievement(unsigned int category, unsigned int count);
    AchievementStatic* GetAchievementStaticByCategory(int category);

private:
    // Makes the episode the player's current one; null (with the failed
    // check reported for `function`) when there is no player record or no
    // such episode.
    UserEpisode* SwitchToEpisode(const char* function, const char* episode_entity_id);

    // LoadNextMission with the chain's state known by the caller (the step
    // just closed may have removed its own record).
    UserMission* AdvanceMission(bool chain_ended);
    // Adds the mission's open optional events to the episode's list, each
    // once.
    void CarryRemainEvents(UserMission* mission, UserEpisode* episode);
    // Whether the record is still the one the model holds under its id (a
    // step may remove the record it runs in).
    bool IsRegistered(UserAction* action) const;
    bool ChangeCash(long long delta);
    // The actions run since the current chain began or the player last
    // decided (an answer, a puzzle's end): guards against chains that come
    // back to an action by themselves.
    void BeginChainRun() { chain_run_.clear(); }

    static DataController* instance_;

    bool is_fold_ = true;
    bool is_new_collection_ = false;
    bool is_new_bag_ = false;
    bool is_new_note_ = false;
    engine::RefPtr<ModelManager> model_;
    engine::RefPtr<LocaleManager> locale_manager_;
    engine::RefPtr<EventActionController> event_action_controller_;
    std::unordered_set<std::string> chain_run_;
};

// Whether a frame's height divided by its width is at least 1.775 (a tall
// screen). Nothing calls it.
bool GenerateRatio(const engine::Size& size);
