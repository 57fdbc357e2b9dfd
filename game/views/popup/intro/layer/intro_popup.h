#pragma once

#include "views/base/popup/base_popup.h"

class PopupDelegate;
class TitleSubScene;

// The nine-shot intro over the first main menu after start-up. A touch
// leaves it: the main menu's intro slot is cleared, the music stops and the
// intro closes. The back key closes it too.
//
// Built so far: the popup, closable by the back key, that keeps its main
// menu, plays the intro music when it enters and leaves on a touch. Its
// letterbox frame, its two atlases and the nine shots with their captions
// come with the intro's own work; until then it shows nothing over the
// dimmed main menu.
class IntroPopup : public BasePopup {
public:
    // Ahead of everything below it, so the touch that leaves the intro
    // reaches nothing else.
    static constexpr int kTouchPriority = -254;

    IntroPopup();
    ~IntroPopup() override;

    // The popup base's set-up (a failure is reported and set-up goes on),
    // the main menu kept, closable by the back key. True.
    bool InitWithDelegate(PopupDelegate* delegate, TitleSubScene* sub_scene);

    TitleSubScene* sub_scene() const { return sub_scene_; }
    // Not retained: the main menu owns the scene this popup lives in.
    void set_sub_scene(TitleSubScene* sub_scene) { sub_scene_ = sub_scene; }

    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    TitleSubScene* sub_scene_ = nullptr;
};
