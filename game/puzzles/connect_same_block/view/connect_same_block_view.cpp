/*
 * Turns the manager's grid into sprites, in a fixed chain run from Init: atlas and batch first,
 * then the background, then one entity for each cell, then their layout on the background. The
 * entities are kept in the manager's block array, so making and placing them are separate passes
 * that meet there. If the background or an entity can't be made, the layout pass notices and
 * places no cells.
 */
#include "puzzles/connect_same_block/view/connect_same_block_view.h"

#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/connect_same_block/entity/connect_same_block_bg.h"
#include "puzzles/connect_same_block/entity/connect_same_block_entity.h"
#include "puzzles/connect_same_block/manager/connect_same_block_manager.h"
#include "puzzles/connect_same_block/model/connect_same_block_types.h"
#include "views/puzzle_ui/layer/puzzle_root_layer.h"

namespace {

constexpr int kDefaultIndex = 2;
// Room in the batch for every cell, its picture and more.
constexpr unsigned int kSpritesPerObject = 3;

}  // namespace

ConnectSameBlockView::ConnectSameBlockView() = default;

ConnectSameBlockView::~ConnectSameBlockView() {
    background_.reset();
    if (atlas_loaded_) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(atlas_file_name_);
}

std::string ConnectSameBlockView::GetSpriteFrameName(const std::string& asset_name, int index) {
    if (index == 0) return asset_name + ".png";
    if (index == 1) return asset_name + "_bg.png";
    if (index == kDefaultIndex) return asset_name + "_default.png";
    // Indexes 3 to 12 are the pictures of the kinds, two for each. Index 3 gives (3 - 1) / 2 = 1
    // and is odd, so "_1.png"; index 12 gives 11 / 2 = 5 and is even, so "_5_sel.png".
    if (index >= 3 && index <= 2 * kConnectSameBlockKinds + 2) {
        const int kind = (index - 1) / 2;
        return asset_name + "_" + std::to_string(kind) + (index % 2 ? ".png" : "_sel.png");
    }
    return asset_name;
}

// False comes only from a null manager or a failed batch; a background that can't be made still
// gives true, with no cells placed. The background must come before LoadObjs, which centres the
// grid by its size.
bool ConnectSameBlockView::Init(ConnectSameBlockManager* manager) {
    manager_ = manager;
    if (!manager_) return false;
    user_puzzle_ = manager_->RootLayer() ? manager_->RootLayer()->GetUserPuzzle() : nullptr;
    engine::String* key = user_puzzle_ ? GetSystemKey(user_puzzle_) : nullptr;
    image_key_ = key ? key->str() : "";
    if (!InitBatchNode()) return false;
    MakeBg();
    LoadBg();
    MakeAndLoadDefaultObjs();
    LoadObjs();
    return true;
}

bool ConnectSameBlockView::InitBatchNode() {
    const std::string& asset = manager_->asset_name();
    if (asset.empty()) return false;
    atlas_file_name_ = asset + ".plist";
    // The outcome is kept even if the texture then fails to load, so the destructor unloads the
    // frames exactly when they were added.
    atlas_loaded_ = engine::SpriteFrameCache::shared().addSpriteFramesWithFile(atlas_file_name_);
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(GetSpriteFrameName(asset, 0));
    if (!texture) return false;
    return initWithTexture(texture, static_cast<unsigned int>(manager_->obj_num()) * kSpritesPerObject);
}

void ConnectSameBlockView::MakeBg() {
    auto background = engine::RefPtr<ConnectSameBlockBg>::adopt(new ConnectSameBlockBg);
    if (!background->Init(manager_, this)) return;
    background->setAnchorPoint(engine::Point(0, 0));
    background_ = background;
}

void ConnectSameBlockView::LoadBg() {
    if (!background_) return;
    background_->setPosition(engine::Point(0, 0));
    addChild(background_.get());
}

void ConnectSameBlockView::MakeAndLoadDefaultObjs() {
    engine::Array* blocks = manager_->BlockArr();
    for (int index = 0; index < manager_->block_num(); ++index) {
        auto cell = engine::RefPtr<ConnectSameBlockEntity>::adopt(new ConnectSameBlockEntity);
        // Stopping here leaves the array shorter than block_num, which LoadObjs takes as a reason
        // to place nothing.
        if (!cell->Init(manager_, index)) return;
        blocks->addObject(cell.get());
    }
}

void ConnectSameBlockView::LoadObjs() {
    engine::Array* blocks = manager_->BlockArr();
    const int x_num = manager_->x_num();
    const int y_num = manager_->y_num();
    if (!background_ || blocks->count() != static_cast<std::size_t>(manager_->block_num()) || x_num <= 0 ||
        y_num <= 0)
        return;
    // Stretches a cell's art to fit the grid: art drawn for 6 columns on a grid of 4 gives 6 / 4 =
    // 1.5.
    const float scale_x = static_cast<float>(manager_->img_x_num()) / x_num;
    const float scale_y = static_cast<float>(manager_->img_y_num()) / y_num;
    // Read before the loop, which overwrites the content size of cell 0 too. The first cell's size
    // stands for all of them.
    const engine::Size frame = engine::as<engine::Sprite>(blocks->objectAtIndex(0))->getContentSize();
    entity_size_ = engine::Size(frame.width * scale_x, frame.height * scale_y);
    const engine::Size& bg = background_->getContentSize();
    // Half of what the cells leave over: a background 640 wide with 4 cells of 150 gives (640 -
    // 600) / 2 = 20 on each side.
    frame_x_ = (bg.width - entity_size_.width * x_num) / 2;
    frame_y_ = (bg.height - entity_size_.height * y_num) / 2;
    for (int row = 0; row < y_num; ++row) {
        for (int column = 0; column < x_num; ++column) {
            auto* cell = engine::as<ConnectSameBlockEntity>(blocks->objectAtIndex(row * x_num + column));
            cell->setAnchorPoint(engine::Point(0, 0));
            cell->setScaleX(scale_x);
            cell->setScaleY(scale_y);
            cell->setContentSize(entity_size_);
            cell->setPosition(
                engine::Point(frame_x_ + column * entity_size_.width, frame_y_ + row * entity_size_.height));
            background_->addChild(cell);
            cell->RefreshEntityView();
            cell->AttatchBatch();
        }
    }
}
