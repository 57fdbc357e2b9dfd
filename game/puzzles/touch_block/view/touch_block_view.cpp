/*
 * Builds the picture side of the cross-buttons board and places the buttons on it. Init loads the
 * atlas, makes the background and hangs the view under the game board. The buttons come in
 * separately: InitBlocks has to run first, as AttachBlocksOnBackground and LocateBlocks both work
 * on the array it keeps. Positions come from the manager's model, scaled by the size of the first
 * button.
 */
#include "puzzles/touch_block/view/touch_block_view.h"

#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/touch_block/entity/touch_block_block.h"
#include "puzzles/touch_block/manager/touch_block_manager.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/touch_block/view/touch_block_view";
constexpr int kBoardZOrder = 0;

}  // namespace

TouchBlockView::TouchBlockView() = default;

TouchBlockView::~TouchBlockView() {
    // The children go while the atlas frames are still in the cache; only then are the frames
    // removed.
    removeAllChildrenWithCleanup(true);
    RemoveAtlas();
}

bool TouchBlockView::Init(TouchBlockManager* manager) {
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        // Even on failure the batch node is initialised, with no texture, before false is
        // returned.
        initWithTexture(nullptr, 0);
        return false;
    }
    manager_ = manager;
    PuzzleRootLayer* root = manager->GetPuzzleRootLayer();
    user_puzzle_ = root ? root->GetUserPuzzle() : nullptr;
    system_key_ = manager->system_key();
    // The order matters: InitAtlas sets up this node and loads the frames before MakeBackground
    // asks for a frame sprite and adds it as a child.
    InitAtlas();
    MakeBackground();
    AttachViewOnGameBoard();
    return true;
}

void TouchBlockView::InitAtlas() {
    const std::string asset = manager_->asset_name();
    set_atlas_name((asset + ".plist").c_str());
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_name_);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(asset + ".png");
    if (!texture) engine::log("cross buttons: no texture %s.png", asset.c_str());
    initWithTexture(texture, 0);
}

void TouchBlockView::MakeBackground() {
    background_ = puzzle_ui::MakeFrameSprite((manager_->asset_name() + "_bg.png").c_str());
    background_->setAnchorPoint(engine::Point(0, 0));
    background_->setPosition(engine::Point(0, 0));
    addChild(background_);
}

void TouchBlockView::AttachViewOnGameBoard() {
    PuzzleRootLayer* root = manager_->GetPuzzleRootLayer();
    // Without a root or board the view just stays without a parent, and Init still returns true.
    if (engine::Node* board = root ? root->game_board() : nullptr) board->addChild(this, kBoardZOrder);
}

void TouchBlockView::InitBlocks(engine::Array* blocks) {
    blocks_ = blocks;
    block_count_ = blocks ? static_cast<int>(blocks->count()) : 0;
}

void TouchBlockView::AttachBlocksOnBackground() {
    if (!blocks_ || !background_) return;
    for (std::size_t i = 0; i < blocks_->count(); ++i)
        if (auto* block = engine::as<engine::Node>(blocks_->objectAtIndex(i))) background_->addChild(block);
}

void TouchBlockView::LocateBlocks() {
    if (!blocks_ || !manager_) return;
    const engine::Size size = GetBlockSize();
    // The place in the array is the button number the model uses, so the array must be in the
    // model's order. An item that is not a node is skipped but still uses up its number.
    for (std::size_t i = 0; i < blocks_->count(); ++i)
        if (auto* block = engine::as<engine::Node>(blocks_->objectAtIndex(i)))
            block->setPosition(manager_->model().ButtonPosition(static_cast<int>(i), size));
}

engine::Size TouchBlockView::GetBlockSize() {
    // A size of 0 by 0 means not known yet, so a call made before there are buttons returns zero
    // and a later one tries again.
    if (block_size_.width == 0 && block_size_.height == 0 && blocks_ && blocks_->count() > 0)
        if (auto* first = engine::as<engine::Node>(blocks_->objectAtIndex(0))) block_size_ = first->getContentSize();
    return block_size_;
}

void TouchBlockView::RemoveAtlas() {
    // The flag makes a second call harmless and keeps frames from being removed if loading them
    // failed. The name must still be the one InitAtlas loaded.
    if (!atlas_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_name_);
    atlas_loaded_ = false;
}
