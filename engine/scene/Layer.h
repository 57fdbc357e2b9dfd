#pragma once

#include "engine/base/Types.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// A window-sized node that can take touches and the back key. While the
// layer is on stage with touch enabled it is a targeted delegate of the
// director's touch dispatcher; with keypad enabled, a keypad delegate.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();  // autoreleased
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Registration settings. A registered layer takes a new priority at once
    // (keeping its place among equal priorities); the swallow flag applies at
    // the next registration.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers with the touch dispatcher; subclasses may choose another
    // priority or swallow flag.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;

protected:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void draw(Renderer* renderer) override;

protected:
    BlendFunc blendFunc_;
};

}  // namespace engine
