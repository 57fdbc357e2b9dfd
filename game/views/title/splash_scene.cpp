/*
 * Stretches one picture over the window, then replaces itself with the title scene through a
 * one-shot timer. The timer starts only when the entering transition has finished, so the
 * transition's own time is not part of the delay. The title is fully built before the director
 * receives it.
 */
#include "views/title/splash_scene.h"

#include "controller/data_controller.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "views/title/title_scene.h"

const char* const SplashScene::kImageName = "Default2x.png";

engine::Scene* SplashScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashScene* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScene* SplashScene::create() {
    auto* layer = new SplashScene;
    if (!layer->init()) {
        // Drops the creation reference, so a layer that failed to initialise is not leaked.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SplashScene::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size win = engine::Director::shared().getWinSize();
    if (engine::Sprite* splash = engine::Sprite::create(kImageName)) {
        const engine::Size picture = splash->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // Each axis has its own scale, so the picture fills the window without keeping its
            // proportions: 640 by 960 in a window of 640 by 1136 gives 1 and about 1.18. The size
            // check above prevents a division by zero.
            splash->setScaleX(win.width / picture.width);
            splash->setScaleY(win.height / picture.height);
        }
        splash->setAnchorPoint(engine::Point(0.5f, 0.5f));
        splash->setPosition(engine::Point(win.width / 2, win.height / 2));
        addChild(splash);
    }
    return true;
}

void SplashScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleOnce(engine::floatHandler(&SplashScene::replaceToLoaderScene), kLoaderDelaySeconds);
}

void SplashScene::onExit() {
    engine::Layer::onExit();
}

void SplashScene::replaceToLoaderScene(float) {
    // Building the title builds its main menu, whose first text loads the
    // game data; the call below finds it loaded (or loads it, should no
    // text have been looked up).
    auto* title = new TitleScene;
    title->Init();
    DataController::SharedController();
    engine::Director::shared().replaceScene(title);
    // Balances the new above, and comes after replaceScene so the title is still referenced while
    // it is handed over.
    title->release();
}
