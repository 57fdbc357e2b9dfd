#include "engine/input/KeypadDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {
struct Entry {
    KeypadDelegate* delegate;
    RefPtr<Ref> ref;
    // Removed during a dispatch: skipped, erased after it.
    bool removed = false;
};
}  // namespace

struct KeypadDispatcher::Impl {
    std::vector<Entry> entries;  // in the order the delegates switched on
    int dispatching = 0;
    bool dirty = false;

    Entry* findLive(KeypadDelegate* d) {
        for (Entry& e : entries)
            if (e.delegate == d && !e.removed) return &e;
        return nullptr;
    }

    void compact() {
        if (dispatching > 0 || !dirty) return;
        dirty = false;
        // Released only after the list is sound: a delegate's destructor may
        // call back in.
        std::vector<RefPtr<Ref>> dropped;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->removed) {
                dropped.push_back(std::move(it->ref));
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }

    template <class Call>
    void dispatch(Call call) {
        ++dispatching;
        // One switched on during this press sits past `count` and waits for
        // the next press.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].removed) continue;
            KeypadDelegate* d = entries[i].delegate;
            RefPtr<Ref> guard(entries[i].ref);
            call(d);
        }
        --dispatching;
        compact();
    }
};

KeypadDispatcher::KeypadDispatcher() : impl_(std::make_unique<Impl>()) {}

KeypadDispatcher::~KeypadDispatcher() {
    removeAllDelegates();
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || impl_->findLive(delegate)) return;
    RefPtr<Ref> ref(dynamic_cast<Ref*>(delegate));
    if (!ref) log("KeypadDispatcher: a delegate that is not a Ref is not kept alive");
    // Appending is safe during a dispatch: it walks by index.
    impl_->entries.push_back(Entry{delegate, std::move(ref)});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    Entry* e = impl_->findLive(delegate);
    if (!e) return;
    e->removed = true;
    impl_->dirty = true;
    impl_->compact();
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& e : impl_->entries) e.removed = true;
    impl_->dirty = true;
    impl_->compact();
}

bool KeypadDispatcher::isRegistered(KeypadDelegate* delegate) const {
    return impl_->findLive(delegate) != nullptr;
}

void KeypadDispatcher::dispatchBackClicked() {
    impl_->dispatch([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    impl_->dispatch([](KeypadDelegate* d) { d->keyMenuClicked(); });
}

}  // namespace engine
