#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "puzzles/memory_selection_game/model/memory_selection_game_data.h"
#include "puzzles/memory_selection_game/model/memory_selection_game_model.h"
#include "puzzles/puzzle_abstract.h"

class AbstractStaticData;
class MemorySelectionGameLayer;
class MemorySelectionGameSprite;
class UserPuzzle;

// Which came N-th: eight bottles appear one at a time, in a random order,
// in eight places; then the question asks which bottle appeared N-th. The
// tapped bottle gets the selection mark and the choice is reported without
// the correct effect; the frame's decision judges it. The board's redo
// button and the frame's retry start a new showing after a confirmation, at
// the cost of a half star. Made by the mini-puzzle board for "p_memory_N":
// Init(frame), then ResetWithData(puzzle).
//
// Pictures, by the puzzle's key: "<key>_bottle1.png" to "<key>_bottle8.png".
class MemorySelectionGameManager : public PuzzleAbstract {
public:
    MemorySelectionGameManager();
    ~MemorySelectionGameManager() override;

    void Init(PuzzleRootLayer* frame) override;
    // The showing starts.
    void RunPuzzle() override;
    // The answer's bottle chosen (once the question is up), and the effect.
    void RunPuzzleComplete() override;
    // Not running any more (a showing under way goes on).
    void StopPuzzle() override;
    // The click, then the frame's confirmation.
    void RunRetry() override;
    // One half star less, a new board, shown.
    void RetryLogic() override;

    // A new board: new bottles, places, order and question, under the
    // frame's game board, not running.
    void ResetWithData(UserPuzzle* puzzle);
    // The eight bottle records of the puzzle's key.
    std::vector<MemorySelectionGameData> MakeGameData() const;
    // One bottle sprite per record, tagged with its number.
    void set_nodes(const std::vector<MemorySelectionGameData>& data);
    // Refuses no records; otherwise set_nodes. True when set.
    bool InitWithGameData(const std::vector<MemorySelectionGameData>& data);
    void ReleaseNodes();
    // New places, showing order and question (the model's), the bottles put
    // in their places.
    void ShuffleNodes();
    // The place of a bottle, -1 for none of this board.
    int PlaceOf(const MemorySelectionGameSprite* sprite) const;

    PuzzleRootLayer* root_layer() const { return root_layer_; }
    AbstractStaticData* puzzle_static() const { return puzzle_static_; }
    UserPuzzle* user_puzzle() const { return user_puzzle_; }
    bool is_running() const { return is_running_; }
    bool selection_enabled() const { return model_.selection_enabled(); }
    void set_selection_enabled(bool enabled) { model_.set_selection_enabled(enabled); }
    // The bottles, by place.
    MemorySelectionGameSprite* node(int place) const;
    int node_size() const { return static_cast<int>(nodes_.size()); }
    MemorySelectionGameLayer* layer() const { return layer_.get(); }
    const char* PuzzleKey() const;

    MemorySelectionGameModel& model() { return model_; }
    const MemorySelectionGameModel& model() const { return model_; }

private:
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: the frame outlives its kind
    engine::RefPtr<MemorySelectionGameLayer> layer_;
    std::vector<engine::RefPtr<MemorySelectionGameSprite>> nodes_;
    UserPuzzle* user_puzzle_ = nullptr;
    AbstractStaticData* puzzle_static_ = nullptr;
    bool is_running_ = false;
    MemorySelectionGameModel model_;
};
