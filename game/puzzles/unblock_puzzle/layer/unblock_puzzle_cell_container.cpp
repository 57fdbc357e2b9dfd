/*
 * Draws the pieces in one batch and cuts off what lies outside the parent's rectangle. The
 * rectangle is worked out anew on each visit, so it follows the parent when that moves or scales.
 */
#include "puzzles/unblock_puzzle/layer/unblock_puzzle_cell_container.h"

#include "engine/render/Renderer.h"
#include "engine/textures/TextureCache.h"

UnblockPuzzleCellContainer* UnblockPuzzleCellContainer::create(const char* texture_file) {
    engine::Texture2D* texture = texture_file ? engine::TextureCache::shared().addImage(texture_file) : nullptr;
    auto* container = new UnblockPuzzleCellContainer;
    if (!texture || !container->initWithTexture(texture, kCapacity)) {
        // Nothing else holds the new container yet, so this release gives up its only reference.
        container->release();
        return nullptr;
    }
    container->autorelease();
    return container;
}

bool UnblockPuzzleCellContainer::SetScissor(engine::Rect& box) const {
    const engine::Node* parent = getParent();
    if (!parent) return false;
    // For a background centred in a layer of its own size this is the
    // background's rectangle on screen.
    const engine::Size& size = parent->getContentSize();
    const engine::Point& anchor = parent->getAnchorPoint();
    // Relies on the parent's position also being its anchor point in its own space. Take a 600 by
    // 800 parent with a centred anchor, positioned at (300, 400) in a layer whose corner is at
    // (20, 100): the world point is (320, 500), and the box starts at (20, 100).
    const engine::Point world = parent->convertToWorldSpace(parent->getPosition());
    const float fx = parent->getScaleX();
    const float fy = parent->getScaleY();
    box = engine::Rect((world.x - anchor.x * size.width) * fx, (world.y - anchor.y * size.height) * fy,
                       size.width * fx, size.height * fy);
    return true;
}

void UnblockPuzzleCellContainer::visit(engine::Renderer* renderer) {
    engine::Rect box;
    // Decided once, so that the push and the pop stay paired.
    const bool clip = renderer && isVisible() && SetScissor(box);
    if (clip) renderer->pushScissor(box);
    engine::SpriteBatchNode::visit(renderer);
    if (clip) renderer->popScissor();
}
