#pragma once

#include "views/base/popup/base_popup.h"

class PopupDelegate;

// The graded achievement board, opened by a tap on the achievement banner
// and from the collection hub.
//
// Built so far: the popup itself (closable by the back key), so the banner
// can open it on the running scene's stack. The board's sprite frames, its
// tiles with each category's grade, storing the grades in the player
// record and saving, and the notifications it observes while on stage come
// with the achievement board's own screen work.
class AchievementPopupLayer : public BasePopup {
public:
    AchievementPopupLayer();
    ~AchievementPopupLayer() override;

    // The popup's set-up (a failure is reported and set-up goes on); the
    // delegate is not kept. True.
    bool InitWithDelegate(PopupDelegate* delegate);
};
