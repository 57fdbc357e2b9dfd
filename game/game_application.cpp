#include "game_application.h"

#include "controller/data_controller.h"
#include "engine/audio/AudioBackend.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"
#include "utils/analytics/analytics_bridge.h"
#include "utils/pm_audio_engine.h"
#include "utils/velto_notificator.h"
#include "views/title/splash_scene.h"

namespace {

constexpr double kAnimationInterval = 1.0 / 60;

}  // namespace

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    const engine::Size frame = director.getFrameSize();
    // Exact fit: the whole design area is stretched onto the frame.
    const float design_height = frame.height * kDesignWidth / frame.width;
    director.setDesignResolutionSize(kDesignWidth, design_height, engine::ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(kAnimationInterval);
    // Drawn above every scene and kept across scene changes.
    director.setNotificationNode(VeltoNotificator::SharedNotificator());
    director.runWithScene(SplashScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // At once, on the engine's audio: a fade would never finish.
    if (engine::AudioBackend* audio = PMAudioEngine::SharedObject()->audio_engine())
        audio->pauseBackgroundMusic();
    DataController::SharedController()->Save();
    engine::Director& director = engine::Director::shared();
    director.stopAnimation();
    director.pause();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::shared();
    director.resume();
    PMAudioEngine::SharedObject()->ResumeBackgroundMusic();
    // Drawing restarts with a fresh frame clock, whatever its state was.
    director.stopAnimation();
    director.resume();
    director.startAnimation();
    engine::log("Start Flurry Session");
    AnalyticsBridge::Current().StartSession(AnalyticsBridge::ApiKey());
}
