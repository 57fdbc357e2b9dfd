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
    std::vector<RefPtr<Touch>> claimed;

    bool claims(const Touch* t) const {
        return std::any_of(claimed.begin(), claimed.end(), [t](const RefPtr<Touch>& c) { return c.get() == t; });
    }
    void unclaim(const Touch* t) {
        claimed.erase(std::remove_if(claimed.begin(), claimed.end(),
                                     [t](const RefPtr<Touch>& c) { return c.get() == t; }),
                      claimed.end());
    }
};

// The claim of a delegate taken off while its touch is down. A node that
// moves itself to another parent (or to the top) leaves the stage and
// enters it again, unregistering and registering on the way; registered
// again before the touch ends, it gets its claim back. The reference is
// weak so that a claim never passes to another object that later comes to
// the same address.
struct SuspendedClaim {
    TouchDelegate* delegate;
    WeakRef<Ref> ref;
    RefPtr<Touch> touch;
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
    std::vector<SuspendedClaim> suspended;
    int dispatching = 0;
    std::uint64_t nextSeq = 0;
    bool on = true;

    Handler* findLive(TouchDelegate* d) {
        for (Handler& h : handlers)
            if (h.delegate == d && !h.removed) return &h;
        return nullptr;
    }

    void insert(Handler h) {
        auto pos = std::lower_bound(handlers.begin(), handlers.end(), h, servedBefore);
        handlers.insert(pos, std::move(h));
    }

    void suspendClaims(Handler& h) {
        // A delegate that is not a Ref cannot be told from a later one at
        // its address: its claims end with its registration.
        if (h.ref)
            for (RefPtr<Touch>& t : h.claimed)
                suspended.push_back(SuspendedClaim{h.delegate, h.ref.get(), std::move(t)});
        h.claimed.clear();
    }

    void restoreClaims(Handler& h) {
        for (auto it = suspended.begin(); it != suspended.end();) {
            Ref* alive = it->ref.get();
            if (!alive) {
                it = suspended.erase(it);
            } else if (it->delegate == h.delegate && alive == h.ref.get()) {
                if (!h.claims(it->touch.get())) h.claimed.push_back(std::move(it->touch));
                it = suspended.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The touch is over (ended, cancelled, or beginning again): nobody
    // holds a claim on it any more.
    void forgetTouch(const Touch* t) {
        for (Handler& h : handlers) h.unclaim(t);
        suspended.erase(std::remove_if(suspended.begin(), suspended.end(),
                                       [t](const SuspendedClaim& c) { return c.touch.get() == t; }),
                        suspended.end());
    }

    // Erasing releases delegates, whose destructors may call back into the
    // dispatcher; the references are dropped only after the list is sound.
    void erase(TouchDelegate* d, std::vector<RefPtr<Ref>>& dropped) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->delegate == d) {
                suspendClaims(*it);
                dropped.push_back(std::move(it->ref));
                handlers.erase(it);
                return;
            }
        }
    }

    void eraseAll(std::vector<RefPtr<Ref>>& dropped) {
        // Removing everyone is a reset, not a re-registration.
        suspended.clear();
        for (Handler& h : handlers) dropped.push_back(std::move(h.ref));
        handlers.clear();
    }

    void add(TouchDelegate* d, RefPtr<Ref> ref, int priority, bool swallows) {
        if (findLive(d)) return;
        Handler h;
        h.delegate = d;
        h.ref = std::move(ref);
        h.priority = priority;
        h.swallows = swallows;
        h.seq = ++nextSeq;
        if (h.ref) restoreClaims(h);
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
                    suspendClaims(*it);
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
                        eraseAll(dropped);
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
        RefPtr<Touch> keepTouch(touch);
        ++dispatching;
        // A callback that switches dispatching off has cancelled the claims
        // left; nothing more goes out.
        for (std::size_t i = 0; i < handlers.size() && on; ++i) {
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
        // Claimants behind a swallower hear nothing of the end, but their
        // claims end with the touch all the same.
        if (ends) forgetTouch(touch);
    }

    // Every claim in progress ends with a cancel, so that no claimant waits
    // for an end that will never come (a menu item left selected) and no
    // claim outlives the switch to reach the next touch.
    void cancelAllClaims() {
        suspended.clear();
        ++dispatching;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            Handler& h = handlers[i];
            std::vector<RefPtr<Touch>> claims;
            claims.swap(h.claimed);
            if (h.removed) continue;
            RefPtr<Ref> guard(h.ref);
            for (RefPtr<Touch>& t : claims) h.delegate->onTouchCancelled(t.get());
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
    std::vector<RefPtr<Ref>> dropped;
    impl_->eraseAll(dropped);
}

void TouchDispatcher::setDispatchEvents(bool on) {
    if (impl_->on == on) return;
    impl_->on = on;
    if (!on) impl_->cancelAllClaims();
}

bool TouchDispatcher::isDispatchEvents() const {
    return impl_->on;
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
    if (!impl_->on || !touch) return;
    Impl& m = *impl_;
    RefPtr<Touch> keepTouch(touch);
    // A touch object that begins again starts a new touch: whatever claimed
    // it before (its end never came) has no claim on this one.
    m.forgetTouch(touch);
    ++m.dispatching;
    // The list does not change shape during a dispatch (changes wait in
    // `pending`), so indices and references stay valid across callbacks.
    for (std::size_t i = 0; i < m.handlers.size() && m.on; ++i) {
        Handler& h = m.handlers[i];
        if (h.removed) continue;
        RefPtr<Ref> guard(h.ref);
        bool claimed = h.delegate->onTouchBegan(touch);
        if (!claimed) continue;
        if (!m.on) {
            // Dispatching went off inside the callback: the claim it has just
            // made is cancelled like every other.
            h.delegate->onTouchCancelled(touch);
            break;
        }
        if (!h.removed) {
            if (!h.claims(touch)) h.claimed.emplace_back(touch);
        } else if (h.ref) {
            // Taken off in its own callback: the claim holds if it registers
            // again before the touch ends (a piece brought to the top).
            m.suspended.push_back(SuspendedClaim{h.delegate, h.ref.get(), RefPtr<Touch>(touch)});
        }
        // A claiming swallower hides the touch even when it removed itself
        // in its callback (a popup closed by the touch that opened nothing
        // below it).
        if (h.swallows) break;
    }
    if (--m.dispatching == 0) m.applyPending();
}

void TouchDispatcher::touchMoved(Touch* touch) {
    if (!impl_->on || !touch) return;
    impl_->dispatchClaimed(touch, false, [touch](TouchDelegate* d) { d->onTouchMoved(touch); });
}

void TouchDispatcher::touchEnded(Touch* touch) {
    if (!impl_->on || !touch) return;
    impl_->dispatchClaimed(touch, true, [touch](TouchDelegate* d) { d->onTouchEnded(touch); });
}

void TouchDispatcher::touchCancelled(Touch* touch) {
    if (!impl_->on || !touch) return;
    impl_->dispatchClaimed(touch, true, [touch](TouchDelegate* d) { d->onTouchCancelled(touch); });
}

}  // namespace engine
