#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/updown_puzzle/model/updown_model.h"

class PuzzleRootLayer;
class UpdownBlock;
class UpdownView;

// The up-down row: taps move upper pieces down and lower pieces up until
// the column matches the solution. Retry (confirmed, a half star) brings
// the starting column back; there is no undo.
class UpdownManager : public PuzzleAbstract {
public:
    UpdownManager();
    ~UpdownManager() override;

    void Init(PuzzleRootLayer* root) override;
    void RunPuzzle() override;
    void RunPuzzleComplete() override;
    void RunRetry() override;
    void RetryLogic() override;

    const char* system_key() const { return system_key_.c_str(); }
    int offset_num() const { return model_.slot_count(); }
    int block_y_margin() const { return model_.block_y_margin(); }
    const UpdownModel& model() const { return model_; }
    UpdownView* view() const { return view_.get(); }
    // The piece in the slot, or null.
    UpdownBlock* BlockAt(int slot) const;

    // A tap on the slot's piece: its move, then the solved report.
    void ActionBlock(int slot);
    void CheckComplete();

private:
    void InitVariables();
    void InitView();
    void AttatchAndMakeView();
    void InitBlocks();
    void LoadBlocks();
    // Every piece to its slot and state.
    void SyncBlocks();
    void LocateBlock(UpdownBlock* block, int slot);
    float GetBlockX() const;
    engine::Size GetBlockSize() const;

    PuzzleRootLayer* root_ = nullptr;
    std::string system_key_;
    int block_num_ = 0;
    UpdownModel model_;
    engine::RefPtr<UpdownView> view_;
    // By piece (the model's piece numbers).
    std::vector<engine::RefPtr<UpdownBlock>> blocks_;
};
