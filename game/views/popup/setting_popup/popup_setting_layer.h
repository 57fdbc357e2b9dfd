#pragma once

#include "views/base/popup/base_popup.h"

class PopupDelegate;

// The settings popup: the music, effects and vibration switches and the
// way to the credits.
//
// Built so far: the popup itself, closable by the back key, so the main
// menu and the in-place menu can open it. Its panel, close button, the
// three switches set from the sound service and the credits button come
// with the settings popup's own work.
class PopupSettingLayer : public BasePopup {
public:
    PopupSettingLayer();
    ~PopupSettingLayer() override;

    // False when the popup base's set-up fails; otherwise closable by the
    // back key and true.
    virtual bool InitWithDelegate(PopupDelegate* delegate);
};
