#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

class FigureFrameBlock;
class PuzzleRootLayer;
class UserPuzzle;

// The figure frame's board: a batch node of the puzzle's atlas
// ("<key>.plist", its texture "<key>.png", the key being the puzzle
// record's system key) holding the background "<key>_bg.png", which draws
// the frame, and the blocks on it. The atlas's frames are loaded with the
// view and removed when it goes.
class FigureFrameView : public engine::SpriteBatchNode {
public:
    FigureFrameView();
    ~FigureFrameView() override;

    // Keeps the frame, the puzzle and the blocks; loads the atlas, makes the
    // background and lays the blocks on it. False without a frame.
    bool Init(PuzzleRootLayer* root, const std::vector<FigureFrameBlock*>& blocks);
    void InitVariables(PuzzleRootLayer* root, const std::vector<FigureFrameBlock*>& blocks);
    void InitAtlas();
    void RemoveAtlas();
    void MakeBG();
    // Block i shows "<key>_<two-digit i>.png" at opacity 0 and lies on the
    // background.
    void LoadBlocks();
    // The shown answer: the blocks go (with their cells' touches) and each
    // cell of the solution shows its block's picture.
    void ShowSolution(const std::vector<int>& list, int width, int height);
    void RemoveAllChildren();

    engine::Sprite* Background() const { return background_; }
    const std::string& image_key() const { return image_key_; }
    int block_count() const { return block_count_; }

private:
    PuzzleRootLayer* root_ = nullptr;
    std::string image_key_;
    UserPuzzle* user_puzzle_ = nullptr;
    std::vector<FigureFrameBlock*> blocks_;  // the manager holds them
    int block_count_ = 0;
    engine::Sprite* background_ = nullptr;  // a child of the batch
    bool atlas_loaded_ = false;
};
