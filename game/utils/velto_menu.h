#pragma once

#include <initializer_list>

#include "engine/menu/Menu.h"

// An engine menu whose touch priority is chosen when it is made (the place
// items use -127, the place screen's top menu -128); it swallows what it
// claims.
class VeltoMenu : public engine::Menu {
public:
    explicit VeltoMenu(int priority);

    // Autoreleased; null entries are left out (a list may end with one);
    // null when the menu cannot be made.
    static VeltoMenu* create(int priority, std::initializer_list<engine::MenuItem*> items);
    template <class... Rest>
    static VeltoMenu* create(int priority, engine::MenuItem* first, Rest... rest) {
        return create(priority, {first, rest...});
    }

    int priority() const { return priority_; }
    void registerWithTouchDispatcher() override;

private:
    int priority_;
};
