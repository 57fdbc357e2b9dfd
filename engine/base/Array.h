#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An ordered list of retained objects. Null elements are refused.
class Array : public Ref {
public:
    Array() = default;
    ~Array() override;

    static Array* create();  // autoreleased
    static Array* createWithCapacity(std::size_t capacity);

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    // The index of the first identical object, or npos.
    std::size_t indexOfObject(const Ref* obj) const;
    bool containsObject(const Ref* obj) const { return indexOfObject(obj) != npos; }

    void addObject(Ref* obj);
    void addObjectsFromArray(const Array* other);
    // An index past the end appends.
    void insertObject(Ref* obj, std::size_t index);
    void removeObjectAtIndex(std::size_t index);
    // Removes the first identical object.
    void removeObject(const Ref* obj);
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(std::size_t a, std::size_t b);
    void replaceObjectAtIndex(std::size_t index, Ref* obj);
    void reserve(std::size_t n) { items_.reserve(n); }

    // A new array (one reference owned by the caller) holding the same
    // elements.
    Array* copy() const;

    // Iteration over a live array: the loop body must not change it. Use
    // snapshot() when it may.
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }
    // The elements, each kept alive for as long as the snapshot lives.
    std::vector<RefPtr<Ref>> snapshot() const;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
    std::vector<Ref*> items_;
};

}  // namespace engine
