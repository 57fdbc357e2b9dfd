#pragma once

#include "engine/platform/Application.h"

// A scene of the engine on its own: the splash picture, a Korean label, an
// animated atlas sprite and a menu item that reacts to a tap. The hosts run
// it until the game's own scenes take its place.
class DemoApplication : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
