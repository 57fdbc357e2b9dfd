#pragma once

#include "views/base/popup/base_popup.h"

class PopupDelegate;

// The collection hub: the ways into the puzzle collection, the character
// collection and the achievement board.
//
// Built so far: the popup itself, closable by the back key, so the main
// menu and the place screen can open it. Its title, container, close
// button and the three buttons behind the tutorial gate, and pointing the
// tutorial overlay at its input when it enters, come with the collection
// hub's own work.
class PopupCollectionLayer : public BasePopup {
public:
    PopupCollectionLayer();
    ~PopupCollectionLayer() override;

    // False when the popup base's set-up fails; otherwise closable by the
    // back key and true.
    virtual bool InitWithDelegate(PopupDelegate* delegate);
};
