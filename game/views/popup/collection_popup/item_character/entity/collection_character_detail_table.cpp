/*
 * Sets up a horizontally scrolling table on the caller's data source and delegate, and turns each
 * scroll callback into a restart of the arrow fades on the layer it points back to.
 */
#include "views/popup/collection_popup/item_character/entity/collection_character_detail_table.h"

#include "utils/assert_util.h"
#include "views/popup/collection_popup/item_character/layer/collection_character_detail_layer.h"

namespace {

const char* const kSourcePath =
    "views/popup/collection_popup/item_character/entity/collection_character_detail_table";

}  // namespace

CollectionCharacterDetailTable::CollectionCharacterDetailTable() = default;
CollectionCharacterDetailTable::~CollectionCharacterDetailTable() = default;

bool CollectionCharacterDetailTable::Init(CollectionCharacterDetailLayer* layer, const engine::Size& size,
                                          TableViewDataSource* source, TableViewDelegate* delegate) {
    if (!initWithViewSize(size, nullptr)) PM_FAILED_CHECK(kSourcePath);
    set_parent(layer);
    setDataSource(source);
    setDelegate(delegate);
    setDirection(kScrollViewDirectionHorizontal);
    setTouchEnabled(true);
    return true;
}

void CollectionCharacterDetailTable::scrollViewDidScroll(ScrollView* view) {
    TableView::scrollViewDidScroll(view);
    // The layer clears this pointer in its destructor, and the table may live on past it, so null
    // means nobody is left to tell.
    if (layer_) layer_->RunAction();
}
