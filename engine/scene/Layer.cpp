/*
 * Gives a node the size of the window and ties its touch and keypad registration to being on
 * stage. The setters record what is wanted and act on the dispatchers only while the layer is
 * running; onEnter and onExit apply the recorded flags. LayerColor adds a fill, drawn through the
 * renderer from the node's colour and opacity.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"

#include "engine/director/Director.h"

namespace engine {

namespace {
// Both helpers dereference the director's pointer, so the dispatchers must exist whenever a
// running layer changes its input or a layer with input enabled enters or leaves.
TouchDispatcher& touchDispatcher() {
    return *Director::shared().getTouchDispatcher();
}
KeypadDispatcher& keypadDispatcher() {
    return *Director::shared().getKeypadDispatcher();
}
}  // namespace

Layer* Layer::create() {
    auto* l = new Layer;
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Like a scene: window-sized, placed by its bottom-left corner.
    ignoreAnchorPointForPosition(true);
    // The middle anchor is the pivot: a layer of 480 by 320 at (0, 0) turns and scales about (240,
    // 160).
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::shared().getWinSize());
    return true;
}

// An unchanged value returns early, which keeps a running layer from being registered twice. Off
// stage only the flag changes, and onEnter acts on it later.
void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!running_) return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        touchDispatcher().removeDelegate(this);
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    // A registered layer moves at once; the swallow flag waits for the next
    // registration.
    if (running_ && touchEnabled_ && touchDispatcher().isRegistered(this))
        touchDispatcher().setPriority(priority, this);
}

void Layer::registerWithTouchDispatcher() {
    touchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!running_) return;
    if (enabled)
        keypadDispatcher().addDelegate(this);
    else
        keypadDispatcher().removeDelegate(this);
}

// Input handlers exist only while the layer is on stage, so a layer off
// stage neither takes touches nor keeps itself alive through the dispatchers.
void Layer::onEnter() {
    // Registration comes before Node::onEnter, which sets running_ and enters the children. A
    // child's enter step that switches this layer's touch off therefore finds it registered and
    // can remove it.
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) keypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The flags stay set, so a layer that enters again is registered again without further calls.
    if (touchEnabled_) touchDispatcher().removeDelegate(this);
    if (keypadEnabled_) keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

// By default a touch is declined; a subclass that wants touches overrides this.
bool Layer::onTouchBegan(Touch*) {
    return false;
}

// ---- LayerColor

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor;
    if (!l->initWithColor(color)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor;
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::shared().getWinSize();
    return initWithColor(color, win.width, win.height);
}

// The size is set after Layer::init, which would otherwise replace it with the window's. Color3B
// has no alpha, so that part is kept as the opacity.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

// The colour is put together on each draw, so later changes to colour or opacity show without
// further work. The transform is the one stored by visit.
void LayerColor::draw(Renderer* renderer) {
    if (!renderer) return;
    const Color3B& c = getColor();
    renderer->drawColorRect(getVisitTransform(), getContentSize(), Color4B(c.r, c.g, c.b, getOpacity()), blendFunc_);
}

}  // namespace engine
