#pragma once

#include "config/template/singleton_template.h"
#include "engine/base/Geometry.h"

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
// record. Main thread only.
//
// Built so far: the steps and the gate. The overlay that dims the screen
// and points at the awaited control (ShowTutorialView and its look-up of
// the control's picture and position on the place screen or in the puzzle
// frame) comes with the tutorial overlay's screen work.
class TutorialController {
public:
    static TutorialController* SharedController() { return Singleton<TutorialController>::InitInstance(); }

    TutorialController() = default;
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
    // IsValideInput; a true answer also passes the step.
    bool HandleInput(int input, const char* key = nullptr);
    // Shows the overlay when a step is current and waits for this input.
    void ShowTutorialViewOnInput(int input, const char* key, const char* text, const engine::Point& point);

    // Records the current step as finished, removes its overlay and makes
    // the next step current (its overlay shown when it asks for it).
    void PassTutorial();
    void LoadNextTutorial();
    void ShowTutorialView(const char* text, const engine::Point& point);
    void RemoveTutorialView();

private:
    TutorialStatic* tutorial_static_ = nullptr;  // owned by the model
};
