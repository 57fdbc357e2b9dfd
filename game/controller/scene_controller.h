#pragma once

#include "config/template/singleton_template.h"
#include "engine/base/Callback.h"
#include "engine/base/Ref.h"

class ArticleStatic;
class LoadingScene;
class UserAction;
class UserPuzzle;

namespace engine {
class Scene;
}

// What ChangeScene does next.
enum kPM_SCENE_STATE : int {
    kPM_SCENE_STATE_GAME = 0,    // back from a puzzle to the place screen
    kPM_SCENE_STATE_PUZZLE = 1,  // into a puzzle
};

// The process-wide scene switcher for puzzle trips and the episode's
// newspaper. A trip: InitData with the puzzle state and ChangeScene (the
// puzzle scene pushed), the play, then InitData with the game state and
// ChangeScene: the trip's action is executed (and after a scored give-up
// the puzzle's fail action looked up), the puzzle scene popped, and the
// next action handed to the caller's callback on a later frame, once the
// scene below runs again. Main thread only.
//
// Built so far: the trip (the puzzle scene pushed with the loading cover,
// the return's story steps, the pop and the delayed callback), the
// newspaper and the scene helpers.
class SceneController : public engine::Ref {
public:
    // The loading cover lies above everything of the puzzle frame.
    static constexpr int kLoadingCoverZOrder = 99;

    static SceneController* SharedController() { return Singleton<SceneController>::InitInstance(); }

    // Out of line: the header does not need the records' types.
    SceneController();
    ~SceneController() override;
    bool init() { return true; }

    // Always stores the state and the gave-up flag; for the puzzle state
    // also the target and callback, the action, the puzzle (null: the
    // puzzle of the action's target key) and the no-score flag. For the
    // game state the trip's other fields stay as the puzzle call left them.
    void InitData(kPM_SCENE_STATE state, bool gave_up, engine::Ref* target,
                  engine::MemberHandler<UserAction> callback, UserAction* action, UserPuzzle* puzzle,
                  bool non_score);
    // Performs what InitData set; another state does nothing.
    void ChangeScene();
    void ChangeToAnotherScene();
    void ChangeToGameScene();
    // Pushes the trip puzzle's scene and lays the cover (built on the first
    // trip, reused after) on its frame. A trip without a puzzle record is
    // refused with the failed check: nothing is pushed and the state goes
    // back to the game.
    void ChangeToPuzzleScene();
    // Replaces the running scene by the episode's newspaper; an article
    // without its episode's record is a failed check, and the episode list
    // comes instead.
    void ChangeToEpisodeResultScene(ArticleStatic* article);

    // The return's story steps: the next action they give is kept for the
    // callback.
    void SuccessPuzzle();
    void GiveUpPuzzle();
    // Runs once, on a later frame: the callback with the next action, when
    // target, callback and next action are all set.
    void ExcutePopSceneCallback(float dt);

    void UpdateScene(engine::Scene* scene);
    void PushScene(engine::Scene* scene);
    void PopScene();

    kPM_SCENE_STATE scene_state() const { return scene_state_; }
    bool gave_up() const { return gave_up_; }
    UserAction* trip_action() const { return trip_action_; }
    UserPuzzle* trip_puzzle() const { return trip_puzzle_; }
    bool non_score() const { return non_score_; }
    UserAction* next_action() const { return next_action_.get(); }
    LoadingScene* loading_scene() const { return loading_scene_; }
    // Retains the new cover and releases the old one.
    void set_loading_scene(LoadingScene* cover);

private:
    bool gave_up_ = false;
    // The tutorial asks for it on the place screen before any trip: no
    // trip yet reads as the game.
    kPM_SCENE_STATE scene_state_ = kPM_SCENE_STATE_GAME;
    engine::Ref* target_ = nullptr;  // not retained
    engine::MemberHandler<UserAction> callback_ = nullptr;
    UserAction* trip_action_ = nullptr;  // records are owned by the model
    UserPuzzle* trip_puzzle_ = nullptr;
    // Kept across the frames until the callback runs.
    engine::RefPtr<UserAction> next_action_;
    bool non_score_ = false;
    LoadingScene* loading_scene_ = nullptr;  // owned
};
