/*
 * Implements an ordered list of reference-counted objects in which each slot holds one reference.
 * Adding retains, removing releases, and an object stored twice is retained twice. Null objects
 * are ignored on the way in, and indexes out of range are ignored or answered with null.
 */
#include "engine/base/Array.h"

#include <utility>

namespace engine {

Array::~Array() {
    for (Ref* obj : items_) obj->release();
}

Array* Array::create() {
    auto* a = new Array;
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* a = create();
    // Only reserves memory; the array still starts empty.
    a->items_.reserve(capacity);
    return a;
}

Ref* Array::objectAtIndex(std::size_t index) const {
    // The pointer is not retained for the caller, who must retain it to keep it beyond its stay in
    // the array.
    return index < items_.size() ? items_[index] : nullptr;
}

std::size_t Array::indexOfObject(const Ref* obj) const {
    // Compares addresses, not contents, and finds the first match when an object is stored more
    // than once.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == obj) return i;
    return npos;
}

void Array::addObject(Ref* obj) {
    if (!obj) return;
    obj->retain();
    items_.push_back(obj);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    // Copy first: other may be this array.
    std::vector<Ref*> add = other->items_;
    for (Ref* obj : add) addObject(obj);
}

void Array::insertObject(Ref* obj, std::size_t index) {
    if (!obj) return;
    obj->retain();
    // An index past the end appends: inserting at 9 into three objects puts the new one at 3.
    if (index >= items_.size())
        items_.push_back(obj);
    else
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), obj);
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Ref* obj = items_[index];
    // The slot goes before the release, because release() may destroy the object and the array
    // must not still point to it.
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    obj->release();
}

// Removes only the first occurrence. For an absent object this relies on npos failing the range
// check in removeObjectAtIndex().
void Array::removeObject(const Ref* obj) { removeObjectAtIndex(indexOfObject(obj)); }

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The array is already empty when the releases run, so code they trigger does not meet
    // half-released slots.
    old.swap(items_);
    for (Ref* obj : old) obj->release();
}

void Array::exchangeObjectAtIndex(std::size_t a, std::size_t b) {
    if (a >= items_.size() || b >= items_.size()) return;
    // Both objects stay in the array, so no counts change.
    std::swap(items_[a], items_[b]);
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* obj) {
    if (!obj || index >= items_.size()) return;
    // Retaining first matters when obj is already in this slot: releasing first could destroy it
    // before it is stored again.
    obj->retain();
    Ref* old = items_[index];
    items_[index] = obj;
    old->release();
}

// Copies the slots, not the objects, and adds a reference for each. Unlike create(), the result is
// not autoreleased, so the caller has to release it.
Array* Array::copy() const {
    auto* a = new Array;
    a->items_ = items_;
    for (Ref* obj : a->items_) obj->retain();
    return a;
}

std::vector<RefPtr<Ref>> Array::snapshot() const {
    // The result is a separate vector, so a caller can walk it while the array itself is being
    // changed.
    return std::vector<RefPtr<Ref>>(items_.begin(), items_.end());
}

}  // namespace engine
