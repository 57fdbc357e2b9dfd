#include "views/popup/setting_popup/popup_setting_layer.h"

PopupSettingLayer::PopupSettingLayer() = default;
PopupSettingLayer::~PopupSettingLayer() = default;

bool PopupSettingLayer::InitWithDelegate(PopupDelegate* delegate) {
    if (!BasePopup::InitWithDelegate(delegate)) return false;
    // The panel, its switches and the credits button are still to come.
    set_controlled_by_back(true);
    return true;
}
