#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "puzzles/puzzle_abstract.h"
#include "puzzles/search/model/puzzle_search_model.h"

class PuzzleSearchEntity;
class PuzzleSearchNode;
class UserPuzzle;

// Find the object: a picture of objects laid on a grid; the player taps the
// one the question asks for. A tap selects the object (its look changes)
// and deselects every other; the choice is reported without the correct
// effect, and the frame's decision judges it. Made by the mini-puzzle board
// for "p_start_button_N" and by the search pages for "p_search_1" and
// "p_search_2": Init(frame), then ResetByData(puzzle).
//
// Pictures: the atlas "<key>.plist" of the puzzle's key (its background
// "<key>_bg.png" and every object frame), loaded by ResetByData and
// unloaded when the manager goes.
class PuzzleSearchManager : public PuzzleAbstract {
public:
    PuzzleSearchManager();
    ~PuzzleSearchManager() override;

    void Init(PuzzleRootLayer* frame) override;
    // The objects take taps from the moment they are on the stage.
    void RunPuzzle() override;
    // Selects the answer's objects, deselects the rest and reports solved
    // with the correct effect.
    void RunPuzzleComplete() override;

    virtual PuzzleRootLayer* puzzle_root() const { return puzzle_root_; }
    virtual void set_puzzle_root(PuzzleRootLayer* root) { puzzle_root_ = root; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    // The objects, in the order of the arguments.
    virtual engine::Array* cells() const { return cells_.get(); }
    virtual PuzzleSearchNode* node() const { return node_.get(); }
    virtual unsigned obj_num() const { return static_cast<unsigned>(model_.obj_num()); }
    virtual unsigned x_size() const { return model_.x_size(); }
    virtual unsigned y_size() const { return model_.y_size(); }
    virtual engine::Sprite* mark_sprite() const { return mark_sprite_.get(); }
    virtual void set_mark_sprite(engine::Sprite* sprite) { mark_sprite_ = sprite; }

    // LoadData, then LoadView.
    void ResetByData(UserPuzzle* puzzle);
    void LoadData(UserPuzzle* puzzle);
    // LoadFrames, LoadCells, LoadLayer.
    void LoadView();
    void LoadFrames();
    void UnloadFrames();
    void LoadCells();
    void LoadLayer();
    void AddMarkImage(PuzzleSearchEntity* cell);
    // A tap on an object of that name ended.
    void HandleTouchCell(const char* name);
    // The puzzle record's key, null without a puzzle.
    const char* GetSystemKey() const;

    const PuzzleSearchModel& model() const { return model_; }
    PuzzleSearchEntity* Cell(std::size_t index) const;

private:
    // Every object shows the model's selection.
    void ShowSelection();

    PuzzleRootLayer* puzzle_root_ = nullptr;  // not retained: the frame outlives its kind
    UserPuzzle* user_puzzle_ = nullptr;       // the data controller owns it
    engine::RefPtr<engine::Array> cells_;
    engine::RefPtr<PuzzleSearchNode> node_;
    engine::RefPtr<engine::Sprite> mark_sprite_;
    PuzzleSearchModel model_;
    // The atlas this manager put into the sprite-frame cache.
    std::string loaded_atlas_;
};
