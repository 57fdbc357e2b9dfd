/*
 * Builds the board's sprites and places them as the model says. A reset runs in a fixed order,
 * background, grid picture, home slots, cells, blocks, because later stages hang on or measure
 * earlier ones: the picture is a child of the background, and the cells take their size from home
 * slot 1. The model must already hold the new puzzle by then, since counts and cells are read from
 * it. Moves later reach the screen through Refresh, which reads the model and never writes to it.
 */
#include "puzzles/arrange_num_puzzle/node/arrange_num_node.h"

#include <string>

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "model/user/user_puzzle.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_block.h"
#include "puzzles/arrange_num_puzzle/entity/arrange_num_dest_slot.h"
#include "puzzles/arrange_num_puzzle/manager/arrange_num_manager.h"
#include "puzzles/arrange_num_puzzle/model/arrange_num_model.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/arrange_num_puzzle/node/arrange_num_node";

std::string Frame(const char* key, const char* suffix) {
    return std::string(key ? key : "") + suffix;
}

// Callers divide by this, so a scale of zero or less becomes 1.
float ContentScale() {
    const float scale = engine::Director::shared().getContentScaleFactor();
    return scale > 0 ? scale : 1;
}

// Takes the dictionary's sprites off the board and forgets them.
void RemoveAll(engine::IntDictionary* dic) {
    if (!dic) return;
    dic->forEach([&](int, engine::Ref* value) {
        if (auto* node = engine::as<engine::Node>(value)) node->removeFromParentAndCleanup(true);
    });
    // Emptied after the walk, so the dictionary does not change while it is being iterated.
    dic->removeAllObjects();
}

}  // namespace

ArrangeNumNode::ArrangeNumNode() = default;

ArrangeNumNode::~ArrangeNumNode() = default;

bool ArrangeNumNode::initByManager(ArrangeNumManager* manager) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage(kTexture);
    if (!texture || !initWithTexture(texture, kCapacity)) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    manager_ = manager;
    // Created after the checks, so a failed init leaves the dictionaries null; the reload methods
    // for slots, cells and blocks need them.
    slot_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
    dest_slot_dic_ = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
    block_dic_ = engine::RefPtr<engine::IntDictionary>::adopt(new engine::IntDictionary);
    return true;
}

void ArrangeNumNode::ResetByUserPuzzle(UserPuzzle* puzzle) {
    const char* key = puzzle ? puzzle->system_key() : nullptr;
    ReloadBg(key);
    ReloadDestSlotBase(key);
    ReloadSlots(key);
    ReloadDestSlots(key);
    ReloadBlocks(key);
}

void ArrangeNumNode::ReloadBg(const char* key) {
    if (bg_) bg_->removeFromParentAndCleanup(true);
    // Cleared before the new sprite is made: if that fails, bg_ stays null, and the later stages
    // test for it.
    bg_.reset();
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(Frame(key, "_bg.png"));
    if (!bg) return;
    const engine::Size& size = getContentSize();
    bg->setPosition(engine::Point(size.width / 2, size.height / 2));
    addChild(bg);
    bg_ = bg;
}

void ArrangeNumNode::ReloadDestSlotBase(const char* key) {
    if (dest_slot_base_) dest_slot_base_->removeFromParentAndCleanup(true);
    dest_slot_base_.reset();
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName(Frame(key, "_dest_slot.png"));
    if (!base || !bg_) return;
    const engine::Size& bg = bg_->getContentSize();
    // In the background's space, with y growing upwards. For a background 480 high, a picture 200
    // high and a scale of 1, y is 480 - 100 - 20 = 360, which puts the picture's top edge 20 below
    // the background's.
    base->setPosition(
        engine::Point(bg.width / 2, bg.height - base->getContentSize().height / 2 - kBaseTopMargin / ContentScale()));
    bg_->addChild(base);
    dest_slot_base_ = base;
}

void ArrangeNumNode::ReloadSlots(const char* key) {
    RemoveAll(slot_dic_.get());
    ArrangeNumModel* model = manager_ ? manager_->model() : nullptr;
    const int count = model ? model->block_num() : 0;
    engine::Size slot;
    for (int n = 1; n <= count; ++n) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(
            Frame(key, engine::formatString("_slot_%02d.png", n).c_str()));
        if (!sprite) continue;
        slot_dic_->setObject(sprite, n);
        addChild(sprite);
        // The last sprite made gives the size used to lay out the whole set.
        slot = sprite->getContentSize();
    }
    // No blocks (a missing "block_num"): nothing to lay out.
    if (slot_dic_->empty() || !bg_) return;
    const float scale = ContentScale();
    const float usable = bg_->getContentSize().width - kSlotsSideMargins / scale;
    const ArrangeNumModel::SlotRows layout = ArrangeNumModel::HomeSlotRows(count, slot.width, usable);
    // At least one sprite exists here, so count is 1 or more and per_row cannot be zero.
    const float pitch = usable / layout.per_row;
    // The space left between columns is used between rows as well.
    const float gap = pitch - slot.width;
    slot_dic_->forEach([&](int n, engine::Ref* value) {
        auto* sprite = engine::as<engine::Sprite>(value);
        const int k = n - 1;
        // Slots fill from the top left. With 2 rows of 4, slot 6 has k = 5: column 1, row 1, so
        // its centre is 1.5 pitches from the left margin and half a row above the bottom one.
        sprite->setPosition(
            engine::Point((k % layout.per_row + 0.5f) * pitch + kSlotsLeft / scale,
                          (layout.rows - k / layout.per_row - 1 + 0.5f) * (slot.height + gap) + kSlotsBottom / scale));
    });
}

void ArrangeNumNode::ReloadDestSlots(const char* key) {
    dest_slot_dic_->forEach([&](const std::string&, engine::Ref* value) {
        if (auto* node = engine::as<engine::Node>(value)) node->removeFromParentAndCleanup(true);
    });
    dest_slot_dic_->removeAllObjects();
    ArrangeNumModel* model = manager_ ? manager_->model() : nullptr;
    // Without home slot 1 there is no cell size, and the grid stays empty, the old cells being
    // gone already.
    auto* first = engine::as<engine::Sprite>(slot_dic_->objectForKey(1));
    if (!first || !model) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    const engine::Size cell = first->getContentSize();
    engine::Size base_size;
    engine::Point base_position;
    // The picture is added only when bg_ exists, so in the reset's order bg_ is not null here.
    // Without a picture, size and position stay zero and the grid is centred on the node's origin.
    if (dest_slot_base_) {
        base_size = dest_slot_base_->getContentSize();
        // The base lies on the background; the cells are the node's, so the
        // base's place is taken into the node's space.
        base_position = convertToNodeSpace(bg_->convertToWorldSpace(dest_slot_base_->getPosition()));
    }
    // The grid's lower left corner, with the grid centred on the picture. A picture 300 wide at x
    // = 320 with 4 columns of 60 gives 30 + 320 - 150 = 200, and the columns span 200 to 440.
    const float ox = (base_size.width - cell.width * model->x_size()) / 2 + base_position.x - base_size.width / 2;
    const float oy = (base_size.height - cell.height * model->y_size()) / 2 + base_position.y - base_size.height / 2;
    for (int c = 0; c < static_cast<int>(model->cells().size()); ++c) {
        const ArrangeNumModel::Cell& at = model->cells()[c];
        auto slot = engine::RefPtr<ArrangeNumDestSlot>::adopt(new ArrangeNumDestSlot);
        if (!slot->init(this, key, engine::Point(static_cast<float>(at.i), static_cast<float>(at.j)))) continue;
        slot->setVisible(false);
        // Row 0 is at the top while y grows upwards, so the row is flipped: of 3 rows, row 0 has
        // its centre 2.5 cells above oy.
        slot->setPosition(engine::Point((at.i + 0.5f) * cell.width + ox,
                                        (model->y_size() - at.j - 1 + 0.5f) * cell.height + oy));
        addChild(slot.get());
        dest_slot_dic_->setObject(slot.get(), at.key);
    }
}

void ArrangeNumNode::ReloadBlocks(const char* key) {
    RemoveAll(block_dic_.get());
    ArrangeNumModel* model = manager_ ? manager_->model() : nullptr;
    const int count = model ? model->block_num() : 0;
    for (int n = 1; n <= count; ++n) {
        auto block = engine::RefPtr<ArrangeNumBlock>::adopt(new ArrangeNumBlock);
        if (!block->init(this, key, static_cast<unsigned int>(n))) continue;
        block_dic_->setObject(block.get(), n);
        addChild(block.get(), kBlockZOrder);
    }
    // Gives the new blocks their places.
    Refresh();
}

void ArrangeNumNode::Refresh() {
    ArrangeNumModel* model = manager_ ? manager_->model() : nullptr;
    if (!model) return;
    block_dic_->forEach([&](int n, engine::Ref* value) {
        auto* block = engine::as<ArrangeNumBlock>(value);
        const int cell = model->CellOfBlock(n);
        // A block at home has kNoCell, for which DestSlotOf returns null, and the home slot of the
        // same number is taken instead. With neither, the block stays where it is.
        ArrangeNumDestSlot* slot = DestSlotOf(cell);
        engine::Node* at = slot ? static_cast<engine::Node*>(slot) : engine::as<engine::Node>(slot_dic_->objectForKey(n));
        if (at) block->setPosition(at->getPosition());
    });
}

ArrangeNumDestSlot* ArrangeNumNode::GetDestSlot(const engine::Point& point) const {
    ArrangeNumDestSlot* found = nullptr;
    dest_slot_dic_->forEachConst([&](const std::string&, engine::Ref* value) {
        auto* slot = engine::as<ArrangeNumDestSlot>(value);
        // The walk continues after a hit; testing found keeps the first cell.
        if (!found && slot && slot->IsIn(point)) found = slot;
    });
    return found;
}

void ArrangeNumNode::ReturnToSlot(ArrangeNumBlock* block) {
    // Goes through the manager because the model owns the placement: a sprite moved on its own
    // would be put back by the next Refresh.
    if (manager_) manager_->ReturnToSlot(block);
}

void ArrangeNumNode::RaiseBlock(ArrangeNumBlock* block, bool raised) {
    // Reordering applies to children of this node, so a block that is detached or elsewhere is
    // left alone.
    if (block && block->getParent() == this) reorderChild(block, raised ? kDraggedBlockZOrder : kBlockZOrder);
}

ArrangeNumBlock* ArrangeNumNode::BlockOf(int number) const {
    return engine::as<ArrangeNumBlock>(block_dic_->objectForKey(number));
}

ArrangeNumDestSlot* ArrangeNumNode::DestSlotOf(int cell) const {
    ArrangeNumModel* model = manager_ ? manager_->model() : nullptr;
    if (!model || cell < 0 || cell >= static_cast<int>(model->cells().size())) return nullptr;
    // The model counts cells by index and the dictionary by key, so the index is translated
    // through the model's cell.
    return engine::as<ArrangeNumDestSlot>(dest_slot_dic_->objectForKey(model->cells()[cell].key));
}
