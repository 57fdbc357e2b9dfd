#pragma once

#include <initializer_list>
#include <vector>

#include "engine/base/Array.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

// Menus take touches ahead of ordinary layers (priority 0) and behind the
// game's buttons, which register lower still.
constexpr int kMenuHandlerPriority = -128;

// A window-sized layer of menu items. Like scenes and layers it ignores its
// anchor for positioning; by default it stands at the window centre, so item
// positions are relative to the centre until the owner moves the menu
// (most set it to (0, 0)).
//
// Touches: the menu claims a touch only when it is enabled, it and all its
// ancestors are visible, and the touch falls on a visible, enabled item
// (the topmost where items overlap). That item shows selected while the
// touch is on it and is activated when the touch ends on it; a touch that
// ends elsewhere or is cancelled activates nothing. The menu swallows what
// it claims, at kMenuHandlerPriority unless given another priority
// (setTouchPriority, which moves a registered menu at once).
class Menu : public Layer {
public:
    // Each is autoreleased; null entries are left out, so a list may end
    // with one.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        return create({first, rest...});
    }
    static Menu* createWithArray(const Array* items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    static Menu* createWithPriority(int priority, std::initializer_list<MenuItem*> items);

    bool init() override;
    // Items of the array that are not menu items are left out.
    virtual bool initWithArray(const Array* items);
    virtual bool initWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu claims no touches; its items keep their own state.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item under a world point (topmost first), or null.
    MenuItem* itemForWorldPoint(const Point& world) const;
    // The item the current touch went down on, while one is tracked.
    MenuItem* getTrackedItem() const { return tracked_.get(); }

    // Opacity reaches the items, so a fading menu fades its pictures.
    void setOpacity(std::uint8_t opacity) override;

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    bool isShownOnScreen() const;
    void stopTracking();

    bool enabled_ = true;
    RefPtr<MenuItem> tracked_;
};

}  // namespace engine
