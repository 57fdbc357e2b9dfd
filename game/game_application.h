#pragma once

#include "engine/platform/Application.h"

// The application the engine drives: the display set-up and the first
// scene at launch, saving and pausing in the background, resuming in the
// foreground. The game data is loaded later, on the way to the title.
class GameApplication : public engine::ApplicationDelegate {
public:
    // The design area is this wide; its height follows the screen's shape.
    static constexpr float kDesignWidth = 640;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
