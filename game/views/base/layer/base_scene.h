#pragma once

#include "engine/base/Callback.h"
#include "engine/scene/Scene.h"

class BaseSceneKeyHandler;
class PopupController;

// The base of every game scene but the splash: its own popup stack, whose
// root layer lies above everything else in the scene, and a back-key layer
// that a scene may switch on for a scene-wide back action or the quit
// confirmation.
class BaseScene : public engine::Scene {
public:
    // The popup stack's root layer: above all the scene's own content.
    static constexpr int kPopupRootZOrder = 32767;
    static constexpr int kKeyHandlerZOrder = 0;

    // Autoreleased, initialised; null when its initialisation fails.
    static BaseScene* create();

    BaseScene();
    ~BaseScene() override;

    // Run right after construction, before the scene builds its content:
    // the engine's scene set-up, the popup stack and the key handler.
    bool init() override;

    // The key handler's keypad on or off, with the scene's own back action
    // (none: the back key asks whether to quit).
    void SetKeyEnable(bool enabled, engine::Ref* target, engine::VoidHandler on_back);

    PopupController* popup_controller() const { return popup_controller_; }
    // Retains the new one and releases the old one.
    void set_popup_controller(PopupController* controller);
    BaseSceneKeyHandler* key_handler() const { return key_handler_; }
    void set_key_handler(BaseSceneKeyHandler* handler);

protected:
    void LoadPopupController();
    void LoadKeyHandler();

private:
    PopupController* popup_controller_ = nullptr;
    BaseSceneKeyHandler* key_handler_ = nullptr;
};
