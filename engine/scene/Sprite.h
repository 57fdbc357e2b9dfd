#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

class SpriteBatchNode;

// A textured rectangle. Its content size is the rectangle's (untrimmed)
// size in points. Opacity and colour tint apply to this sprite only.
class Sprite : public Node {
public:
    // Each is autoreleased, or null when the image or frame is missing.
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& imageFile);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The rectangle of the texture shown, in points; the content size
    // follows it.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the shown rectangle sits inside the untrimmed content.
    const Point& getOffsetPosition() const { return offsetPosition_; }

    // Shows the frame: texture, rectangle, rotation and trim.
    void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new autoreleased frame of what is shown.
    SpriteFrame* displayFrame() const;

    // Flipping mirrors the trim offset too.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // The batch node the sprite is drawn through, if any: the batch node
    // above an unbroken chain of sprite parents.
    SpriteBatchNode* getBatchNode() const;

    // Inside a batch node only sprites of its texture are taken.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    void draw(Renderer* renderer) override;

protected:
    void updateOffsetPosition();

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Point offsetPosition_;
    Point unflippedOffsetPositionFromCenter_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blendFunc_;
};

// Draws sprites of one texture together. Children must be sprites of that
// texture (nested sprite children allowed, negative z allowed); capacity
// grows as needed; a sprite can move between a batch node and other parents.
class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& imageFile, unsigned int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = 29);
    bool initWithTexture(Texture2D* texture, unsigned int capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    unsigned int getCapacity() const { return capacity_; }
    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

    void draw(Renderer* renderer) override;

protected:
    friend class Sprite;
    // Whether the sprite may be drawn through this batch node (logs why not).
    bool accepts(const Node* child) const;
    // Grows the capacity to hold every sprite below the node.
    void growForDescendants();

    RefPtr<Texture2D> texture_;
    unsigned int capacity_ = 0;
    BlendFunc blendFunc_;
};

}  // namespace engine
