#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/seq_dup_memory/model/seq_dup_memory_model.h"

class SeqDupMemoryBlock;
class SeqDupMemoryView;

// The suffix on the asset name that names each picture of the board.
enum kPM_SPRITE_FRAME_NAME_INDEX {
    kPM_SPRITE_FRAME_TEXTURE = 0,     // ".png"
    kPM_SPRITE_FRAME_BACKGROUND = 1,  // "_bg.png"
    kPM_SPRITE_FRAME_DEFAULT = 2,     // "_default.png": an unlit lamp
    kPM_SPRITE_FRAME_SELECTED = 3,    // "_selected.png": a lit lamp
    kPM_SPRITE_FRAME_RETRY = 4,       // "_retry_btn.png"
};

// Sequence memory: a random sequence of lamps (the same lamp may come more
// than once) lights up one after another; then the player taps the lamps in
// the same order. The taps so far are judged after each one (the correct
// effect shows on success). A failed decision or a confirmed retry starts a
// new sequence, at no cost. Made by the mini-puzzle board for
// "p_dup_memory_N": Init(frame) builds the board, RunPuzzle shows the first
// sequence; bound with auto restart.
//
// Pictures: the atlas "<asset_name>.plist" with "<asset_name>_bg.png",
// "_default.png" and "_selected.png".
class SeqDupMemoryManager : public PuzzleAbstract {
public:
    SeqDupMemoryManager();
    ~SeqDupMemoryManager() override;

    void Init(PuzzleRootLayer* frame) override;
    // RunQuestion.
    void RunPuzzle() override;
    // Every lamp of the sequence lit at once, taps closed, solved with the
    // effect.
    void RunPuzzleComplete() override;
    void StopPuzzle() override;
    // The click, then the frame's confirmation.
    void RunRetry() override;
    // A new sequence, shown (no score lost).
    void RetryLogic() override;
    void RunAutoRestart() override;

    virtual engine::Array* block_arr() const { return block_arr_.get(); }
    virtual int block_num() const { return model_.block_num(); }
    virtual int x_num() const { return model_.x_num(); }
    virtual int y_num() const { return model_.y_num(); }
    virtual int x_margin() const { return model_.x_margin(); }
    virtual int y_floor_margin() const { return model_.y_floor_margin(); }
    virtual const char* asset_name() const { return model_.asset_name().c_str(); }
    virtual bool touch_enable() const { return model_.touch_enable(); }
    virtual void set_touch_enable(bool enable) { model_.set_touch_enable(enable); }

    void InitVariables();
    void MakeSolutionList();
    void MakeView();
    // Info button off, the sequence shown, taps and the frame's controls
    // back once it is over.
    void RunQuestion();
    void ShowAllBright();
    // Taps closed; the show starts (turned on: each lamp stays lit).
    void ShowSequencialBright(bool turn_on);
    // The frame's controls off now, back with the taps at the end of the
    // show.
    void EnableTouchMode(int seconds);
    void EnableTouchMode();
    void ClearAllBlockState();
    // The tap list grows and is judged.
    void AddTappedObjectIndex(int index);
    // A tap on the lamp, taken when taps are open.
    void TapBlock(int index);
    // One step of the show (the view's frame time).
    void AdvanceQuestion(float dt);
    std::string GetSpriteFrameName(kPM_SPRITE_FRAME_NAME_INDEX index) const;
    SeqDupMemoryView* GetView() const { return view_.get(); }
    PuzzleRootLayer* RootLayer() const { return root_layer_; }

    SeqDupMemoryModel& model() { return model_; }
    const SeqDupMemoryModel& model() const { return model_; }

private:
    SeqDupMemoryBlock* Block(int index) const;

    engine::RefPtr<engine::Array> block_arr_;
    SeqDupMemoryModel model_;
    engine::RefPtr<SeqDupMemoryView> view_;
    PuzzleRootLayer* root_layer_ = nullptr;  // not retained: the frame outlives its kind
    bool turn_on_ = false;
};
