#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A map of retained objects that lists and iterates its keys in insertion
// order. Storing a different object under an existing key moves the key to
// the end; storing the same object changes nothing. Missing keys answer null.
template <class K>
class OrderedDictionary : public Ref {
public:
    using Key = K;

    struct Entry {
        K key;
        Ref* value;  // null marks a removed entry
    };

    ~OrderedDictionary() override {
        for (Entry& e : entries_)
            if (e.value) e.value->release();
    }

    std::size_t count() const { return live_; }
    bool empty() const { return live_ == 0; }
    // Room for n entries without regrowing (readers that know the size).
    void reserve(std::size_t n) {
        entries_.reserve(n);
        if (n > kLinearLimit) index_.reserve(n);
    }

    Ref* objectForKey(const K& key) const {
        std::size_t i = find(key);
        return i == npos ? nullptr : entries_[i].value;
    }
    bool containsKey(const K& key) const { return find(key) != npos; }

    // A null object is ignored.
    void setObject(Ref* obj, const K& key) {
        if (!obj) return;
        std::size_t i = find(key);
        if (i != npos && entries_[i].value == obj) return;
        obj->retain();
        Ref* old = nullptr;
        if (i != npos) {
            old = entries_[i].value;
            entries_[i].value = nullptr;
            --live_;
        }
        entries_.push_back(Entry{key, obj});
        ++live_;
        if (useIndex()) index_[key] = entries_.size() - 1;
        maybeReindex();
        if (old) old->release();
    }

    void removeObjectForKey(const K& key) {
        std::size_t i = find(key);
        if (i == npos) return;
        Ref* old = entries_[i].value;
        entries_[i].value = nullptr;
        --live_;
        if (!index_.empty()) index_.erase(key);
        maybeCompact();
        old->release();
    }

    void removeAllObjects() {
        std::vector<Entry> old;
        old.swap(entries_);
        index_.clear();
        live_ = 0;
        for (Entry& e : old)
            if (e.value) e.value->release();
    }

    // A snapshot of the keys in order.
    std::vector<K> allKeys() const {
        std::vector<K> keys;
        keys.reserve(live_);
        for (const Entry& e : entries_)
            if (e.value) keys.push_back(e.key);
        return keys;
    }

    // Calls f(key, value) for each entry in key order. The body may change
    // the dictionary: keys removed before they are reached are skipped, keys
    // stored during the walk (moved ones included) are not visited, and each
    // value stays alive until its call returns.
    template <class F>
    void forEach(F&& f) {
        ++iterating_;
        std::size_t end = entries_.size();
        for (std::size_t i = 0; i < end && i < entries_.size(); ++i) {
            if (!entries_[i].value) continue;
            RefPtr<Ref> hold(entries_[i].value);
            K key = entries_[i].key;
            f(key, hold.get());
        }
        --iterating_;
        maybeCompact();
    }

    // Read-only walk over a dictionary that the loop does not change.
    template <class F>
    void forEachConst(F&& f) const {
        for (const Entry& e : entries_)
            if (e.value) f(e.key, e.value);
    }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

protected:
    void copyInto(OrderedDictionary& out) const {
        forEachConst([&](const K& k, Ref* v) { out.setObject(v, k); });
    }

private:
    // Small dictionaries search linearly; larger ones keep a hash index.
    static constexpr std::size_t kLinearLimit = 8;

    bool useIndex() const { return !index_.empty(); }

    std::size_t find(const K& key) const {
        if (useIndex()) {
            auto it = index_.find(key);
            return it == index_.end() ? npos : it->second;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].value && entries_[i].key == key) return i;
        return npos;
    }

    void maybeReindex() {
        if (!useIndex() && live_ > kLinearLimit) rebuildIndex();
        maybeCompact();
    }

    void maybeCompact() {
        std::size_t dead = entries_.size() - live_;
        if (iterating_ > 0 || dead <= live_ || dead < 16) return;
        std::vector<Entry> kept;
        kept.reserve(live_);
        for (Entry& e : entries_)
            if (e.value) kept.push_back(std::move(e));
        entries_.swap(kept);
        if (useIndex()) rebuildIndex();
    }

    void rebuildIndex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].value) index_[entries_[i].key] = i;
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
    std::size_t live_ = 0;
    int iterating_ = 0;
};

// Dictionary with text keys.
class Dictionary : public OrderedDictionary<std::string> {
public:
    static Dictionary* create() {
        auto* d = new Dictionary;
        d->autorelease();
        return d;
    }
    // A new dictionary (one reference owned by the caller) with the same
    // entries in the same order.
    Dictionary* copy() const {
        auto* d = new Dictionary;
        copyInto(*d);
        return d;
    }
};

// Dictionary with integer keys.
class IntDictionary : public OrderedDictionary<int> {
public:
    static IntDictionary* create() {
        auto* d = new IntDictionary;
        d->autorelease();
        return d;
    }
    IntDictionary* copy() const {
        auto* d = new IntDictionary;
        copyInto(*d);
        return d;
    }
};

}  // namespace engine
