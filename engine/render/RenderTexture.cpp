/*
 * Makes a texture whose pixel size comes from a size in points, and has the director's renderer
 * draw a node's subtree into it between beginRenderTarget and endRenderTarget.
 */
#include "engine/render/RenderTexture.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

RenderTexture* RenderTexture::create(float widthPoints, float heightPoints) {
    auto* rt = new RenderTexture;
    if (!rt->init(widthPoints, heightPoints)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::init(float widthPoints, float heightPoints) {
    if (widthPoints <= 0 || heightPoints <= 0) return false;
    float scale = Director::shared().getContentScaleFactor();
    // Rounds up so that a partly covered pixel still gets storage: 33.5 points at scale 1.5 is
    // 50.25, which gives 51 pixels.
    int w = static_cast<int>(std::ceil(widthPoints * scale));
    int h = static_cast<int>(std::ceil(heightPoints * scale));
    texture_ = RefPtr<Texture2D>::adopt(new Texture2D(w, h, scale));
    return true;
}

void RenderTexture::render(Node* node, const Color4B& clear) {
    Renderer* renderer = Director::shared().getRenderer();
    if (!renderer || !node) return;
    renderer->beginRenderTarget(texture_.get(), clear);
    node->visit(renderer);
    renderer->endRenderTarget();
}

}  // namespace engine
