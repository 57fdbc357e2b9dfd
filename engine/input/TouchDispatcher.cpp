#include "engine/input/TouchDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

struct Handler {
    TouchDelegate* delegate;
    RefPtr<Ref> ref;
    int priority;
    bool swallows;
    // Registration order: among equal priorities the later one is served
    // first, so a popup registered over another one at the same priority
    // (every -128 blocker) takes the touch before what it covers.
    std::uint64_t seq;
    // Removed during a dispatch: skipped from then on, erased after it.
    bool removed = false;
    std::vector<Touch*> claimed;

    bool claims(const Touch* t) const {
        return std::find(claimed.begin(), claimed.end(), t) != claimed.end();
    }
    void unclaim(const Touch* t) {
        auto it = std::find(claimed.begin(), claimed.end(), t);
        if (it != claimed.end()) claimed.erase(it);
    }
};

bool servedBefore(const Handler& a, const Handler& b) {
    return a.priority < b.priority || (a.priority == b.priority && a.seq > b.seq);
}

struct Op {
    enum Kind { Add, Remove, RemoveAll, SetPriority } kind;
    TouchDelegate* delegate;
    RefPtr<Ref> ref;
    int priority;
    bool swallows;
};

}  // namespace

struct TouchDispatcher::Impl {
    std::vector<Handler> handlers;  // in serving order
    // Changes made during a dispatch, applied in call order after it.
    std::vector<Op> pending;
    int dispatching = 0;
    std::uint64_t nextSeq = 0;

    Handler* findLive(TouchDelegate* d) {
        for (Handler& h : handlers)
            if (h.delegate == d && !h.removed) return &h;
        return nullptr;
    }

    void insert(Handler h) {
        auto pos = std::lower_bound(handlers.begin(), handlers.end(), h, servedBefore);
        handlers.insert(pos, std::move(h));
    }

    // Erasing releases delegates, whose destructors may call back into the
    // dispatcher; the references are dropped only after the list is sound.
    void erase(TouchDelegate* d, std::vector<RefPtr<Ref>>& dropped) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->delegate == d) {
                dropped.push_back(std::move(it->ref));
                handlers.erase(it);
                return;
            }
        }
    }

    void add(TouchDelegate* d, RefPtr<Ref> ref, int priority, bool swallows) {
        if (findLive(d)) return;
        Handler h;
        h.delegate = d;
        h.ref = std::move(ref);
        h.priority = priority;
        h.swallows = swallows;
        h.seq = ++nextSeq;
        insert(std::move(h));
    }

    void setPriority(TouchDelegate* d, int priority) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->delegate != d || it->removed) continue;
            Handler h = std::move(*it);
            handlers.erase(it);
            h.priority = priority;
            insert(std::move(h));
            return;
        }
    }

    void applyPending() {
        std::vector<RefPtr<Ref>> dropped;
        {
            std::vector<Op> ops;
            ops.swap(pending);
            for (auto it = handlers.begin(); it != handlers.end();) {
                if (it->removed) {
                    dropped.push_back(std::move(it->ref));
                    it = handlers.erase(it);
                } else {
                    ++it;
                }
            }
            for (Op& op : ops) {
                switch (op.kind) {
                    case Op::Add:
                        add(op.delegate, std::move(op.ref), op.priority, op.swallows);
                        break;
                    case Op::Remove:
                        erase(op.delegate, dropped);
                        break;
                    case Op::RemoveAll:
                        for (Handler& h : handlers) dropped.push_back(std::move(h.ref));
                        handlers.clear();
                        break;
                    case Op::SetPriority:
                        setPriority(op.delegate, op.priority);
                        break;
                }
            }
        }
    }

    // Registration as it will stand once the pending changes are applied.
    bool effectivelyRegistered(TouchDelegate* d) {
        bool registered = findLive(d) != nullptr;
        for (const Op& op : pending) {
            if (op.kind == Op::RemoveAll) registered = false;
            if (op.delegate != d) continue;
            if (op.kind == Op::Add) registered = true;
            if (op.kind == Op::Remove) registered = false;
        }
        return registered;
    }

    template <class Phase>
    void dispatchClaimed(Touch* touch, bool ends, Phase phase) {
        ++dispatching;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            Handler& h = handlers[i];
            if (h.removed || !h.claims(touch)) continue;
            if (ends) h.unclaim(touch);
            // The delegate lives until its own callback has returned, even
            // when the callback closes whatever owns it.
            RefPtr<Ref> guard(h.ref);
            phase(h.delegate);
            if (h.swallows) break;
        }
        if (--dispatching == 0) applyPending();
    }
};

TouchDispatcher::TouchDispatcher() : impl_(std::make_unique<Impl>()) {}

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    RefPtr<Ref> ref(dynamic_cast<Ref*>(delegate));
    if (!ref) log("TouchDispatcher: a delegate that is not a Ref is not kept alive");
    if (impl_->dispatching > 0) {
        impl_->pending.push_back(Op{Op::Add, delegate, std::move(ref), priority, swallowsTouches});
        return;
    }
    impl_->add(delegate, std::move(ref), priority, swallowsTouches);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate) return;
    if (impl_->dispatching > 0) {
        // No further callbacks for the touch being dispatched.
        if (Handler* h = impl_->findLive(delegate)) h->removed = true;
        impl_->pending.push_back(Op{Op::Remove, delegate, nullptr, 0, false});
        return;
    }
    std::vector<RefPtr<Ref>> dropped;
    impl_->erase(delegate, dropped);
}

void TouchDispatcher::removeAllDelegates() {
    if (impl_->dispatching > 0) {
        for (Handler& h : impl_->handlers) h.removed = true;
        impl_->pending.push_back(Op{Op::RemoveAll, nullptr, nullptr, 0, false});
        return;
    }
    std::vector<Handler> old;
    old.swap(impl_->handlers);
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    if (!delegate) return;
    if (impl_->dispatching > 0) {
        impl_->pending.push_back(Op{Op::SetPriority, delegate, nullptr, priority, false});
        return;
    }
    impl_->setPriority(delegate, priority);
}

bool TouchDispatcher::isRegistered(TouchDelegate* delegate) const {
    return impl_->effectivelyRegistered(delegate);
}

std::size_t TouchDispatcher::delegateCount() const {
    std::size_t n = 0;
    std::vector<TouchDelegate*> seen;
    for (const Handler& h : impl_->handlers) seen.push_back(h.delegate);
    for (const Op& op : impl_->pending)
        if (op.kind == Op::Add) seen.push_back(op.delegate);
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (TouchDelegate* d : seen)
        if (impl_->effectivelyRegistered(d)) ++n;
    return n;
}

void TouchDispatcher::touchBegan(Touch* touch) {
    if (!dispatchEvents_ || !touch) return;
    Impl& m = *impl_;
    ++m.dispatching;
    // The list does not change shape during a dispatch (changes wait in
    // `pending`), so indices and references stay valid across callbacks.
    for (std::size_t i = 0; i < m.handlers.size(); ++i) {
        Handler& h = m.handlers[i];
        if (h.removed) continue;
        RefPtr<Ref> guard(h.ref);
        bool claimed = h.delegate->onTouchBegan(touch);
        if (!claimed) continue;
        if (!h.removed && !h.claims(touch)) h.claimed.push_back(touch);
        // A claiming swallower hides the touch even when it removed itself
        // in its callback (a popup closed by the touch that opened nothing
        // below it).
        if (h.swallows) break;
    }
    if (--m.dispatching == 0) m.applyPending();
}

void TouchDispatcher::touchMoved(Touch* touch) {
    if (!dispatchEvents_ || !touch) return;
    impl_->dispatchClaimed(touch, false, [touch](TouchDelegate* d) { d->onTouchMoved(touch); });
}

void TouchDispatcher::touchEnded(Touch* touch) {
    if (!dispatchEvents_ || !touch) return;
    impl_->dispatchClaimed(touch, true, [touch](TouchDelegate* d) { d->onTouchEnded(touch); });
}

void TouchDispatcher::touchCancelled(Touch* touch) {
    if (!dispatchEvents_ || !touch) return;
    impl_->dispatchClaimed(touch, true, [touch](TouchDelegate* d) { d->onTouchCancelled(touch); });
}

}  // namespace engine
