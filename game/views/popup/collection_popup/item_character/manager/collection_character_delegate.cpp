/*
 * Passes the table's current index to the page dots whenever the table reports a scroll; the other
 * callbacks do nothing.
 */
#include "views/popup/collection_popup/item_character/manager/collection_character_delegate.h"

#include "utils/table_view.h"
#include "utils/velto_page_view_controller.h"

CollectionCharacterDelegate::CollectionCharacterDelegate() = default;
CollectionCharacterDelegate::~CollectionCharacterDelegate() = default;

void CollectionCharacterDelegate::tableCellTouched(TableView*, engine::TableViewCell*) {}

void CollectionCharacterDelegate::tableViewDidScroll(TableView* table) {
    // Until set_page_view is called there are no dots to move, and the scroll is ignored.
    if (page_view_ && table) page_view_->SelectIndex(table->GetCurrentIndex());
}

void CollectionCharacterDelegate::scrollViewDidScroll(ScrollView*) {}

void CollectionCharacterDelegate::scrollViewDidZoom(ScrollView*) {}
