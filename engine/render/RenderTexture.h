#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class Node;

// An offscreen texture that nodes are drawn into, usable as any sprite's
// texture. Drawing needs the director's renderer (a GL context); without
// one the texture keeps its size and stays blank.
class RenderTexture : public Ref {
public:
    // Size in points; pixels follow the director's content scale factor.
    static RenderTexture* create(float widthPoints, float heightPoints);
    bool init(float widthPoints, float heightPoints);

    Texture2D* getTexture() const { return texture_.get(); }
    // Draws the node (and its subtree) as it would appear at its own
    // position, into the texture after clearing it.
    void render(Node* node, const Color4B& clear = Color4B(0, 0, 0, 0));

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace engine
