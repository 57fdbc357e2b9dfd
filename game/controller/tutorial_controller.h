#pragma once

#include <string>

#include "config/template/singleton_template.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

class TutorialLayer;
class TutorialStatic;

// The controls a tutorial step can wait for.
enum TutorialInputType {
    kPM_TUTORIAL_INPUT_ITEM = 1,   // a place item (key: the item's system key)
    kPM_TUTORIAL_INPUT_PLACE = 2,  // a movement-list cell (key: the place's system key)
    kPM_TUTORIAL_INPUT_INTERVIEW = 3,
    kPM_TUTORIAL_INPUT_SEARCH = 4,
    kPM_TUTORIAL_INPUT_MOVEMENT = 5,
    kPM_TUTORIAL_INPUT_BAG = 6,
    kPM_TUTORIAL_INPUT_FOLD = 7,
    kPM_TUTORIAL_INPUT_NOTE = 8,
    kPM_TUTORIAL_INPUT_COLLECTION = 9,
    kPM_TUTORIAL_INPUT_COLLECTION_PUZZLE = 10,
    kPM_TUTORIAL_INPUT_COLLECTION_CHARACTER = 11,
    kPM_TUTORIAL_INPUT_COLLECTION_ACHIEVEMENT = 12,  // also the achievement banner
    kPM_TUTORIAL_INPUT_COLLECTION_CLOSE = 13,
    kPM_TUTORIAL_INPUT_PUZZLE_SCROLL = 14,
    kPM_TUTORIAL_INPUT_PUZZLE_HINT = 15,
    kPM_TUTORIAL_INPUT_PUZZLE_PASS = 16,
    kPM_TUTORIAL_INPUT_PUZZLE_CONFIRM = 17,
    kPM_TUTORIAL_INPUT_PUZZLE_SHARE = 18,
    kPM_TUTORIAL_INPUT_PUZZLE_BACK = 19,  // never passes a step
};

// The process-wide tutorial state: the current step (a static "tutorials"
// record) and the gate every gated control asks before it acts. While a
// step is current only the input it waits for is let through, and letting
// it through records the step as finished and moves to the next one. The
// current step lives only in memory; finished steps are in the player
// record. For each step the overlay (TutorialLayer) can dim the screen and
// point at the awaited control, which the controller finds on the place
// screen or in the puzzle frame. Main thread only.
//
// A step that waits only for closing a puzzle has no input of the table to
// pass it: the puzzle frame's back button passes it, and so does the end of
// the puzzle trip, however the puzzle was left; outside the puzzle frame it
// gates nothing (it concerns a screen that is not open) and stays current.
class TutorialController {
public:
    static TutorialController* SharedController() { return Singleton<TutorialController>::InitInstance(); }

    // The notifications a bubble posts, one per kind of awaited control.
    static constexpr const char* kInputTouchItem = "input_touch_item";
    static constexpr const char* kInputTouchPlace = "input_touch_place";
    static constexpr const char* kInputTouchInterview = "input_touch_interview";
    static constexpr const char* kInputTouchSearch = "input_touch_search";
    static constexpr const char* kInputTouchMove = "input_touch_move";
    static constexpr const char* kInputTouchBag = "input_touch_bag";
    static constexpr const char* kInputTouchFold = "input_touch_fold";
    static constexpr const char* kInputTouchNote = "input_touch_note";
    static constexpr const char* kInputTouchCollection = "input_touch_collection";
    static constexpr const char* kInputTouchCollectionPuzzle = "input_touch_collection_puzzle";
    static constexpr const char* kInputTouchCollectionCharacter = "input_touch_collection_character";
    static constexpr const char* kInputTouchCollectionAchieve = "input_touch_collection_achieve";
    static constexpr const char* kInputTouchPuzzleScroll = "input_touch_puzzle_scroll";
    static constexpr const char* kInputTouchPuzzleHint = "input_touch_puzzle_hint";
    static constexpr const char* kInputTouchPuzzlePass = "input_touch_pzuzle_pass";
    static constexpr const char* kInputTouchPuzzleConfirm = "input_touch_puzzle_confirm";
    static constexpr const char* kInputTouchPuzzleShare = "input_touch_puzzle_share";
    static constexpr const char* kInputTouchPuzzleClose = "input_touch_puzzle_close";
    // Highlight frames, by the control they go around.
    enum HighlightType {
        kHighlightNone = 0,
        kHighlightFold = 1,
        kHighlightBag = 2,
        kHighlightModeButton = 3,
        kHighlightPuzzleButton = 4,
        kHighlightPuzzleRoll = 5,
        kHighlightCollectionHub = 6,
        kHighlightCollection = 7,
    };

    TutorialController();
    virtual ~TutorialController();
    bool init() { return true; }

    virtual TutorialStatic* tutorial_static() const { return tutorial_static_; }
    virtual void set_tutorial_static(TutorialStatic* step) { tutorial_static_ = step; }

    // Nothing when the step was finished before (the current step, if any,
    // stays); otherwise it becomes current, its overlay shown at once when
    // the step asks for it.
    void StartTutorial(TutorialStatic* step);
    bool IsOnTutorial() const { return tutorial_static_ != nullptr; }
    // True without a current step; otherwise whether input (and for items
    // and places the exact key) is what the step waits for.
    bool IsValideInput(int input, const char* key) const;
    // IsValideInput; a true answer also passes the step. A step that waits
    // only for closing a puzzle lets every input through outside the puzzle
    // frame without passing.
    bool HandleInput(int input, const char* key = nullptr);
    // Shows the overlay when a step is current and waits for this input.
    void ShowTutorialViewOnInput(int input, const char* key, const char* text, const engine::Point& point);

    // Records the current step as finished, removes its overlay and makes
    // the next step current (its overlay shown when it asks for it).
    void PassTutorial();
    void LoadNextTutorial();
    // The overlay of the current step on the running scene, above its
    // popups: text, when longer than one character, names the picture of
    // the control to copy over it, and a point other than (0, 0) is where
    // the control is (both else found by the step's kind).
    void ShowTutorialView(const char* text, const engine::Point& point);
    // Takes the overlay off its scene and drops it.
    void RemoveTutorialView();
    // A screen that has just come on stage: the overlay of a current step
    // that shows its overlay by itself is laid on it again.
    void ShowTutorialViewAgain();
    // The puzzle trip has ended: a step that waits for closing a puzzle
    // passes.
    void OnPuzzleClosed();

    // Fill the picture, the window position, the highlight type and the
    // input key of the current step's control; each answers whether a
    // control to point at was found. A step of the place screen whose item
    // or movement cell is not there is a failed check.
    bool LoadButtonImageAndPos(std::string& image, engine::Point& position, int& highlight,
                               std::string& input_key);
    bool LoadButtonImageAndPosForGameScene(std::string& image, engine::Point& position, int& highlight,
                                           std::string& input_key);
    bool LoadButtonImageAndPosForPuzzleScene(std::string& image, engine::Point& position, int& highlight,
                                             std::string& input_key);
    // Makes the overlay when there is none and rebuilds it for the step.
    void ResetView(const std::string& image, const engine::Point& position, int highlight,
                   const std::string& input_key, bool has_target);

    TutorialLayer* view() const { return view_.get(); }
    // Retains the new overlay and releases the old one.
    void set_view(TutorialLayer* view);

private:
    // The step has puzzle_close and no input of the table.
    static bool WaitsOnlyForPuzzleClose(const TutorialStatic* step);
    // The current step waits for a control of the place screen that the
    // open bag or notebook covers.
    bool IsControlCoveredByPage() const;

    TutorialStatic* tutorial_static_ = nullptr;  // owned by the model
    engine::RefPtr<TutorialLayer> view_;
};
