#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace engine {

class Touch;

// A targeted touch handler. A delegate claims a touch by answering true in
// began; only claimants get moved, ended and cancelled.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

// Dispatches single touches to targeted delegates by priority, lowest
// first. Among equal priorities the later registration is served first.
// A claiming delegate that swallows hides the touch from the delegates after
// it. Adding, removing and re-prioritising during a dispatch take effect
// after it. The delegate (which must also be a Ref) is retained while it is
// registered and during each of its callbacks, so a handler may close the
// popup that owns it. A claimant taken off and registered again while its
// touch is down (a node moved to another parent) keeps its claim.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Any int is a valid priority, INT_MIN included.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(TouchDelegate* delegate) const;
    std::size_t delegateCount() const;

    // Switches dispatching off (nothing reaches any delegate) and on.
    // Switching off cancels every touch in progress: each claimant gets
    // onTouchCancelled, and its claim is gone.
    void setDispatchEvents(bool on);
    bool isDispatchEvents() const;

    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled(Touch* touch);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
