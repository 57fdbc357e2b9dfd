#pragma once

#include <memory>

#include "app/common/HostOptions.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"

// What both hosts share: folders, the director's frame, the renderer and
// the application's steps. The window (or offscreen surface), its GL
// context and the clock are the host's own.
class Host {
public:
    Host(const HostOptions& options, engine::ApplicationDelegate& app);
    ~Host();

    // With the GL context current: checks and sets the folders (content
    // readable, writable folder a folder that can be written, each
    // screenshot's folder writable), sets the frame size, starts the
    // renderer and launches the application. False with a message for the
    // user when any of it fails.
    bool start(std::string& error);
    // One frame at `now` seconds of the host's clock.
    void frame(double now);
    // A new GL context is current in place of a lost one: everything drawn
    // comes back in it.
    bool restoreContext();
    void enterBackground();
    void enterForeground();
    bool ended() const;
    engine::Renderer& renderer() { return renderer_; }

private:
    HostOptions options_;
    engine::ApplicationDelegate& app_;
    engine::Renderer renderer_;
    bool inBackground_ = false;
};

// The content folder to use when none is given.
std::string DefaultContentDir();
