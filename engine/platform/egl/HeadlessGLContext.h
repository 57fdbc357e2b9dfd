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
    bool isCurrent() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
