#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class ConnectSameBlockManager;
class ConnectSameBlockView;

// The connect same board's background, the parent of every cell and the
// board's only touch receiver (priority 0, swallowing): a touch's
// beginning and each of its moves go to the manager as the cell under the
// finger. It takes no touch once the puzzle is solved.
class ConnectSameBlockBg : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    ConnectSameBlockBg();
    ~ConnectSameBlockBg() override;

    // The frame "<asset>_bg.png". A null manager or view is the failed
    // check (the background then takes no touch).
    bool Init(ConnectSameBlockManager* manager, ConnectSameBlockView* view);

    void AddToTouchDispatcher();
    void RemoveFromTouchDispatcher();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;

private:
    ConnectSameBlockManager* manager_ = nullptr;  // not retained
    ConnectSameBlockView* view_ = nullptr;        // its parent
};
