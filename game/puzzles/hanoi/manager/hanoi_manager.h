#pragma once

#include <string>
#include <vector>

#include "puzzles/hanoi/model/hanoi_model.h"
#include "puzzles/puzzle_abstract.h"

class AbstractStaticData;
class HanoiLayer;
class PuzzleRootLayer;
class UserPuzzle;

// The tower of Hanoi ("tower_num" towers and "block_num" discs, each 1 to
// 3): the player taps a tower to pick its top disc and a tower to put it;
// solved when every disc stands on the last tower. The board carries its own
// retry button; a retry asks first, costs half a star and builds a fresh
// board, whose state is reported at once so that the decision never sees a
// solved board that is gone.
class HanoiManager : public PuzzleAbstract {
public:
    HanoiManager();
    ~HanoiManager() override;

    // Keeps the frame.
    void Init(PuzzleRootLayer* root) override;
    // Reads the puzzle's two counts and builds the board.
    void ResetWithData(UserPuzzle* puzzle);
    // A fresh board of that many towers and discs in place of the last.
    void ResetWithData(int towers, int discs);
    // The board takes touches from now on.
    void RunPuzzle() override;
    // Every disc on the last tower, reported solved (nothing when the
    // player had finished).
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    // The click and the retry confirmation.
    void RunRetry() override;
    // Half a star less and a fresh board, reported.
    void RetryLogic() override;

    bool IsPuzzleCompleted(const std::vector<int>& stick) const;
    void CheckComplete(const std::vector<int>& stick);

    HanoiModel& model() { return model_; }
    const HanoiModel& model() const { return model_; }
    PuzzleRootLayer* root_layer() const { return root_layer_; }
    HanoiLayer* layer() const { return layer_; }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    int tower_num() const { return tower_num_; }
    int block_num() const { return block_num_; }
    const std::string& image_background() const { return image_background_; }
    bool is_running() const { return is_running_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;
    HanoiLayer* layer_ = nullptr;  // a child of the game board
    UserPuzzle* user_puzzle_ = nullptr;
    AbstractStaticData* static_data_ = nullptr;
    int tower_num_ = 0;
    int block_num_ = 0;
    std::string image_background_;
    bool is_running_ = false;
    HanoiModel model_;
};
