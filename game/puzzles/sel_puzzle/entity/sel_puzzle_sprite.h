#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class SelPuzzleManager;

// One object of the pick-the-object picture: a sprite of the puzzle's atlas
// with a back-light child that shows while it is the chosen one. It takes
// taps at priority 15 (under every other piece), swallowing them.
class SelPuzzleSprite : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 15;
    static constexpr int kBacklightZOrder = -1;

    SelPuzzleSprite();
    ~SelPuzzleSprite() override;

    // An empty sprite that knows its manager and its number (from 1). True.
    bool Init(SelPuzzleManager* manager, int index);
    // Makes the back-light once, shows the frame on it, centres it on the
    // object and hides it.
    void SetBacklight(const char* frame_name);
    void BacklightVisible(bool visible);
    void AddToTouchDispatcher();
    void RemoveFromTouchDispatcher();

    int index() const { return index_; }
    SelPuzzleManager* manager() const { return manager_; }
    void set_manager(SelPuzzleManager* manager) { manager_ = manager; }
    engine::Sprite* backlight() const { return backlight_.get(); }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    SelPuzzleManager* manager_ = nullptr;  // not retained
    int index_ = 0;
    engine::RefPtr<engine::Sprite> backlight_;
};
