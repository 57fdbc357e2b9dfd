/*
 * Gives a scene its popup stack and back-key layer during init(), so a derived scene can use both
 * once the base init() has succeeded. The setters hold one reference on each of the two, which the
 * destructor gives back.
 */
#include "views/base/layer/base_scene.h"

#include "views/base/layer/base_scene_key_handler.h"
#include "views/base/popup/popup_controller.h"

BaseScene* BaseScene::create() {
    auto* scene = new BaseScene;
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

BaseScene::BaseScene() = default;

BaseScene::~BaseScene() {
    // Detached while the scene's reference still keeps the controller alive; the next line may
    // free it.
    if (popup_controller_) popup_controller_->DetachFromScene();
    set_popup_controller(nullptr);
    set_key_handler(nullptr);
}

bool BaseScene::init() {
    if (!engine::Scene::init()) return false;
    LoadPopupController();
    LoadKeyHandler();
    popup_controller_->AttachToScene(this, kPopupRootZOrder);
    return true;
}

void BaseScene::LoadPopupController() {
    auto* controller = new PopupController;
    controller->Init();
    set_popup_controller(controller);
    // The setter took its own reference, so the one from new is given back.
    controller->release();
}

void BaseScene::LoadKeyHandler() {
    auto* handler = new BaseSceneKeyHandler;
    handler->init();
    addChild(handler, kKeyHandlerZOrder);
    set_key_handler(handler);
    handler->release();
}

void BaseScene::SetKeyEnable(bool enabled, engine::Ref* target, engine::VoidHandler on_back) {
    if (!key_handler_) return;
    key_handler_->setKeypadEnabled(enabled);
    key_handler_->set_target(target);
    key_handler_->set_on_back(on_back);
}

void BaseScene::set_popup_controller(PopupController* controller) {
    if (controller == popup_controller_) return;
    // The new object is retained before the old one is released, in case the old one holds the
    // last other reference to it.
    if (controller) controller->retain();
    PopupController* old = popup_controller_;
    popup_controller_ = controller;
    if (old) old->release();
}

void BaseScene::set_key_handler(BaseSceneKeyHandler* handler) {
    if (handler == key_handler_) return;
    if (handler) handler->retain();
    BaseSceneKeyHandler* old = key_handler_;
    key_handler_ = handler;
    if (old) old->release();
}
