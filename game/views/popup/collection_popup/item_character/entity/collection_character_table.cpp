/*
 * Sets up a horizontal table that moves page by page, from a view size, data source and delegate
 * chosen by the caller.
 */
#include "views/popup/collection_popup/item_character/entity/collection_character_table.h"

#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "views/popup/collection_popup/item_character/entity/collection_character_table";

}  // namespace

CollectionCharacterTable::CollectionCharacterTable() = default;
CollectionCharacterTable::~CollectionCharacterTable() = default;

bool CollectionCharacterTable::Init(const engine::Size& size, TableViewDataSource* source,
                                    TableViewDelegate* delegate) {
    if (!initWithViewSize(size, nullptr)) PM_FAILED_CHECK(kSourcePath);
    setDataSource(source);
    setDelegate(delegate);
    setDirection(kScrollViewDirectionHorizontal);
    // Paging is the difference from the table of portrait pages, which leaves it unset and scrolls
    // freely.
    setPaging(true);
    return true;
}
