/*
 * Draws the board: a background sprite with the block sprites on it, later replaced by the cells
 * of the answer. Init loads the puzzle's picture atlas first, since the background and the blocks
 * look up their frames by name. The blocks come from the caller, and the view only gives them
 * pictures and a parent. The atlas frames are removed again when the view is destroyed.
 */
#include "puzzles/figure_frame/view/figure_frame_view.h"

#include "engine/base/Values.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/figure_frame/entity/figure_frame_block.h"
#include "puzzles/figure_frame/model/figure_frame_model.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {
// The picture of a block and of an answer's cell: "<key>_<two digits>.png".
std::string BlockPicture(const std::string& key, int index) {
    return engine::formatString("%s_%02d.png", key.c_str(), index);
}
}  // namespace

FigureFrameView::FigureFrameView() = default;

FigureFrameView::~FigureFrameView() {
    RemoveAtlas();
}

bool FigureFrameView::Init(PuzzleRootLayer* root, const std::vector<FigureFrameBlock*>& blocks) {
    // The only failing case, met before anything is loaded; a missing texture falls back to a
    // plain init.
    if (!root) return false;
    InitVariables(root, blocks);
    InitAtlas();
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(image_key_ + ".png");
    // Room for every block and every cell of the answer.
    const unsigned capacity = static_cast<unsigned>(block_count_ * 2 + 1);
    if (!texture || !initWithTexture(texture, capacity)) init();
    MakeBG();
    LoadBlocks();
    return true;
}

void FigureFrameView::InitVariables(PuzzleRootLayer* root, const std::vector<FigureFrameBlock*>& blocks) {
    root_ = root;
    user_puzzle_ = root->GetUserPuzzle();
    blocks_ = blocks;
    block_count_ = static_cast<int>(blocks.size());
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    image_key_ = key ? key : "";
}

void FigureFrameView::InitAtlas() {
    // The result is kept so that RemoveAtlas takes out the frames only when this view's load
    // succeeded.
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(image_key_ + ".plist");
}

void FigureFrameView::RemoveAtlas() {
    if (!atlas_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(image_key_ + ".plist");
    atlas_loaded_ = false;
}

void FigureFrameView::MakeBG() {
    background_ = puzzle_ui::MakeFrameSprite((image_key_ + "_bg.png").c_str());
    // With its lower left corner at the view's origin, the background lets its children use the
    // model's board positions without an offset.
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    addChild(background_);
}

void FigureFrameView::LoadBlocks() {
    for (int i = 0; i < block_count_; ++i) {
        FigureFrameBlock* block = blocks_[i];
        // The picture also sets the block's content size, which the manager later reads as the
        // cell size, so it is needed although opacity 0 hides it.
        puzzle_ui::SetSpriteFrame(block, BlockPicture(image_key_, i).c_str());
        block->setOpacity(0);
        block->setAnchorPoint(engine::Point(0.5f, 0.5f));
        background_->addChild(block);
    }
}

void FigureFrameView::RemoveAllChildren() {
    if (background_) background_->removeAllChildrenWithCleanup(true);
}

void FigureFrameView::ShowSolution(const std::vector<int>& list, int width, int height) {
    // The blocks go before the width is tested, so they leave the board even when no answer can be
    // drawn.
    RemoveAllChildren();
    if (!background_ || width < 1) return;
    engine::Size cell;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // The list holds picture numbers, one for each cell, and a number may repeat.
        engine::Sprite* sprite = puzzle_ui::MakeFrameSprite(BlockPicture(image_key_, list[i]).c_str());
        // The first cell's picture gives the cell size.
        if (i == 0) cell = sprite->getContentSize();
        // The top row of the solution lies in lattice row height - 1.
        sprite->setPosition(
            engine::Point(FigureFrameModel::kFrameLeft + cell.width * (i % width + 1),
                          FigureFrameModel::kFrameBottom + cell.height * (height - i / width + 1)));
        background_->addChild(sprite);
    }
}
