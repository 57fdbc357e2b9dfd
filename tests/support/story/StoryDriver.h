#pragma once

// Plays an episode without screens: for each story action it does what the
// place screen does (dialogue line by line, popups answered, notebook
// opened and closed, moves, puzzle trips through the scene switcher) and
// hands the player's inputs (touches, moves, item use, mode buttons) to the
// data controller as the controls would, tutorial gate included.
//
// With restarts, wherever the game waits for the player (a dialogue line, a
// popup, a puzzle in play, a new place's curtain, the next input) it goes to
// the background, which saves; when that save differs from the last load,
// the process ends there (the game's services, the current episode key and
// the frame's objects destroyed), the game loads again from the file and
// the episode continues from its current action, as the episode list's
// continue does.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "controller/data_controller.h"
#include "engine/base/Ref.h"
#include "support/story/StoryEnvironment.h"

class UserAction;

namespace engine {
class Scene;
}

namespace testing_support {

class StoryDriver : public engine::Ref {
public:
    // How the player plays one puzzle of the story.
    struct PuzzlePlay {
        unsigned int score = 10;  // half stars stored at the end
        bool buy_hint = false;
        bool buy_answer = false;
        bool share = false;
        bool give_up = false;  // a scored give-up instead of a solution
    };

    StoryDriver(StoryEnvironment& environment, bool restarts);
    ~StoryDriver() override;

    // ---- the player's policy
    // Answers given to a question, in order; once used up, the right one.
    void SetAnswers(const char* question_key, std::vector<unsigned int> answers);
    void SetPuzzlePlay(const char* puzzle_key, PuzzlePlay play);

    // ---- the player's inputs; each plays on until the story waits again
    // The episode list's new game.
    void NewGame(const char* episode_key);
    // The bottom menu's mode buttons.
    void PressInterview();
    void PressSearch();
    // A touch on an item of the current place.
    void TouchItem(const char* item_key);
    // The movement list: a touch on the place's cell and the confirmation.
    void MoveTo(const char* place_key);
    // The bag's use button on an item; the code the bag acts on.
    DataController::useItemType UseItem(const char* item_key);
    // The top menu's fold button and notebook (the notebook opened and
    // closed again, with nothing pending).
    void PressFold();
    void OpenNotebook();
    // The top menu's collection hub, and one of the hub's buttons by its
    // tutorial input (10 to 13); the popups they open are closed again.
    void OpenCollection();
    void PressCollectionHub(int input);

    // ---- the screens after the episode, for their data
    // The newspaper entering: the cleared-episode count and its banner.
    void ReadNewspaper();
    // The achievement board opening: every category's grade stored, saved.
    void OpenAchievementBoard();

    // ---- what happened
    // Dialogue lines shown, in order (replays after a restart included).
    const std::vector<std::string>& transcript() const { return transcript_; }
    // Popups and other presentations, e.g. "question:qu_culprit:0".
    const std::vector<std::string>& shown() const { return shown_; }
    // Every banner queued, across restarts: "category image message".
    const std::vector<std::string>& banners() const { return banners_; }
    int restarts() const { return restarts_; }
    bool episode_complete() const;
    // Collects the banners still queued (call before reading banners()).
    void CollectBanners();

    // The scene switcher's callback.
    void OnPuzzleReturn(UserAction* next);

private:
    enum class Mode { kNone, kInterview, kSearch, kMovement };

    // Runs the pending work step by step until the story waits for input.
    void PlayOn();
    // One step: one action handled with its presentation and the player's
    // answer.
    void Step();
    // A point where the game waits for the player. With restarts, when the
    // save written by going to the background differs from the last load,
    // the process ends, the game loads again and the episode continues;
    // true then, and the caller's step is over.
    bool Interrupted();
    void Resume();
    void ResetScenes();

    void EnterPlace(UserAction* action);
    void HandleAction(UserAction* action);
    // The next action to handle after handled.
    void SetPending(UserAction* handled, UserAction* next);
    UserAction* Execute(UserAction* action);
    void PlayDialogue(UserAction* action);
    void AskQuestion(UserAction* action);
    void TripToPuzzle(UserAction* action);
    void MoveToPlaceOf(UserAction* move);
    // The new place screen; with the move's chain still going, it handles
    // that chain's next step first and its own entry action once the chain
    // has ended.
    void ArriveAt(const char* place_entity_id, UserAction* chain_next = nullptr);
    void RunFrames(int frames);
    std::string CanonicalSave() const;
    DataController* data() const { return environment_.data(); }

    StoryEnvironment& environment_;
    bool restarts_enabled_ = false;
    int restarts_ = 0;
    std::string episode_id_;
    std::string last_loaded_save_;
    engine::RefPtr<UserAction> pending_;
    engine::RefPtr<UserAction> deferred_entry_;
    bool pending_interview_ = false;
    engine::RefPtr<UserAction> puzzle_next_;
    engine::RefPtr<engine::Scene> base_scene_;
    Mode mode_ = Mode::kNone;
    double clock_ = 0;
    std::map<std::string, std::deque<unsigned int>> answers_;
    std::map<std::string, PuzzlePlay> puzzles_;
    std::vector<std::string> transcript_;
    std::vector<std::string> shown_;
    std::vector<std::string> banners_;
};

// The save file's JSON with keys sorted, for comparing runs.
std::string CanonicalJson(const std::string& text);

}  // namespace testing_support
