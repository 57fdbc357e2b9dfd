#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Callback.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// Repeat count of a timer that never stops.
constexpr unsigned int kRepeatForever = UINT_MAX - 1;
// Tag of a node or action that has none.
constexpr int kInvalidTag = -1;

// A scene-graph node. Children are ordered by z-order; equal z keeps the
// order of addition (later ones are drawn on top and listed later). World
// space is the design resolution, origin bottom left.
class Node : public Ref {
public:
    Node();
    ~Node() override;

    // Autoreleased, init() already called.
    static Node* create();
    // The engine's init step; subclasses call the base first.
    virtual bool init();

    // ---- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Children in drawing order.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // With cleanup the child's subtree stops its actions and timers for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Moves the child to the end of its new z-order.
    virtual void reorderChild(Node* child, int zOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getZOrder() const { return zOrder_; }
    // An object the node keeps for its owner (retained).
    void setUserObject(Ref* obj);
    Ref* getUserObject() const { return userObject_.get(); }

    // ---- geometry
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor point times content size.
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return contentSize_; }
    // Scenes and layers place their bottom-left corner at the position.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setScale(float s);
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale (both are equal where the game reads this).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Opacity applies to this node only; it is not passed to children.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // The node's rectangle in its parent's space.
    Rect boundingBox() const;

    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // Relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ---- life on stage
    // Recursive. Enter resumes the node's actions and timers and lets
    // subclasses register input handlers; exit pauses and unregisters.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the subtree's actions and timers for good.
    virtual void cleanup();

    // ---- actions (paused while the node is off stage)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // ---- timers (paused while the node is off stage)
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate.
    virtual void update(float dt);
    void schedule(FloatHandler selector, float interval = 0, unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(FloatHandler selector, float delay);
    void unschedule(FloatHandler selector);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // ---- drawing
    // Walks the subtree in drawing order: children with negative z, this
    // node's draw, the other children. The renderer may be null (logic
    // only, as in tests without GL).
    virtual void visit(Renderer* renderer);
    virtual void draw(Renderer* renderer);
    // The world transform computed by the last visit.
    const AffineTransform& getVisitTransform() const { return visitTransform_; }

protected:
    // Used by subclasses that hold their children in their own ways.
    void setParent(Node* parent) { parent_ = parent; }
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void visitChild(std::size_t index, Renderer* renderer);

    std::vector<Node*> children_;  // retained, in drawing order
    Node* parent_ = nullptr;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned int orderOfArrival_ = 0;
    RefPtr<Ref> userObject_;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    float rotation_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool running_ = false;
    AffineTransform visitTransform_;
};

}  // namespace engine
