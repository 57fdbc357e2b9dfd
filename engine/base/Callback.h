#pragma once

#include "engine/base/Ref.h"

namespace engine {

// Member callbacks: a target object plus a member function of it. Game
// classes pass their own members through the helpers below, which convert
// a derived class's member to the base form.
using VoidHandler = void (Ref::*)();
// A member taking one object argument of type A (the sender, a popup, a
// record).
template <class A>
using MemberHandler = void (Ref::*)(A*);
using ObjectHandler = MemberHandler<Ref>;
using FloatHandler = void (Ref::*)(float);

template <class T>
VoidHandler voidHandler(void (T::*m)()) {
    return static_cast<VoidHandler>(m);
}
template <class T, class A>
MemberHandler<A> memberHandler(void (T::*m)(A*)) {
    return static_cast<MemberHandler<A>>(m);
}
template <class T>
ObjectHandler objectHandler(void (T::*m)(Ref*)) {
    return static_cast<ObjectHandler>(m);
}
template <class T>
FloatHandler floatHandler(void (T::*m)(float)) {
    return static_cast<FloatHandler>(m);
}

// Invokes only when both target and member are set.
inline void invoke(Ref* target, VoidHandler h) {
    if (target && h) (target->*h)();
}
template <class A>
void invoke(Ref* target, MemberHandler<A> h, A* arg) {
    if (target && h) (target->*h)(arg);
}
inline void invoke(Ref* target, FloatHandler h, float dt) {
    if (target && h) (target->*h)(dt);
}

}  // namespace engine
