/*
 * Builds the view of a board of turning tiles: one background sprite in a batch node, and on it a
 * sprite for each tile, showing its own cut of a single picture frame. init makes the dictionary
 * and the batch, which Reset then relies on. Reset renews the background before the tiles, because
 * the tiles are its children. Board size and frame names are read from the data source at each
 * reload, while Detach cuts the node and its tiles off from both outside objects.
 */
#include "puzzles/rotate_block/node/rotate_block_node.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "puzzles/rotate_block/controller/rotate_block_data_source.h"
#include "puzzles/rotate_block/entity/rotate_block_block.h"
#include "utils/assert_util.h"
#include "views/puzzle_ui/puzzle_ui_util.h"

namespace {
const char* const kSourcePath = "puzzles/rotate_block/node/rotate_block_node";
}

RotateBlockNode::RotateBlockNode() = default;

RotateBlockNode::~RotateBlockNode() = default;

bool RotateBlockNode::init(RotateBlockDataSource* data_source, RotateBlockDelegate* delegate) {
    if (!engine::Node::init()) return false;
    data_source_ = data_source;
    delegate_ = delegate;
    LoadContainer();
    LoadBatch();
    if (!data_source_ || !delegate_ || !block_dic_ || !batch_) PM_FAILED_CHECK(kSourcePath);
    return true;
}

void RotateBlockNode::LoadContainer() {
    block_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
}

void RotateBlockNode::LoadBatch() {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kAtlasTexture);
    auto batch = engine::RefPtr<engine::SpriteBatchNode>::adopt(new engine::SpriteBatchNode);
    // Without a usable texture the batch is still set up plain, so batch_ is not null and the node
    // can be added and filled as usual.
    if (!texture || !batch->initWithTexture(texture, kBatchCapacity)) {
        batch->init();
    }
    // The size is taken once, at init; ReloadBg centres the background in the batch's size, not in
    // the node's later one.
    batch->setContentSize(getContentSize());
    batch_ = batch;
    addChild(batch_.get());
}

void RotateBlockNode::Reset() {
    ReloadBg();
    ReloadBlocks();
}

void RotateBlockNode::ReloadBg() {
    if (!data_source_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The old tiles are children of the old background and leave with it, though block_dic_ lists
    // them until ReloadBlocks runs.
    if (bg_) bg_->removeFromParentAndCleanup(true);
    const char* key = data_source_->GetSystemKey();
    bg_ = puzzle_ui::MakeFrameSprite(engine::formatString("%s_bg.png", key ? key : "").c_str());
    const engine::Size room = batch_ ? batch_->getContentSize() : getContentSize();
    bg_->setPosition(engine::Point(room.width / 2, room.height / 2));
    if (batch_) batch_->addChild(bg_.get());
}

void RotateBlockNode::ReloadBlocks() {
    if (!data_source_ || !block_dic_) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The tiles must come off their parent before the dictionary is emptied, since it is the only
    // list of them here.
    block_dic_->forEach([](const int&, engine::Ref* value) {
        if (auto* tile = engine::as<engine::Node>(value)) tile->removeFromParentAndCleanup(true);
    });
    block_dic_->removeAllObjects();
    const unsigned columns = data_source_->GetXSize(), rows = data_source_->GetYSize();
    // An empty board has no tiles to cut (and nothing to divide by).
    if (columns == 0 || rows == 0 || !bg_) return;
    engine::SpriteFrame* picture =
        engine::SpriteFrameCache::shared().spriteFrameByName(data_source_->GetImageName());
    if (!picture) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const engine::Rect& whole = picture->rect();
    const float w = whole.size.width / static_cast<float>(columns);
    const float h = whole.size.height / static_cast<float>(rows);
    const float scale = engine::Director::shared().getContentScaleFactor();
    for (unsigned i = 0; i < columns; ++i)
        for (unsigned j = 0; j < rows; ++j) {
            // With 3 rows, the tile in column 2, row 1 gets 2 * 3 + 1 = 7, the model's numbering,
            // so ids match on both sides.
            const int id = static_cast<int>(i * rows + j);
            auto tile = engine::RefPtr<RotateBlockBlock>::adopt(new RotateBlockBlock);
            // Texture row 0 is the top of the picture.
            tile->init(picture, engine::Rect(whole.origin.x + i * w, whole.origin.y + j * h, w, h), id,
                       data_source_, delegate_);
            // Node y grows upwards while j counts down from the top. With 3 rows of height 100 and
            // a scale of 2, row 0 is centred at 2.5 * 100 + 62 / 2 = 281.
            tile->setPosition(engine::Point((static_cast<float>(i) + 0.5f) * w + kImageLeft / scale,
                                            (static_cast<float>(rows - j - 1) + 0.5f) * h + kImageBottom / scale));
            bg_->addChild(tile.get());
            block_dic_->setObject(tile.get(), id);
        }
}

RotateBlockBlock* RotateBlockNode::GetBlockById(int id) const {
    return block_dic_ ? engine::as<RotateBlockBlock>(block_dic_->objectForKey(id)) : nullptr;
}

// Both pointers are unretained and every tile got its own copy at init, so clearing only the
// node's would leave the tiles calling the controller.
void RotateBlockNode::Detach() {
    data_source_ = nullptr;
    delegate_ = nullptr;
    if (!block_dic_) return;
    block_dic_->forEach([](const int&, engine::Ref* value) {
        if (auto* tile = engine::as<RotateBlockBlock>(value)) {
            tile->set_data_source(nullptr);
            tile->set_delegate(nullptr);
        }
    });
}
