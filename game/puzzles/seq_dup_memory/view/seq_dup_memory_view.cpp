/*
 * Builds the lamp board as a sprite batch and passes the frame time on to the manager. Init loads
 * the atlas, makes the background with a layer of unlit lamps, then lays the lamps that light over
 * them at the same places. Those upper lamps live in the manager's block array, so view and
 * manager work on the same objects. Time runs only between onEnter and onExit.
 */
#include "puzzles/seq_dup_memory/view/seq_dup_memory_view.h"

#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/seq_dup_memory/entity/seq_dup_memory_block.h"
#include "puzzles/seq_dup_memory/manager/seq_dup_memory_manager.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

SeqDupMemoryView::SeqDupMemoryView() = default;

SeqDupMemoryView::~SeqDupMemoryView() {
    // The sprites leave before the atlas frames they were made from are dropped from the cache.
    removeAllChildrenWithCleanup(true);
    RemoveAtlas();
}

bool SeqDupMemoryView::Init(SeqDupMemoryManager* manager) {
    manager_ = manager;
    PuzzleRootLayer* root = manager ? manager->RootLayer() : nullptr;
    user_puzzle_ = root ? root->GetUserPuzzle() : nullptr;
    // The atlas has to be loaded first, since the steps below make their sprites from frame names.
    // MakeBg also comes before LoadObjs, which needs the background's size and adds the lamps to
    // it.
    InitBatchNode();
    MakeBg();
    MakeObjs();
    LoadBg();
    if (manager_) LoadObjs(manager_->block_arr());
    return true;
}

void SeqDupMemoryView::InitBatchNode() {
    const std::string name = manager_ ? manager_->model().asset_name() : std::string();
    atlas_name_ = name + ".plist";
    // The result is remembered so that RemoveAtlas unloads the frames only if this load succeeded.
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_name_);
    engine::Texture2D* texture =
        manager_ ? engine::TextureCache::shared().addImage(manager_->GetSpriteFrameName(kPM_SPRITE_FRAME_TEXTURE))
                 : nullptr;
    if (!texture) engine::log("sequence memory: no texture for %s", name.c_str());
    initWithTexture(texture, kBatchCapacity);
}

void SeqDupMemoryView::RemoveAtlas() {
    if (!atlas_loaded_) return;
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_name_);
    // Makes a second call do nothing.
    atlas_loaded_ = false;
}

void SeqDupMemoryView::MakeBg() {
    if (!manager_) return;
    background_ = puzzle_ui::MakeFrameSprite(manager_->GetSpriteFrameName(kPM_SPRITE_FRAME_BACKGROUND).c_str());
    // Its lower left corner is the anchor, so LoadBg's position (0, 0) puts that corner on the
    // view's origin.
    background_->setAnchorPoint(engine::Point(0, 0));
    unlit_lamps_ = engine::Array::create();
    const std::string unlit = manager_->GetSpriteFrameName(kPM_SPRITE_FRAME_DEFAULT);
    for (int i = 0; i < manager_->model().block_num(); ++i)
        unlit_lamps_->addObject(puzzle_ui::MakeFrameSprite(unlit.c_str()));
    // Put on the background now, ahead of the blocks that Init adds later, so the unlit lamps lie
    // underneath.
    LoadObjs(unlit_lamps_.get());
}

void SeqDupMemoryView::MakeObjs() {
    if (!manager_) return;
    const std::string unlit = manager_->GetSpriteFrameName(kPM_SPRITE_FRAME_DEFAULT);
    for (int i = 0; i < manager_->model().block_num(); ++i) {
        auto block = engine::RefPtr<SeqDupMemoryBlock>::adopt(new SeqDupMemoryBlock);
        block->Init(manager_, i);
        puzzle_ui::SetSpriteFrame(block.get(), unlit.c_str());
        // Appended in index order: the manager's Block and ChangeBlockImage find a lamp by its
        // place in this array.
        manager_->block_arr()->addObject(block.get());
    }
}

void SeqDupMemoryView::LoadBg() {
    if (!background_) return;
    background_->setPosition(engine::Point(0, 0));
    addChild(background_);
}

void SeqDupMemoryView::LoadObjs(engine::Array* sprites) {
    if (!manager_ || !sprites || !background_) return;
    const engine::Size size = background_->getContentSize();
    for (std::size_t k = 0; k < sprites->count(); ++k) {
        auto* sprite = engine::as<engine::Sprite>(sprites->objectAtIndex(k));
        // A skipped entry still uses up its k, so the others keep the place that belongs to their
        // index.
        if (!sprite) continue;
        sprite->setAnchorPoint(engine::Point(0.5f, 0.5f));
        sprite->setPosition(manager_->model().LampPosition(static_cast<int>(k), size));
        // A sprite that already has a parent is only moved, which lets the same array be laid out
        // again.
        if (!sprite->getParent()) background_->addChild(sprite);
    }
}

void SeqDupMemoryView::ChangeBlockImage(int index, const char* frame_name) {
    if (!manager_) return;
    auto* block = engine::as<SeqDupMemoryBlock>(manager_->block_arr()->objectAtIndex(static_cast<std::size_t>(index)));
    if (block) puzzle_ui::SetSpriteFrame(block, frame_name);
}

void SeqDupMemoryView::onEnter() {
    engine::SpriteBatchNode::onEnter();
    // Scheduled only while the view is on stage, so the show's clock stands still while it is off.
    scheduleUpdate();
}

void SeqDupMemoryView::onExit() {
    unscheduleUpdate();
    engine::SpriteBatchNode::onExit();
}

void SeqDupMemoryView::update(float dt) {
    // The manager clears this pointer in its destructor, so a view that is still ticking must
    // check it.
    if (manager_) manager_->AdvanceQuestion(dt);
}
