/*
 * Draws one cell by asking the manager's model for the state and kind at its index and turning
 * them into a picture number. The cell stores no game state, only the number of the picture it
 * shows, so a refresh after a model change is enough to bring it up to date. Init must succeed
 * before AttatchBatch puts the image sprite over the base.
 */
#include "puzzles/connect_same_block/entity/connect_same_block_entity.h"

#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"
#include "puzzles/connect_same_block/view/connect_same_block_view.h"

namespace {

// The index of the base frame every cell starts on.
constexpr int kDefaultIndex = 2;

}  // namespace

ConnectSameBlockEntity::ConnectSameBlockEntity() = default;

ConnectSameBlockEntity::~ConnectSameBlockEntity() {
    image_sprite_.reset();
}

bool ConnectSameBlockEntity::Init(ConnectSameBlockManager* manager, int index) {
    manager_ = manager;
    index_ = index;
    const std::string frame =
        ConnectSameBlockView::GetSpriteFrameName(manager ? manager->asset_name() : "", kDefaultIndex);
    if (!initWithSpriteFrameName(frame)) return false;
    image_sprite_ = engine::Sprite::createWithSpriteFrameName(frame);
    // Matches the frame just loaded, so refreshing a cell that is still empty changes nothing.
    shown_index_ = kDefaultIndex;
    return static_cast<bool>(image_sprite_);
}

void ConnectSameBlockEntity::AttatchBatch() {
    // A sprite that already has a parent is left alone, which makes a second call harmless.
    if (!image_sprite_ || image_sprite_->getParent()) return;
    image_sprite_->setAnchorPoint(engine::Point(0, 0));
    image_sprite_->setPosition(engine::Point(0, 0));
    addChild(image_sprite_.get());
}

kPM_CONNECT_SAME_BLOCK_STATE ConnectSameBlockEntity::state() const {
    return manager_ && manager_->model().InRange(index_) ? manager_->model().cell(index_).state
                                                          : kPM_CONNECT_SAME_BLOCK_STATE_NONE;
}

int ConnectSameBlockEntity::type() const {
    return manager_ && manager_->model().InRange(index_) ? manager_->model().cell(index_).type
                                                          : kPM_CONNECT_SAME_BLOCK_TYPE_NONE;
}

int ConnectSameBlockEntity::GetImgNameIndex() const {
    switch (state()) {
        case kPM_CONNECT_SAME_BLOCK_STATE_NONE:
            return kDefaultIndex;
        case kPM_CONNECT_SAME_BLOCK_STATE_STATIC:
            // Endpoints take the odd numbers and path cells the even ones after the default 2:
            // kind 1 gives 3 and 4, kind 2 gives 5 and 6.
            return 2 * type() + 1;
        case kPM_CONNECT_SAME_BLOCK_STATE_SELECTED:
            return 2 * (type() + 1);
        default:
            engine::log("[WARN] Unallocated Image Index");
            return -1;
    }
}

void ConnectSameBlockEntity::RefreshEntityView() {
    // A linked endpoint is never drawn by index: it keeps its endpoint
    // picture.
    if (!image_sprite_ || state() == kPM_CONNECT_SAME_BLOCK_STATE_LINKED) return;
    const int index = GetImgNameIndex();
    if (index < 0 || index == shown_index_) return;
    // manager_ is not null here: without a manager the state reads as empty, whose index 2 is
    // already shown, and the line above returns.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(
        ConnectSameBlockView::GetSpriteFrameName(manager_->asset_name(), index));
    // shown_index_ keeps its old value when the frame is missing, so the next refresh tries again.
    if (!frame) return;
    image_sprite_->setDisplayFrame(frame);
    shown_index_ = index;
}
