#pragma once

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"

class RotateBlockBlockModel;
class UserPuzzle;

// The rotate tiles' board: "x_size" tiles across and "y_size" down, each a
// RotateBlockBlockModel, numbered column by column (the tile in column i,
// row j has the id i * y_size + j). Solved when every tile stands at 0.
class RotateBlockModel : public engine::Ref {
public:
    // A shake that leaves every tile upright is made again, at most this
    // many times; after that one tile is turned a quarter, so a shaken board
    // never starts solved, whatever the random source.
    static constexpr int kMaxShakes = 16;

    RotateBlockModel();
    ~RotateBlockModel() override;

    // Makes the empty tile dictionary.
    bool init();

    virtual unsigned x_size() const { return x_size_; }
    virtual void set_x_size(unsigned size) { x_size_ = size; }
    virtual unsigned y_size() const { return y_size_; }
    virtual void set_y_size(unsigned size) { y_size_ = size; }
    // Tile id -> RotateBlockBlockModel, in id order.
    virtual engine::IntDictionary* block_model_dic() const { return block_model_dic_.get(); }
    virtual void set_block_model_dic(engine::IntDictionary* dic) { block_model_dic_ = dic; }

    // ReloadData, then ReloadBlockModelDic.
    void ResetByUserPuzzle(UserPuzzle* puzzle);
    // Keeps the puzzle and reads its sizes (ReadSizes of its arguments).
    void ReloadData();
    // The sizes from the arguments: an absent key leaves its size as it is;
    // a negative one (or one that is no integer) is the failed check and
    // reads 0, an empty board.
    void ReadSizes(const engine::Dictionary* args);
    // Every tile upright, in id order.
    void ReloadBlockModelDic();

    // Every tile takes a random quarter turn (see kMaxShakes).
    void ShakePuzzle();
    // Every tile turns forward to 0.
    void ShowAnswer();
    // Every tile at 0 (an empty board too).
    bool IsComplete() const;
    // The tile of that id, or null.
    RotateBlockBlockModel* GetBlockModelById(int id) const;
    std::size_t block_count() const { return block_model_dic_ ? block_model_dic_->count() : 0; }

    // The puzzle's system key; null without a puzzle.
    const char* GetSystemKey() const;
    UserPuzzle* user_puzzle() const { return user_puzzle_.get(); }
    // Retains.
    void set_user_puzzle(UserPuzzle* puzzle);

private:
    void LoadContainer();

    unsigned x_size_ = 0;
    unsigned y_size_ = 0;
    engine::RefPtr<engine::IntDictionary> block_model_dic_;
    engine::RefPtr<UserPuzzle> user_puzzle_;
};
