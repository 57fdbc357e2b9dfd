#include "views/popup/collection_popup/popup_collection_layer.h"

PopupCollectionLayer::PopupCollectionLayer() = default;
PopupCollectionLayer::~PopupCollectionLayer() = default;

bool PopupCollectionLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    // The hub's buttons and their tutorial gate are still to come.
    set_controlled_by_back(true);
    return true;
}
