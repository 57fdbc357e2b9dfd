#pragma once

// Small nodes that screen tests put on stage to see where touches, closes
// and frees go.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"
#include "views/base/popup/base_popup.h"
#include "views/base/popup/popup_delegate.h"

namespace testing_support {

// A popup with one menu item (the menu priority, swallowing) over a
// rectangle of the window; records taps on it into a shared log under its
// name, and its own destruction.
class ProbePopup : public BasePopup {
public:
    ProbePopup(std::vector<std::string>* log, std::string name,
               const engine::Rect& area = {100, 100, 200, 200})
        : log_(log), name_(std::move(name)) {
        InitWithDelegate(nullptr);
        item_ = engine::MenuItem::create(this, engine::objectHandler(&ProbePopup::OnTap));
        item_->setAnchorPoint(engine::Point(0, 0));
        item_->setContentSize(area.size);
        item_->setPosition(area.origin);
        engine::Menu* menu = engine::Menu::create(item_);
        menu->setPosition(engine::Point(0, 0));
        addChild(menu);
    }
    ~ProbePopup() override {
        if (destroyed_) *destroyed_ = true;
    }

    void OnTap(engine::Ref*) {
        if (log_) log_->push_back(name_);
        if (on_tap) on_tap(this);
    }

    const std::string& name() const { return name_; }
    engine::MenuItem* item() const { return item_; }
    void WatchDestruction(bool* flag) { destroyed_ = flag; }

    std::function<void(ProbePopup*)> on_tap;

private:
    std::vector<std::string>* log_;
    std::string name_;
    engine::MenuItem* item_ = nullptr;
    bool* destroyed_ = nullptr;
};

// A touch handler at a chosen priority that claims every touch (without
// swallowing unless told) and logs each phase as "<name> began" and so on.
class TouchProbe : public engine::Ref, public engine::TouchDelegate {
public:
    TouchProbe(std::vector<std::string>* log, std::string name, int priority, bool swallow = false)
        : log_(log), name_(std::move(name)) {
        engine::Director::shared().getTouchDispatcher()->addTargetedDelegate(this, priority, swallow);
    }
    void Unregister() { engine::Director::shared().getTouchDispatcher()->removeDelegate(this); }

    bool onTouchBegan(engine::Touch*) override {
        log_->push_back(name_ + " began");
        return true;
    }
    void onTouchEnded(engine::Touch*) override { log_->push_back(name_ + " ended"); }
    void onTouchCancelled(engine::Touch*) override { log_->push_back(name_ + " cancelled"); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Counts what a popup's delegate hears.
class CountingPopupDelegate : public PopupDelegate {
public:
    void PopupWillClosed(BasePopup* popup) override { closed.push_back(popup); }
    std::vector<BasePopup*> closed;
};

}  // namespace testing_support
