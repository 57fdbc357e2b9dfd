#pragma once

namespace engine {

// What a host calls on the application: it owns the director, the GL view
// and the frame loop, and tells the application when these steps happen.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // The GL view exists and the director is ready: build the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
