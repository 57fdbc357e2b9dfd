#pragma once

#include <memory>
#include <string>

namespace engine {

// An OpenGL ES 2 context with an offscreen surface, through EGL on Mesa's
// surfaceless platform: software rendering, no display needed.
class HeadlessGLContext {
public:
    HeadlessGLContext();
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    // Creates the context and a surface of width x height pixels and makes
    // them current. False (with the reason) when EGL cannot give one.
    bool create(int width, int height, std::string* error = nullptr);
    // Destroys the context and its surface, with every GL object in them
    // (as a phone loses its context); create() may follow.
    void destroy();
    bool isCurrent() const;
    // Waits for the frame's drawing to finish. An offscreen surface is never
    // swapped, so nothing else tells the driver a frame is over: a software
    // driver then queues every frame's work and memory grows without bound.
    void finishFrame();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
