#pragma once

#include "views/base/popup/base_popup.h"

class PopupDelegate;

// The credits over their own background, with a close button; opened by
// the settings over themselves.
class EndingCreditPopup : public BasePopup {
public:
    static constexpr const char* kBackgroundFile = "ending_credit_bg.png";
    static constexpr const char* kCloseFile = "common_button_close.png";
    // The close button's distance from the top right corner.
    static constexpr float kCloseMargin = 16;

    EndingCreditPopup();
    ~EndingCreditPopup() override;

    // The popup's set-up (a failure is reported and the popup is built
    // anyway), the background, the close button and the credits; closable
    // by the back key. True.
    bool InitWithDelegate(PopupDelegate* delegate);
    void LoadView();
    void LoadBg();
    void LoadCloseButton();
    void LoadScrollView();
    // Closes the credits (the button plays its own click).
    void OnClose(engine::Ref* sender);
};
