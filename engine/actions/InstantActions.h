#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Callback.h"

namespace engine {

// Instant actions do their work in update(1), once per run; inside a
// sequence or repeat that is once per pass. create() answers an
// autoreleased action; reverse() a new autoreleased action.

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Action* reverse() const override;  // a hide
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Action* reverse() const override;  // a show
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    Action* reverse() const override;
};

// Calls a member of a target object. The target is retained only while
// the action runs (from its start to its stop), so an object that keeps an
// action calling back into itself is not kept alive by it. Before that the
// action refers to it weakly: a target that goes before the call is due is
// not called (and a sequence waiting to reach the call holds no dangling
// pointer).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Ref* target, VoidHandler selector);
    bool initWithTarget(Ref* target, VoidHandler selector);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The same call.
    Action* reverse() const override;

    // Null once the target has gone.
    Ref* getTargetCallback() const { return callbackTarget_.get(); }

protected:
    // Calls the member on a target known to be alive; subclasses pass their
    // own argument.
    virtual void execute();

    // Weak rather than held for the action's life: holding it would keep an
    // object that stores an action calling back into itself alive forever.
    WeakRef<Ref> callbackTarget_;
    RefPtr<Ref> heldTarget_;  // set while running

private:
    VoidHandler selector_ = nullptr;
};

// Calls a member of a target object with the node the action runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Ref* target, MemberHandler<Node> selector);
    bool initWithTarget(Ref* target, MemberHandler<Node> selector);
    Action* reverse() const override;

protected:
    void execute() override;

private:
    MemberHandler<Node> nodeSelector_ = nullptr;
};

// Calls a member of a target object with an object, which the action
// retains for as long as it exists.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Ref* target, ObjectHandler selector, Ref* object);
    bool initWithTarget(Ref* target, ObjectHandler selector, Ref* object);
    Action* reverse() const override;

    Ref* getObject() const { return object_.get(); }

protected:
    void execute() override;

private:
    ObjectHandler objectSelector_ = nullptr;
    RefPtr<Ref> object_;
};

}  // namespace engine
