#pragma once

#include <cstddef>
#include <utility>

namespace engine {

namespace detail {
// What an object shares with its weak references: cleared when the object
// goes, freed when the last of them and the object are gone.
struct WeakCell {
    bool alive = true;
    unsigned int count = 1;  // the weak references, plus one for the object
};
}  // namespace detail

// Base of every engine object: manual reference counting with an autorelease
// pool that the frame loop drains. Main thread only; counts are not atomic.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool, which releases it
    // when drained. Returns this for chaining.
    Ref* autorelease();

    unsigned int referenceCount() const { return refCount_; }

    // The cell that weak references share; made on first use, so objects
    // nobody refers to weakly pay one null pointer.
    detail::WeakCell* weakCell();

private:
    void clearWeakCell();

    unsigned int refCount_ = 1;
    detail::WeakCell* weak_ = nullptr;
};

// Run-time type test and checked cast: a failed cast answers null.
template <class T>
T* as(Ref* obj) {
    return dynamic_cast<T*>(obj);
}
template <class T>
const T* as(const Ref* obj) {
    return dynamic_cast<const T*>(obj);
}
template <class T>
bool is(const Ref* obj) {
    return dynamic_cast<const T*>(obj) != nullptr;
}

// Releases every object handed to it on drain. Pools nest: autorelease goes
// to the innermost one. The engine keeps one outermost pool that the frame
// loop (or a test between steps) drains.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* obj);
    // Releases the objects added so far. Objects autoreleased during the
    // drain (by destructors) are released in the same drain.
    void drain();
    std::size_t size() const;
    bool contains(const Ref* obj) const;

    // The innermost pool; the engine's outermost pool is created on demand.
    static AutoreleasePool& current();
    // Drains the outermost pool: the end-of-frame step.
    static void drainMain();

private:
    struct Impl;
    Impl* impl_;
};

// Owning smart pointer for engine-internal ownership: retains on copy and
// assignment, releases on reset and destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership: retains.
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    // Takes over a reference the caller already owns (no retain).
    static RefPtr adopt(T* p) {
        RefPtr r;
        r.p_ = p;
        return r;
    }

    void reset() {
        T* p = p_;
        p_ = nullptr;
        if (p) p->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A reference that does not keep its object alive and answers null once the
// object has gone, for holders that must not own what they point at (a
// call-back's target, a touch claim across re-registration).
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* p) : ptr_(p), cell_(p ? p->weakCell() : nullptr) {
        if (cell_) ++cell_->count;
    }
    WeakRef(const WeakRef& o) : ptr_(o.ptr_), cell_(o.cell_) {
        if (cell_) ++cell_->count;
    }
    WeakRef(WeakRef&& o) noexcept : ptr_(o.ptr_), cell_(o.cell_) {
        o.ptr_ = nullptr;
        o.cell_ = nullptr;
    }
    ~WeakRef() { reset(); }

    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(ptr_, o.ptr_);
        std::swap(cell_, o.cell_);
        return *this;
    }

    void reset() {
        detail::WeakCell* c = cell_;
        cell_ = nullptr;
        ptr_ = nullptr;
        if (c && --c->count == 0) delete c;
    }
    // Null once the object has gone.
    T* get() const { return cell_ && cell_->alive ? ptr_ : nullptr; }
    bool expired() const { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    detail::WeakCell* cell_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) {
    return a.get() == b.get();
}
template <class T>
bool operator==(const RefPtr<T>& a, const T* b) {
    return a.get() == b;
}

// Makes an object with one reference owned by the caller and calls its init
// step; null (and the object freed) when init fails.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace engine
