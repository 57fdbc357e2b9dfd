#pragma once

#include <memory>

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // The Android back key.
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// One back-key press reaches every registered delegate, in registration
// order. Removing and adding again moves a delegate to the end; a delegate
// added during a dispatch does not get that press; removal during a
// dispatch is safe (a removed delegate is not called). Delegates (which must
// also be Refs) are retained while registered and during their callback.
class KeypadDispatcher {
public:
    KeypadDispatcher();
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(KeypadDelegate* delegate) const;

    void dispatchBackClicked();
    void dispatchMenuClicked();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
