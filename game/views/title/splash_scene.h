#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The first screen: the splash picture while the engine starts. 1.5 s
// after it has entered it moves on to the title, whose building loads the
// game data.
class SplashScene : public engine::Layer {
public:
    static constexpr float kLoaderDelaySeconds = 1.5f;
    static const char* const kImageName;  // "Default2x.png"

    // A scene holding one splash layer.
    static engine::Scene* scene();
    // Autoreleased; null when its init fails.
    static SplashScene* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The scheduled move on to the title.
    void replaceToLoaderScene(float dt);
};
