#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class MemorySelectionGameSpriteDelegate;

// One bottle of the which-came-N-th board; its tag is its number. It takes
// touches at priority 1, swallowing: a touch that begins on its picture
// (edges included) is claimed and passed to the delegate, even while the
// bottle is still hidden, so taps during the showing reach nothing else.
class MemorySelectionGameSprite : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 1;

    MemorySelectionGameSprite();
    ~MemorySelectionGameSprite() override;

    void set_delegate(MemorySelectionGameSpriteDelegate* delegate) { delegate_ = delegate; }
    MemorySelectionGameSpriteDelegate* delegate() const { return delegate_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    MemorySelectionGameSpriteDelegate* delegate_ = nullptr;  // not retained
};
