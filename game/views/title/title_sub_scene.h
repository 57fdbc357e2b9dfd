#pragma once

#include "views/base/layer/base_scene.h"
#include "views/base/popup/popup_delegate.h"

class IntroPopup;

// The main menu.
//
// Built so far: the scene base and the intro, prepared by Init(true) and
// opened (blocking, shown alone) the first time the menu enters the stage.
// Its background, buttons, touch handler, analytics session and the
// "fb_login_callback" observer come with the main menu's own screen work.
class TitleSubScene : public BaseScene, public PopupDelegate {
public:
    TitleSubScene();
    ~TitleSubScene() override;

    // The scene base (a failure is reported and building goes on); with
    // the intro wanted a new intro is prepared, otherwise the slot is
    // cleared. True.
    bool Init(bool with_intro);

    void onEnter() override;
    void PopupWillClosed(BasePopup* popup) override;

    IntroPopup* intro_popup() const { return intro_popup_; }
    // A plain store: not retained.
    void set_intro_popup(IntroPopup* popup) { intro_popup_ = popup; }

    void LoadIntroPopup();
    // Opens the prepared intro and drops the menu's own reference; the slot
    // stays set until the intro clears it.
    void OpenIntro();

private:
    IntroPopup* intro_popup_ = nullptr;
    // The menu's creation reference to the intro, until it is opened.
    bool owns_intro_ = false;
};
