/*
 * Builds a window-sized layer of items and follows one touch at a time across them. A touch that
 * begins on an item is claimed and the item kept in tracked_; moves switch its selected look on
 * and off, and the end or cancel clears tracked_ through stopTracking, with activation only when
 * the touch ends on that same item. Leaving the scene or removing the tracked item also ends the
 * tracking.
 */
#include "engine/menu/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"

namespace engine {

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithItems(items); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithArray(const Array* items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu* Menu::createWithPriority(int priority, std::initializer_list<MenuItem*> items) {
    Menu* menu = createWithItems(items);
    // Comes after creation because initWithItems sets the default priority and would overwrite an
    // earlier one.
    if (menu) menu->setTouchPriority(priority);
    return menu;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithArray(const Array* items) {
    std::vector<MenuItem*> list;
    if (items)
        for (Ref* obj : *items)
            if (auto* item = as<MenuItem>(obj)) list.push_back(item);
    return initWithItems(list);
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    enabled_ = true;

    Size win = Director::shared().getWinSize();
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    // In a 480 x 320 window the menu stands at (240, 160), so an item at (0, 0) appears in the
    // middle.
    setPosition(Point(win.width / 2, win.height / 2));

    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

MenuItem* Menu::itemForWorldPoint(const Point& world) const {
    // Later children are drawn on top, so they answer first.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = as<MenuItem>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void Menu::setOpacity(std::uint8_t opacity) {
    Layer::setOpacity(opacity);
    for (Node* child : children_)
        if (auto* item = as<MenuItem>(child)) item->setOpacity(opacity);
}

void Menu::stopTracking() {
    // Emptying tracked_ first means the menu already tracks nothing when unselected() runs, while
    // the local reference keeps the item alive.
    RefPtr<MenuItem> item = std::move(tracked_);
    if (item && item->isSelected()) item->unselected();
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (tracked_ && child == tracked_.get()) stopTracking();
    Layer::removeChild(child, cleanup);
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while an item is tracked, so tracked_ is not replaced mid-touch.
    if (tracked_ || !enabled_ || !isShownOnScreen()) return false;
    MenuItem* item = itemForWorldPoint(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_) return;
    // Also false when another item now covers the tracked one, or when it was hidden or disabled
    // during the touch.
    bool over = itemForWorldPoint(touch->getLocation()) == tracked_.get();
    if (over && !tracked_->isSelected())
        tracked_->selected();
    else if (!over && tracked_->isSelected())
        tracked_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_) return;
    // A reference of its own, because stopTracking empties tracked_ before the item is activated.
    RefPtr<MenuItem> item = tracked_;
    bool over = itemForWorldPoint(touch->getLocation()) == item.get();
    stopTracking();
    // Tracking is over before the callback, which may remove this menu.
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch*) { stopTracking(); }

}  // namespace engine
