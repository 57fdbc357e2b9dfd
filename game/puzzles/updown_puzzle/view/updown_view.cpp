/*
 * Builds the board from the manager's key: the texture, the frame list and the background all take
 * their file names from it. create loads the frames and makes the background, LoadView puts the
 * background on the view, and AttachBlocks stands the pieces on it. The destructor gives the
 * frames back.
 */
#include "puzzles/updown_puzzle/view/updown_view.h"

#include <algorithm>

#include "engine/base/Values.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/updown_puzzle/manager/updown_manager.h"
#include "puzzles/updown_puzzle/view/updown_block.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {

const char* const kSourcePath = "puzzles/updown_puzzle/view/updown_view";

}  // namespace

UpdownView::~UpdownView() {
    RemoveAtlas();
}

UpdownView* UpdownView::create(UpdownManager* manager, int block_num) {
    const std::string key = manager ? manager->system_key() : "";
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(key + ".png");
    auto* view = new UpdownView;
    // Room for every piece and its stand-in while slots are exchanged.
    const unsigned int room = static_cast<unsigned int>(std::max(1, block_num) * 2);
    // For three pieces the room is 6; a count of zero or less still gives 2.
    if (!texture || !view->initWithTexture(texture, room)) {
        PM_FAILED_CHECK(kSourcePath);
        // Autorelease comes only at the end of create, so the reference from new is dropped by
        // hand here. No atlas was added yet, so the destructor removes none.
        view->release();
        return nullptr;
    }
    view->manager_ = manager;
    view->image_key_ = key;
    view->block_num_ = block_num;
    view->atlas_ = key + ".plist";
    // The frames have to be in the cache before the background is made from one of them.
    view->AddAtlas();
    view->background_ = puzzle_ui::MakeFrameSprite((key + "_bg.png").c_str());
    view->background_->setAnchorPoint(engine::Point(0, 0));
    view->autorelease();
    return view;
}

void UpdownView::AddAtlas() {
    if (atlas_.empty()) return;
    if (engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_)) atlas_added_ = true;
    else PM_FAILED_CHECK(kSourcePath);
}

void UpdownView::RemoveAtlas() {
    // Only frames this view added are removed, and clearing the flag makes a second call do
    // nothing.
    if (atlas_added_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_);
    atlas_added_ = false;
}

void UpdownView::LoadView() {
    // The parent check lets this be called again without adding the background twice.
    if (background_ && !background_->getParent()) addChild(background_.get());
}

// The pieces become children of the background, so their positions are in its space and they move
// with it.
void UpdownView::AttachBlocks(const std::vector<UpdownBlock*>& blocks) {
    for (UpdownBlock* block : blocks) {
        block->setAnchorPoint(engine::Point(0.5f, 0));
        background_->addChild(block);
    }
}
