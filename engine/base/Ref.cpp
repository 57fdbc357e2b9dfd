#include "engine/base/Ref.h"

#include <cassert>
#include <vector>

namespace engine {

Ref::~Ref() {
    // An object deleted without its last release (a failed init) still
    // tells its weak references.
    clearWeakCell();
}

detail::WeakCell* Ref::weakCell() {
    if (!weak_) weak_ = new detail::WeakCell;
    return weak_;
}

void Ref::clearWeakCell() {
    detail::WeakCell* cell = weak_;
    weak_ = nullptr;
    if (!cell) return;
    cell->alive = false;
    if (--cell->count == 0) delete cell;
}

void Ref::retain() {
    assert(refCount_ > 0);
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) {
        // Before the destructors run: a weak reference never hands out an
        // object that is half destroyed.
        clearWeakCell();
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

namespace {
bool creatingMainPool = false;

// Never destroyed: objects may be autoreleased from static destructors.
std::vector<AutoreleasePool*>& rawStack() {
    static auto* stack = new std::vector<AutoreleasePool*>;
    return *stack;
}

AutoreleasePool* mainPool = nullptr;

// The stack always starts with the process-wide outermost pool.
std::vector<AutoreleasePool*>& poolStack() {
    auto& stack = rawStack();
    if (stack.empty() && !creatingMainPool) {
        creatingMainPool = true;
        mainPool = new AutoreleasePool;  // registers itself; lives for the process
        creatingMainPool = false;
    }
    return stack;
}
}  // namespace

struct AutoreleasePool::Impl {
    std::vector<Ref*> objects;
    std::vector<Ref*> draining;  // kept so both buffers keep their capacity
};

AutoreleasePool::AutoreleasePool() : impl_(new Impl) { poolStack().push_back(this); }


AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    for (auto it = stack.begin(); it != stack.end(); ++it) {
        if (*it == this) {
            stack.erase(it);
            break;
        }
    }
    delete impl_;
}

void AutoreleasePool::add(Ref* obj) { impl_->objects.push_back(obj); }

void AutoreleasePool::drain() {
    // Releasing can run destructors that autorelease again; keep going until
    // nothing is left so the drain leaves the pool empty.
    while (!impl_->objects.empty()) {
        impl_->draining.swap(impl_->objects);
        for (Ref* obj : impl_->draining) obj->release();
        impl_->draining.clear();
    }
}

std::size_t AutoreleasePool::size() const { return impl_->objects.size(); }

bool AutoreleasePool::contains(const Ref* obj) const {
    for (const Ref* o : impl_->objects)
        if (o == obj) return true;
    return false;
}

AutoreleasePool& AutoreleasePool::current() { return *poolStack().back(); }

void AutoreleasePool::drainMain() { poolStack().front()->drain(); }

}  // namespace engine
