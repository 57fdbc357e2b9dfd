#pragma once

#include <string>
#include <unordered_set>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "model/user/user_action.h"

class BasePopup;
class EpisodeStatic;
class MissionStatic;
class PlaceScene;
class PlaceStatic;
class UserEpisode;
class UserMission;
class UserPlace;

// The controller of one place screen. It turns the story's pending action
// into what the screen shows (a dialogue, a question, an article, a note,
// an item, an unlocked place, a prologue, a move, a puzzle trip), has the
// story executor run the action (at once, or when the player presses the
// popup's button) and follows the chain of next actions until none is
// left or one waits for the player.
//
// A chain is followed in a loop, not by recursion, so long chains do not
// grow the stack; a chain that comes back to an action it already handled
// in the same run stops there with a failed check.
//
// Source files: views/main/place/manager/place_manager (the object, the
// modes and the chain), place_manager-item (items, notes, popups of the
// story) and place_manager-place (moves and unlocks).
class PlaceManager : public engine::Ref {
public:
    // The article action's one-button message.
    static constexpr const char* kArticleText = "신문기사 팝업이 나옵니다.";

    PlaceManager();
    ~PlaceManager() override;

    // Keeps the scene (not retained) and loads the data; true.
    bool InitWithScene(PlaceScene* scene);
    void LoadData();

    // The screen's mode (a place_scene state), refused while a dialogue
    // runs.
    void ChangeState(int state, UserAction* action);
    // The entry curtain's callback.
    void ChangeNextActionState(UserAction* action);
    // The same, in the curtain's callback form (the action as an object).
    void OnEntryCurtain(engine::Ref* action);
    // Shows what the action needs and follows its chain.
    void HandleAction(UserAction* action);
    // The dialogue's begin and end callbacks.
    void ScriptBegan(UserAction* action);
    void ScriptEnded(UserAction* next);
    void SelectQuestion(UserAction* action, int index);

    void MoveToPlace(const char* place_entity_id);
    // The yes of the movement confirmation.
    void MoveToSelectedPlace();
    void OpenBag();
    void CloseBag();
    void OpenNote();
    void OpenNoteWithNextAction(UserAction* next);
    void CloseNote();
    void SetHint();
    void ClearHint();

    // Popup callbacks; each reads its action back from the popup.
    void OnArticleClicked(engine::Ref* popup);
    void OnItemGetClicked(engine::Ref* popup);
    void OnItemRevealClicked(engine::Ref* popup);
    void OnPlaceUnlockClicked(engine::Ref* popup);
    void OnSelectionOneClicked(engine::Ref* popup);
    void OnSelectionTwoClicked(engine::Ref* popup);
    void OnSelectionThreeClicked(engine::Ref* popup);
    void OnPrologueClose(engine::Ref* popup);

    // Each shows what its action needs and returns the next action to
    // handle at once, or null (the chain waits for the player or ended).
    UserAction* HandleScriptAction(UserAction* action);
    UserAction* HandleSelectionAction(UserAction* action);
    UserAction* HandleArticleAction(UserAction* action);
    UserAction* HandleNoteTakeAction(UserAction* action);
    UserAction* HandleItemGetAction(UserAction* action);
    UserAction* ShowItemGetPopup(UserAction* action);
    UserAction* HandleItemStateAction(UserAction* action);
    UserAction* HandleMoveToPlace(UserAction* action);
    UserAction* HandlePlaceUnlockAction(UserAction* action);
    UserAction* HandleItemRevealAction(UserAction* action);
    UserAction* HandleShowPrologueAction(UserAction* action);

    virtual engine::Array* place_list() const { return place_list_.get(); }
    // Retains the new array and releases the old one.
    virtual void set_place_list(engine::Array* list) { place_list_ = list; }
    virtual engine::Array* item_list() const { return item_list_.get(); }
    virtual void set_item_list(engine::Array* list) { item_list_ = list; }

    UserEpisode* user_episode() const { return user_episode_; }
    UserMission* user_mission() const { return user_mission_; }
    UserPlace* user_place() const { return user_place_; }
    EpisodeStatic* episode_static() const { return episode_static_; }
    MissionStatic* mission_static() const { return mission_static_; }
    PlaceStatic* place_static() const { return place_static_; }
    UserPlace* selected_place() const { return selected_place_; }
    void set_selected_place(UserPlace* place) { selected_place_ = place; }
    PlaceScene* place_scene() const { return scene_; }

    // The new place's own entry action, handled once the chain that came
    // with the move has ended (retained).
    void set_deferred_action(UserAction* action) { deferred_action_ = action; }
    UserAction* deferred_action() const { return deferred_action_.get(); }

private:
    // One action of the chain: shows it and returns its next action.
    UserAction* HandleOne(UserAction* action);
    // Has the story executor run the action.
    UserAction* Execute(UserAction* action);
    // Opens a story popup that carries the action and waits for its button.
    void OpenStoryPopup(BasePopup* popup, UserAction* action);
    // The action a story popup carries.
    static UserAction* PopupAction(engine::Ref* popup);
    // The move itself: the new screen, which handles the chain's next
    // action (if any) before its own entry action.
    void MoveToPlaceWithChain(const char* place_entity_id, UserAction* chain_next);

    engine::RefPtr<engine::Array> place_list_;
    engine::RefPtr<engine::Array> item_list_;
    PlaceScene* scene_ = nullptr;  // not retained: the scene owns this manager
    // Records are owned by the model.
    UserEpisode* user_episode_ = nullptr;
    UserMission* user_mission_ = nullptr;
    UserPlace* user_place_ = nullptr;
    EpisodeStatic* episode_static_ = nullptr;
    MissionStatic* mission_static_ = nullptr;
    PlaceStatic* place_static_ = nullptr;
    UserPlace* selected_place_ = nullptr;

    // The chain being followed: set while the loop runs, so that a
    // handler's synchronous callback (a dialogue that ends at once) hands
    // its next action to the loop instead of starting another one.
    bool handling_ = false;
    bool has_handed_on_ = false;
    engine::RefPtr<UserAction> handed_on_;
    // Set by a handler that left the chain waiting for the player.
    bool waiting_ = false;
    // The actions handled in this run of the chain.
    std::unordered_set<std::string> handled_;
    engine::RefPtr<UserAction> deferred_action_;
    // The action a story popup or the prologue waits with.
    engine::RefPtr<UserAction> popup_action_;
};
