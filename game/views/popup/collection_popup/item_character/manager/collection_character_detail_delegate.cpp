/*
 * Leaves all four table callbacks empty, so a tap, scroll or zoom reported to this delegate
 * changes nothing.
 */
#include "views/popup/collection_popup/item_character/manager/collection_character_detail_delegate.h"

CollectionCharacterDetailDelegate::CollectionCharacterDetailDelegate() = default;
CollectionCharacterDetailDelegate::~CollectionCharacterDetailDelegate() = default;

void CollectionCharacterDetailDelegate::tableCellTouched(TableView*, engine::TableViewCell*) {}
void CollectionCharacterDetailDelegate::tableViewDidScroll(TableView*) {}
void CollectionCharacterDetailDelegate::scrollViewDidScroll(ScrollView*) {}
void CollectionCharacterDetailDelegate::scrollViewDidZoom(ScrollView*) {}
