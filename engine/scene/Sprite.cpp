/*
 * Builds sprites, and batch nodes that group sprites of one texture. Each static creator allocates
 * an object, runs one init on it and returns it autoreleased, or null on failure. The sprite inits
 * all end in the initWithTexture overload that takes a rectangle, which resets what is shown.
 * Setting the rectangle or a flip then recomputes the offset of the shown part from the trim, the
 * flips and the sizes. A child added below a batch node, directly or through a chain of sprites,
 * is first checked by the batch and then counted into its capacity.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The capacity a batch node takes when asked for none.
constexpr unsigned int kDefaultBatchCapacity = 29;

// Owns obj until init succeeds: a failure deletes it, a success leaves it to the autorelease pool,
// so a caller that wants to keep it must retain it or add it to a parent.
template <class T, class Init>
T* made(T* obj, Init init) {
    if (!init(obj)) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// Counts the whole subtree but not the node itself: two children, one of them with three of its
// own, give 5.
unsigned int countSprites(const Node* node) {
    unsigned int n = 0;
    for (const Node* child : node->getChildren()) n += 1 + countSprites(child);
    return n;
}

}  // namespace

// ---- creation

Sprite* Sprite::create() {
    return made(new Sprite, [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return made(new Sprite, [&](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    Texture2D* texture = TextureCache::shared().addImage(imageFile);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return made(new Sprite, [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return made(new Sprite, [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return made(new Sprite, [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return made(new Sprite, [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

// An empty sprite: no texture, no rectangle; a container or a texture set
// later.
bool Sprite::init() {
    // The overload with a rectangle takes a null texture; the one without refuses it, having no
    // size to read.
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::shared().addImage(imageFile);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Point(), texture->contentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    blendFunc_ = BlendFunc();
    flipX_ = flipY_ = false;
    // Cleared before setTextureRect, which reads it; a sprite initialised a second time would
    // otherwise keep its old trim.
    unflippedOffsetPositionFromCenter_ = Point();
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->texture(), frame->rect(), frame->isRotated())) return false;
    // The init above sized the sprite to the trimmed rectangle; this puts in the frame's original
    // size and trim offset.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---- what is shown

void Sprite::setTexture(Texture2D* texture) {
    // The rectangle and content size stay as they were, so a texture of another size needs
    // setTextureRect too.
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) {
    // A plain rectangle of a texture has no trim.
    unflippedOffsetPositionFromCenter_ = Point();
    setTextureRect(rect, false, rect.size);
}

// Leaves the trim offset alone, so a caller with a new one must store it first, as setDisplayFrame
// does.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // Trimming never changes a sprite's size: layouts see the untrimmed
    // picture.
    setContentSize(untrimmedSize);
    // Comes last because it reads both the rectangle and the content size.
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition() {
    Point fromCenter = unflippedOffsetPositionFromCenter_;
    if (flipX_) fromCenter.x = -fromCenter.x;
    if (flipY_) fromCenter.y = -fromCenter.y;
    // The trim is measured between centres, the result from the bottom-left corner. A 100x80
    // picture trimmed to 60x40 with trim (5, -10) gives (5 + 20, -10 + 20) = (25, 10); with flipX_
    // it is (15, 10).
    offsetPosition_ = Point(fromCenter.x + (contentSize_.width - rect_.size.width) / 2,
                            fromCenter.y + (contentSize_.height - rect_.size.height) / 2);
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    unflippedOffsetPositionFromCenter_ = frame->offset();
    if (frame->texture() != texture_.get()) setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
}

// Compares values rather than identity, so another frame object with the same values matches.
// Flips and the original size play no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->texture() == texture_.get() && frame->rect() == rect_ &&
           frame->isRotated() == rectRotated_ && frame->offset() == unflippedOffsetPositionFromCenter_;
}

SpriteFrame* Sprite::displayFrame() const {
    // Passes the unflipped trim, so showing the frame on a flipped sprite mirrors it once, not
    // twice.
    return SpriteFrame::create(texture_.get(), rect_, rectRotated_, unflippedOffsetPositionFromCenter_,
                               contentSize_);
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    // The stored trim itself is never negated, so flipping twice restores the exact offset.
    flipX_ = flip;
    updateOffsetPosition();
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    updateOffsetPosition();
}

// Found by walking up rather than stored, so a sprite moved to another
// parent never keeps a stale batch node.
SpriteBatchNode* Sprite::getBatchNode() const {
    for (Node* p = parent_; p; p = p->getParent()) {
        // Tested before the sprite check, since a batch node is not a Sprite and would end the
        // walk.
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(p)) return batch;
        if (!dynamic_cast<Sprite*>(p)) return nullptr;
    }
    return nullptr;
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    SpriteBatchNode* batch = getBatchNode();
    if (batch && !batch->accepts(child)) return;
    Node::addChild(child, zOrder, tag);
    // Without a batch nothing has ruled out a null child, hence the order of these tests.
    if (batch && child && child->getParent() == this) batch->growForDescendants();
}

void Sprite::draw(Renderer* renderer) {
    if (renderer) renderer->drawSprite(this);
}

// ---- SpriteBatchNode

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, unsigned int capacity) {
    Texture2D* texture = TextureCache::shared().addImage(imageFile);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!texture) return nullptr;
    return made(new SpriteBatchNode,
                [&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!Node::init()) return false;
    texture_ = texture;
    capacity_ = capacity > 0 ? capacity : kDefaultBatchCapacity;
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    texture_ = texture;
}

bool SpriteBatchNode::accepts(const Node* child) const {
    // Null is refused silently; the other refusals are logged.
    if (!child) return false;
    const auto* sprite = dynamic_cast<const Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return false;
    }
    // One draw call per batch node: every sprite must show its texture. A
    // sprite without a texture yet only groups its children.
    if (sprite->getTexture() && sprite->getTexture() != texture_.get()) {
        log("SpriteBatchNode: the sprite's texture is not the batch node's");
        return false;
    }
    return true;
}

void SpriteBatchNode::growForDescendants() {
    // Recounted from the batch node down, so a child that arrives with its own subtree is counted
    // in full. Removing sprites never lowers the capacity.
    unsigned int needed = countSprites(this);
    if (needed <= capacity_) return;
    // Grow by a third at least so that adding one by one stays cheap.
    capacity_ = std::max(needed, (capacity_ + 1) * 4 / 3);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // Also stops null, so child can be dereferenced below.
    if (!accepts(child)) return;
    Node::addChild(child, zOrder, tag);
    if (child->getParent() == this) growForDescendants();
}

// The batch's sprites draw themselves in visit order; the renderer joins
// consecutive quads of one texture and blend function into one draw call.
void SpriteBatchNode::draw(Renderer*) {}

}  // namespace engine
