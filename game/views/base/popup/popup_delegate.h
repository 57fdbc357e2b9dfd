#pragma once

class BasePopup;

// Told by a popup just before it closes.
class PopupDelegate {
public:
    virtual ~PopupDelegate() = default;
    virtual void PopupWillClosed(BasePopup* popup) = 0;
};
