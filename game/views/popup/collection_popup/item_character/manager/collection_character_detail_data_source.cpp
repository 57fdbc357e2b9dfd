/*
 * Feeds a table with one window-sized page for each number in a character's portrait list.
 * ReLoadData sets the character and the list, then has the table ask again; each cell is filled
 * from the stored character and the number at its index.
 */
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source.h"

#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "model/user/user_character.h"
#include "utils/assert_util.h"
#include "utils/table_view.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_cell.h"

namespace {

const char* const kSourcePath =
    "views/popup/collection_popup/item_character/manager/collection_character_detail_data_source";

}  // namespace

CollectionCharacterDetailDataSource::CollectionCharacterDetailDataSource() = default;
CollectionCharacterDetailDataSource::~CollectionCharacterDetailDataSource() = default;

void CollectionCharacterDetailDataSource::ReLoadData(UserCharacter* character) {
    // The character and its list are both set before reloadData, because the pages built from then
    // on read the two together.
    set_user_character(character);
    if (character) set_data(character->image_no_list());
    if (table_view_) table_view_->reloadData();
}

engine::Size CollectionCharacterDetailDataSource::cellSizeForTable(TableView*) {
    return engine::Director::shared().getWinSize();
}

unsigned int CollectionCharacterDetailDataSource::numberOfCellsInTableView(TableView*) {
    // A list never set is reported, while an empty one simply gives no pages.
    if (!data_) {
        PM_FAILED_CHECK(kSourcePath);
        return 0;
    }
    return static_cast<unsigned int>(data_->count());
}

engine::TableViewCell* CollectionCharacterDetailDataSource::tableCellAtIndex(TableView* table, unsigned int index) {
    if (!table_view_) PM_FAILED_CHECK(kSourcePath);
    TableView* source = table_view_ ? table_view_ : table;
    auto* cell = engine::as<CollectionCharacterDetailCell>(source ? source->dequeueCell() : nullptr);
    if (!cell) {
        cell = new CollectionCharacterDetailCell(CollectionCharacterDetailCell::kIdentifier);
        cell->init();
        cell->autorelease();
    }
    // An entry that is not an Integer, or a missing list, passes 0 as the portrait number.
    const auto* number = data_ ? engine::as<engine::Integer>(data_->objectAtIndex(index)) : nullptr;
    cell->ResetByUserCharacterByImageName(user_character_, number ? static_cast<unsigned int>(number->getValue()) : 0);
    return cell;
}
