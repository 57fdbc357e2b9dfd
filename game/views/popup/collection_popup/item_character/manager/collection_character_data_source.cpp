/*
 * Turns the static character table into pages for a table view. init runs LoadData, which keeps
 * the keys of the characters that have pictures, and the page count follows from the number of
 * keys. A cell gets the whole key array once, when it is made, and each request then only tells it
 * which page to show.
 */
#include "views/popup/collection_popup/item_character/manager/collection_character_data_source.h"

#include <string>

#include "controller/data_controller.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "manager/model_manager/model_manager.h"
#include "model/static/character_static.h"
#include "utils/assert_util.h"
#include "utils/table_view.h"
#include "views/popup/collection_popup/item_character/entity/collection_character_cell.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/manager/collection_character_data_source";

}  // namespace

CollectionCharacterDataSource::CollectionCharacterDataSource() = default;
CollectionCharacterDataSource::~CollectionCharacterDataSource() = default;

void CollectionCharacterDataSource::set_table_view(TableView* table) {
    table_view_ = table;
}

bool CollectionCharacterDataSource::init() {
    LoadData();
    if (!data_ || data_->empty()) PM_FAILED_CHECK(kSourcePath);
    return true;
}

void CollectionCharacterDataSource::LoadData() {
    engine::Array* keys = engine::Array::create();
    ModelManager* model = DataController::SharedController()->model();
    // Without a model or a character table the key list stays empty, which gives no pages; init
    // reports that case.
    engine::Dictionary* characters = model ? model->GetStaticDataDicByParentKey("characters") : nullptr;
    if (characters) {
        // A character without collection pictures is never shown, met or not.
        characters->forEachConst([keys](const std::string& key, engine::Ref* value) {
            const auto* character = engine::as<CharacterStatic>(value);
            if (character && character->image_exists()) keys->addObject(engine::String::create(key));
        });
    }
    set_data(keys);
}

engine::Size CollectionCharacterDataSource::cellSizeForTable(TableView*) {
    const engine::Size win = engine::Director::shared().getWinSize();
    return engine::Size(win.width, win.height - kPageHeightMargin);
}

unsigned int CollectionCharacterDataSource::numberOfCellsInTableView(TableView*) {
    // Rounds up so that a part-filled last page counts: 16 keys give 31 / 16 = 1 page, 17 give 32
    // / 16 = 2, and none give 15 / 16 = 0.
    const unsigned int keys = data_ ? static_cast<unsigned int>(data_->count()) : 0;
    return (keys + kSlotsPerPage - 1) / kSlotsPerPage;
}

engine::TableViewCell* CollectionCharacterDataSource::tableCellAtIndex(TableView* table, unsigned int page) {
    // The table that was set comes first; the caller's table serves when none was set.
    TableView* source = table_view_ ? table_view_.get() : table;
    auto* cell = engine::as<CollectionCharacterCell>(source ? source->dequeueCell() : nullptr);
    if (!cell) {
        cell = new CollectionCharacterCell(CollectionCharacterCell::kIdentifier);
        // Only a new cell is handed data_. A reused one keeps what it got here, so a later
        // set_data does not reach it through this method.
        cell->initByData(data_.get(), source);
        cell->autorelease();
    }
    cell->ResetByIndex(page);
    return cell;
}
