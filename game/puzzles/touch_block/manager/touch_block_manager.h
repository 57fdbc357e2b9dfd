#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/touch_block/model/touch_block_model.h"

class TouchBlockBlock;
class TouchBlockView;

// Cross buttons: a grid of lit and unlit buttons; pressing one switches it
// and its up to four direct neighbours. Solved (with the correct effect)
// when every button is unlit. A confirmed retry restores the starting grid
// at the cost of a half star; undo only clicks. Made by the mini-puzzle
// board for "p_cross_button_N": Init(frame) builds the grid.
//
// Pictures, by the asset name: the atlas "<asset_name>.plist" with
// "<asset_name>_bg.png", "<asset_name>_btn.png" (lit) and
// "<asset_name>_btn_unsel.png" (unlit).
class TouchBlockManager : public PuzzleAbstract {
public:
    TouchBlockManager();
    ~TouchBlockManager() override;

    // InitVariables, InitView, InitBlocks, AttatchAndLocateBlocks.
    void Init(PuzzleRootLayer* frame) override;
    // The grid takes presses from the start.
    void RunPuzzle() override;
    // Every button unlit; solved.
    void RunPuzzleComplete() override;
    // The click, then the frame's confirmation.
    void RunRetry() override;
    // The starting grid again, one half star less.
    void RetryLogic() override;

    virtual const char* system_key() const { return system_key_.c_str(); }
    virtual void set_system_key(const char* key) { system_key_ = key ? key : ""; }
    virtual const std::string& asset_name() const { return model_.asset_name(); }
    virtual int block_count() const { return model_.block_count(); }
    virtual int blocks_width() const { return model_.blocks_width(); }
    virtual int blocks_height() const { return model_.blocks_height(); }

    void InitVariables();
    void InitView();
    void InitBlocks();
    void AttatchAndLocateBlocks();
    // A press on button `index`: its cross switches, then the judgement.
    void ActionTouchBlock(int index);
    // Switches a button and shows it; numbers off the grid are ignored.
    void BlockSwitchState(int index, bool refresh);
    void CheckComplete();
    PuzzleRootLayer* GetPuzzleRootLayer() const { return root_layer_; }
    // The frame of a lit or unlit button.
    std::string FrameName(bool lit) const;

    TouchBlockModel& model() { return model_; }
    const TouchBlockModel& model() const { return model_; }
    TouchBlockBlock* Block(int index) const;
    TouchBlockView* view() const { return view_.get(); }

private:
    void RefreshAll();

    std::string system_key_;
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: the frame outlives its kind
    TouchBlockModel model_;
    engine::RefPtr<engine::Array> blocks_;
    engine::RefPtr<TouchBlockView> view_;
};
