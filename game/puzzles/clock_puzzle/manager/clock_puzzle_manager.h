#pragma once

#include "engine/base/Ref.h"
#include "puzzles/clock_puzzle/model/clock_puzzle_model.h"
#include "puzzles/puzzle_abstract.h"

class ClockPuzzleLayer;
class PuzzleStatic;
class UserPuzzle;

namespace puzzle_clock {
// Answers are tagged 1 ... N in their order; the balloon over answer i
// carries the same tag.
constexpr int tagAnswer = 1;
}  // namespace puzzle_clock

// The clue picture quiz: the player taps one answer (or the balloon over
// it); the choice is marked and reported without the frame's correct
// effect, and the frame's decision judges it. The board is up before the
// play; answers react only once the play runs. No retry or undo of its own.
//
// Arguments: "clue_images", "answer_images" (names of the pictures
// "<key>_<name>.png"), "answer_labels" (the balloons' words), "solutions"
// (the tag of the right answer, 1 by default).
class ClockPuzzleManager : public PuzzleAbstract {
public:
    static constexpr const char* kBackgroundImage = "puzzle_type_b_background_dark_brown2.png";
    static constexpr const char* kBalloonImage = "p_clock_1_word_balloon.png";
    static constexpr const char* kHighlightImage = "p_clock_1_highlight.png";

    ClockPuzzleManager();
    ~ClockPuzzleManager() override;

    void Init(PuzzleRootLayer* root) override;
    // Answers react from now on.
    void RunPuzzle() override;
    // The right answer is chosen, as if the player had tapped it.
    void RunPuzzleComplete() override;
    void StopPuzzle() override;

    void ResetWithData(UserPuzzle* puzzle);
    bool IsPuzzleCompleted(int tag) const { return model_.IsPuzzleCompleted(tag); }
    // Reports the choice; the verdict is the decision's.
    void CheckComplete(int tag);

    PuzzleRootLayer* root_layer() const { return root_layer_; }
    bool is_running() const { return model_.is_running(); }
    ClockPuzzleLayer* layer() const { return layer_.get(); }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    ClockPuzzleModel& model() { return model_; }
    const ClockPuzzleModel& model() const { return model_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained
    engine::RefPtr<ClockPuzzleLayer> layer_;
    UserPuzzle* user_puzzle_ = nullptr;          // not retained
    PuzzleStatic* puzzle_static_ = nullptr;      // not retained
    ClockPuzzleModel model_;
};
