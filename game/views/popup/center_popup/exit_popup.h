#pragma once

#include "views/popup/center_popup/center_pop_a_type.h"

// The quit confirmation of the title scenes: "是" ends the application,
// "否", the close button and the back key only close it.
class ExitPopup : public CenterPopAType {
public:
    // The "quit_game" text, closable by the back key. True.
    bool Init();

    void OnYes(engine::Ref* sender);
    void OnNo(engine::Ref* sender);
    // Ends the director: the application quits.
    void ExitGame();
};
