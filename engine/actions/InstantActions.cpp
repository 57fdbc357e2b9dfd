/*
 * Implements actions whose whole effect happens in one update call: three set or flip the node's
 * visibility, the others call a stored member function on an object. The call-back object is
 * referred to weakly from creation, held strongly between startWithTarget and stop, and looked up
 * again at the moment of the call. CallFunc::update does that lookup and hands over to the virtual
 * execute, where the variants add the node or a stored object as the argument.
 */
#include "engine/actions/InstantActions.h"

#include "engine/actions/ActionCreate.h"

namespace engine {

Show* Show::create() {
    return autoreleaseIfInit(new Show, true);
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Action* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleaseIfInit(new Hide, true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Action* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return autoreleaseIfInit(new ToggleVisibility, true);
}

void ToggleVisibility::update(float) {
    // Flips whatever state is found now, so a second toggle undoes the first; that is why the
    // reverse is another toggle.
    if (target_) target_->setVisible(!target_->isVisible());
}

Action* ToggleVisibility::reverse() const {
    return create();
}

// ---- call-backs

CallFunc* CallFunc::create(Ref* target, VoidHandler selector) {
    auto* c = new CallFunc;
    return autoreleaseIfInit(c, c->initWithTarget(target, selector));
}

bool CallFunc::initWithTarget(Ref* target, VoidHandler selector) {
    callbackTarget_ = target;
    selector_ = selector;
    return true;
}

void CallFunc::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    // If the target has already gone this holds nothing, and update then skips the call.
    heldTarget_ = callbackTarget_.get();
}

void CallFunc::stop() {
    ActionInstant::stop();
    heldTarget_.reset();
}

void CallFunc::update(float) {
    // The call may drop the last outside reference to this action or to the
    // call-back target.
    RefPtr<CallFunc> keepAlive(this);
    RefPtr<Ref> keepTarget(callbackTarget_.get());
    if (keepTarget) execute();
}

void CallFunc::execute() {
    invoke(callbackTarget_.get(), selector_);
}

Action* CallFunc::reverse() const {
    return create(callbackTarget_.get(), selector_);
}

CallFuncN* CallFuncN::create(Ref* target, MemberHandler<Node> selector) {
    auto* c = new CallFuncN;
    return autoreleaseIfInit(c, c->initWithTarget(target, selector));
}

bool CallFuncN::initWithTarget(Ref* target, MemberHandler<Node> selector) {
    nodeSelector_ = selector;
    // The base selector stays null because the execute override calls through nodeSelector_
    // instead.
    return CallFunc::initWithTarget(target, nullptr);
}

void CallFuncN::execute() {
    if (target_) invoke(callbackTarget_.get(), nodeSelector_, target_);
}

Action* CallFuncN::reverse() const {
    return create(callbackTarget_.get(), nodeSelector_);
}

CallFuncO* CallFuncO::create(Ref* target, ObjectHandler selector, Ref* object) {
    auto* c = new CallFuncO;
    return autoreleaseIfInit(c, c->initWithTarget(target, selector, object));
}

bool CallFuncO::initWithTarget(Ref* target, ObjectHandler selector, Ref* object) {
    objectSelector_ = selector;
    object_ = object;
    return CallFunc::initWithTarget(target, nullptr);
}

void CallFuncO::execute() {
    // The local reference keeps the argument alive through the call even if the call-back
    // initialises this action again with another object.
    RefPtr<Ref> object = object_;
    invoke(callbackTarget_.get(), objectSelector_, object.get());
}

Action* CallFuncO::reverse() const {
    return create(callbackTarget_.get(), objectSelector_, object_.get());
}

}  // namespace engine
