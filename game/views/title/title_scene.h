#pragma once

#include "engine/input/TouchDispatcher.h"
#include "views/base/layer/base_scene.h"

namespace engine {
class Sprite;
}

class TitleSubScene;

// The title picture with its blinking tap-to-start prompt. It prepares the
// main menu (with the intro) while it is built; a tap that no open popup
// claims replaces it with that main menu. The back key asks whether to
// quit.
class TitleScene : public BaseScene, public engine::TouchDelegate {
public:
    static const char* const IMAGE_NAME_BG;   // "title_bg.png"
    static const char* const IMAGE_NAME_TAP;  // "title_taptostart.png"
    // Ahead of the menus, so a tap anywhere starts the game.
    static constexpr int kTouchPriority = -254;
    // The prompt's blink: out, then in, each this long.
    static constexpr float kBlinkSeconds = 1.0f;
    // The prompt stands this far up the window (a fraction of its height).
    static constexpr float kTapPromptHeightRatio = 1.0f / 14;

    TitleScene();
    ~TitleScene() override;

    // The scene base, the view, the prepared main menu and the back key.
    bool Init();
    void MakeView();
    // A new main menu with the intro prepared, kept until this scene goes.
    void LoadSubScene();
    // The prompt's endless blink.
    void FadeAnimationAction();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

    engine::Sprite* background() const { return background_; }
    engine::Sprite* tap_sprite() const { return tap_sprite_; }
    TitleSubScene* sub_scene() const { return sub_scene_; }

private:
    engine::Sprite* background_ = nullptr;  // owned
    engine::Sprite* tap_sprite_ = nullptr;  // owned
    TitleSubScene* sub_scene_ = nullptr;    // owned
};
