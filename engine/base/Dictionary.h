#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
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
        if (n > kLinearLimit && slotsFor(n) > slots_.size()) rebuildIndex(slotsFor(n));
    }

    Ref* objectForKey(const K& key) const {
        std::size_t i = find(key);
        return i == npos ? nullptr : entries_[i].value;
    }
    bool containsKey(const K& key) const { return find(key) != npos; }

    // A null object is ignored.
    void setObject(Ref* obj, const K& key) { store(obj, key); }
    void setObject(Ref* obj, K&& key) { store(obj, std::move(key)); }

    void removeObjectForKey(const K& key) {
        std::size_t i = find(key);
        if (i == npos) return;
        Ref* old = entries_[i].value;
        // The index slot stays and now leads to a removed entry, which
        // searches step over.
        entries_[i].value = nullptr;
        --live_;
        maybeCompact();
        old->release();
    }

    void removeAllObjects() {
        std::vector<Entry> old;
        old.swap(entries_);
        slots_.clear();
        slots_.shrink_to_fit();
        usedSlots_ = 0;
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
    // Lookups by any key type that compares with K and hashes as K does
    // (text views for text keys), without making a K.
    template <class Q>
    Ref* objectForKeyAs(const Q& key) const {
        std::size_t i = find(key);
        return i == npos ? nullptr : entries_[i].value;
    }

    void copyInto(OrderedDictionary& out) const {
        out.reserve(live_);
        forEachConst([&](const K& k, Ref* v) { out.setObject(v, k); });
    }

private:
    // Small dictionaries search linearly; larger ones keep an index: a flat
    // open-addressing table of entry positions (linear probing), each slot
    // with part of its key's hash so that most mismatches cost no key
    // comparison. The keys themselves live only in the entries.
    static constexpr std::size_t kLinearLimit = 16;
    static constexpr std::uint32_t kEmptySlot = 0xffffffffu;

    struct Slot {
        std::uint32_t entry;  // position in entries_, or kEmptySlot
        std::uint32_t tag;    // the high half of the key's hash
    };

    template <class Arg>
    void store(Ref* obj, Arg&& key) {
        if (!obj) return;
        std::uint32_t tag = 0;
        std::size_t slot = npos;
        std::size_t i;
        if (slots_.empty()) {
            i = findLinear(key);
        } else {
            tag = tagOf(key);
            i = findIndexed(key, tag, &slot);
        }
        if (i != npos && entries_[i].value == obj) return;
        obj->retain();
        Ref* old = nullptr;
        if (i != npos) {
            old = entries_[i].value;
            entries_[i].value = nullptr;
            --live_;
        }
        entries_.push_back(Entry{std::forward<Arg>(key), obj});
        ++live_;
        const std::size_t at = entries_.size() - 1;
        if (slot != npos) {
            // A moved key keeps its slot, which now leads to its new place.
            slots_[slot].entry = static_cast<std::uint32_t>(at);
        } else if (!slots_.empty()) {
            if ((usedSlots_ + 1) * 2 > slots_.size()) growIndex();
            insertSlot(at, tag);
        } else if (entries_.size() > kLinearLimit) {
            rebuildIndex(slotsFor(entries_.size()));
        }
        maybeCompact();
        if (old) old->release();
    }

    // The high half of the key's hash spread by a multiplication (integer
    // keys hash to themselves); its low bits pick the home slot.
    template <class Q>
    static std::uint32_t tagOf(const Q& key) {
        const std::uint64_t h = static_cast<std::uint64_t>(std::hash<Q>()(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::uint32_t>(h >> 32);
    }

    // A power of two at least twice the entries: probes stay short.
    static std::size_t slotsFor(std::size_t entries) {
        std::size_t n = 16;
        while (n < entries * 2) n *= 2;
        return n;
    }

    template <class Q>
    std::size_t find(const Q& key) const {
        return slots_.empty() ? findLinear(key) : findIndexed(key, tagOf(key), nullptr);
    }

    template <class Q>
    std::size_t findLinear(const Q& key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].value && sameKey(entries_[i].key, key)) return i;
        return npos;
    }

    template <class A, class B>
    static bool sameKey(const A& a, const B& b) {
        return a == b;
    }
    // Text keys of a small dictionary differ mostly in length or first
    // character: those are tried before the whole text.
    static bool sameKey(const std::string& a, std::string_view b) {
        return a.size() == b.size() &&
               (b.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), b.size()) == 0));
    }
    static bool sameKey(const std::string& a, const std::string& b) {
        return sameKey(a, std::string_view(b));
    }

    // The live entry of key, or npos; *slotOut (when asked) gets the slot
    // that leads to it.
    template <class Q>
    std::size_t findIndexed(const Q& key, std::uint32_t tag, std::size_t* slotOut) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t s = tag & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots_[s];
            if (slot.entry == kEmptySlot) return npos;
            if (slot.tag != tag) continue;
            const Entry& e = entries_[slot.entry];
            if (e.value && e.key == key) {
                if (slotOut) *slotOut = s;
                return slot.entry;
            }
        }
    }

    void insertSlot(std::size_t entry, std::uint32_t tag) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = tag & mask;
        while (slots_[s].entry != kEmptySlot) s = (s + 1) & mask;
        slots_[s] = Slot{static_cast<std::uint32_t>(entry), tag};
        ++usedSlots_;
    }

    // Twice the slots, from the old slots' tags (no key is hashed again);
    // slots of removed entries are dropped.
    void growIndex() {
        std::vector<Slot> old(slotsFor(live_ + 1), Slot{kEmptySlot, 0});
        old.swap(slots_);
        usedSlots_ = 0;
        for (const Slot& slot : old)
            if (slot.entry != kEmptySlot && entries_[slot.entry].value) insertSlot(slot.entry, slot.tag);
    }

    void maybeCompact() {
        std::size_t dead = entries_.size() - live_;
        if (iterating_ > 0 || dead <= live_ || dead < 16) return;
        std::vector<Entry> kept;
        kept.reserve(live_);
        for (Entry& e : entries_)
            if (e.value) kept.push_back(std::move(e));
        entries_.swap(kept);
        if (!slots_.empty()) rebuildIndex(slotsFor(entries_.size()));
    }

    // Slots for the live entries only.
    void rebuildIndex(std::size_t slotCount) {
        slots_.assign(slotCount, Slot{kEmptySlot, 0});
        usedSlots_ = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].value) insertSlot(i, tagOf(entries_[i].key));
    }

    std::vector<Entry> entries_;
    std::vector<Slot> slots_;    // empty while the dictionary is searched linearly
    std::size_t usedSlots_ = 0;  // slots that lead to an entry, removed ones included
    std::size_t live_ = 0;
    int iterating_ = 0;
};

// Dictionary with text keys. Text looked up as a C text or a view makes no
// string; a null C text finds nothing.
class Dictionary : public OrderedDictionary<std::string> {
public:
    using OrderedDictionary<std::string>::objectForKey;
    using OrderedDictionary<std::string>::containsKey;
    Ref* objectForKey(std::string_view key) const { return objectForKeyAs(key); }
    Ref* objectForKey(const char* key) const { return key ? objectForKeyAs(std::string_view(key)) : nullptr; }
    bool containsKey(std::string_view key) const { return objectForKeyAs(key) != nullptr; }
    bool containsKey(const char* key) const { return key && containsKey(std::string_view(key)); }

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
