#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/Types.h"
#include "engine/image/Image.h"

namespace engine {

class Sprite;
class Texture2D;

// Draws the scene graph with OpenGL ES 2.0 (shaders and client vertex
// arrays only, so the same code runs on a phone). Quads are collected while
// the texture, the blend function and the clip stay the same and go out in
// one draw call. Needs a current GL context from init() on.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool init();
    // The GL context was lost and a new one is current (a phone's surface
    // came back): the renderer makes its own objects again, and every
    // texture forgets its old name and is uploaded again on its next draw.
    // Nothing of the old context is deleted; it went with the context.
    bool restoreContext();

    // Starts a frame drawn into the current framebuffer of `framePixels`,
    // showing `designSize` points stretched to it (exact fit).
    void beginFrame(const Size& framePixels, const Size& designSize, const Color4B& clear = Color4B(0, 0, 0, 255));
    void endFrame();

    // A sprite as laid out by its last visit.
    void drawSprite(const Sprite* sprite);
    // A filled rectangle (0,0)-(size) in the space given by `world`.
    void drawColorRect(const AffineTransform& world, const Size& size, const Color4B& color, const BlendFunc& blend);
    // Four corners (bottom left, bottom right, top left, top right) in world
    // points with their texture coordinates (0..1, v down from the top row).
    struct Vertex {
        float x, y;
        float u, v;
        Color4B color;
    };
    void drawQuad(Texture2D* texture, const Vertex (&corners)[4], const BlendFunc& blend);

    // Clips what follows to a rectangle in design points (combined with any
    // clip already in force) until the matching pop.
    void pushScissor(const Rect& designRect);
    void popScissor();

    // Offscreen drawing: what is drawn between begin and end goes into the
    // target texture (its size in points is the target's size).
    void beginRenderTarget(Texture2D* target, const Color4B& clear);
    void endRenderTarget();

    // Draw calls issued since beginFrame.
    unsigned int drawCallsThisFrame() const { return drawCalls_; }
    unsigned int drawCallsLastFrame() const { return lastFrameDrawCalls_; }

    // The current framebuffer, top row first.
    Image readPixels();

    // Uploads the texture's pixels when it has no GL texture yet.
    void ensureUploaded(Texture2D* texture);

private:
    struct Target {
        unsigned int framebuffer;
        Size pixels;
        Size points;
        int previousFramebuffer;  // restored when a render target ends
        int previousViewport[4];
    };
    void flush();
    void applyTarget(const Target& t);
    void applyScissor();
    void bindTexture(unsigned int name);

    struct GLState;
    std::unique_ptr<GLState> gl_;
    std::vector<Vertex> vertices_;
    unsigned int batchTexture_ = 0;
    BlendFunc batchBlend_;
    std::vector<Rect> scissors_;  // in design points
    std::vector<Target> targets_;
    unsigned int drawCalls_ = 0;
    unsigned int lastFrameDrawCalls_ = 0;
};

// Writes the current framebuffer to a PNG file.
bool saveScreenshot(Renderer& renderer, const std::string& path, std::string* error = nullptr);

}  // namespace engine
