/*
 * Lays out one page of the character collection as a fixed grid and refills it as the table reuses
 * the cell. initByData creates the container and its slots once; ResetByIndex then maps a page
 * number to a stretch of the shared key array and fills or clears each slot. The slots are held
 * both by the array, for access by index, and by the container, for display.
 */
#include "views/popup/collection_popup/item_character/entity/collection_character_cell.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "utils/assert_util.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_sub_cell.h"
#include "views/popup/collection_popup/item_character/manager/collection_character_data_source.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/entity/collection_character_cell";

// Falls back to 1 so the divisions by it can't hit zero or flip a sign.
float ScaleFactor() {
    const float s = engine::Director::shared().getContentScaleFactor();
    return s > 0 ? s : 1;
}

}  // namespace

CollectionCharacterCell::CollectionCharacterCell(const char*) {}
CollectionCharacterCell::~CollectionCharacterCell() = default;

void CollectionCharacterCell::set_sub_cell_container(engine::Node* container) {
    container_ = container;
}

bool CollectionCharacterCell::initByData(engine::Array* keys, TableView* table) {
    engine::TableViewCell::init();
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Only the pointer is kept, so the key array must outlive the cell.
    set_data(keys);
    set_table_view(table);
    // Has to come before LoadSubCells, which returns early without this array.
    set_sub_cells(engine::Array::createWithCapacity(kSlots));
    const float s = ScaleFactor();
    const engine::Size win = engine::Director::shared().getWinSize();
    const float page_height = win.height - CollectionCharacterDataSource::kPageHeightMargin / s;
    set_sub_cell_container(engine::Node::create());
    container_->setContentSize(engine::Size(win.width - kSideMargin / s, page_height));
    const engine::Size grid = container_->getContentSize();
    // Centres the grid by its lower-left corner. With a scale of 1 and a window 640 wide, the grid
    // is 560 wide and starts at x 40; its height equals the page height, so y is 0.
    container_->setPosition(engine::Point(win.width / 2 - grid.width / 2, page_height / 2 - grid.height / 2));
    addChild(container_.get());
    if (!data_ || !sub_cells_) PM_FAILED_CHECK(kSourcePath);
    LoadSubCells();
    return true;
}

// Adds a full set of slots without removing earlier ones, so it is meant to run once per cell.
void CollectionCharacterCell::LoadSubCells() {
    if (!sub_cells_ || !container_) return;
    const engine::Size grid = container_->getContentSize();
    const float cw = grid.width / kColumns;
    const float ch = grid.height / kRows;
    for (unsigned int i = 0; i < kSlots; ++i) {
        // adopt takes over the reference from new; the array and the container then hold their own
        // when the local pointer goes.
        auto slot = engine::RefPtr<CollectionCharacterSubCell>::adopt(new CollectionCharacterSubCell);
        slot->initByParent(this);
        const unsigned int column = i % kColumns;
        const unsigned int row = i / kColumns;
        // Row 0 at the top.
        slot->setPosition(engine::Point((static_cast<float>(column) + 0.5f) * cw,
                                        (static_cast<float>(kRows - 1 - row) + 0.5f) * ch));
        sub_cells_->addObject(slot.get());
        container_->addChild(slot.get());
    }
}

CollectionCharacterSubCell* CollectionCharacterCell::SubCellAt(unsigned int index) const {
    return sub_cells_ ? engine::as<CollectionCharacterSubCell>(sub_cells_->objectAtIndex(index)) : nullptr;
}

// Page 2, slot 3 looks up key 2 * 16 + 3 = 35; with 34 keys that is past the end and the slot is
// cleared. Missing data counts as zero keys and clears the whole page.
void CollectionCharacterCell::ResetByIndex(unsigned int page) {
    const std::size_t keys = data_ ? data_->count() : 0;
    for (unsigned int i = 0; i < kSlots; ++i) {
        CollectionCharacterSubCell* slot = SubCellAt(i);
        if (!slot) continue;
        const std::size_t index = static_cast<std::size_t>(page) * kSlots + i;
        auto* key = index < keys ? engine::as<engine::String>(data_->objectAtIndex(index)) : nullptr;
        // A recycled page never keeps a character of the page it showed.
        if (key)
            slot->ResetByKey(key->getCString());
        else
            slot->Clear();
    }
}

void CollectionCharacterCell::SetUnSelectedAllSubCell() {
    for (unsigned int i = 0; i < kSlots; ++i)
        if (CollectionCharacterSubCell* slot = SubCellAt(i)) slot->set_selected(false);
}
