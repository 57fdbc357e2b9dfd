#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class TouchBlockManager;

// One button of the cross-buttons grid: a sprite of the asset's atlas
// showing the state its manager's model holds (lit or unlit). It takes
// touches at priority 1, swallowing the presses it claims.
class TouchBlockBlock : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 1;

    TouchBlockBlock();
    ~TouchBlockBlock() override;

    // Button `index` of the manager, showing lit or unlit. A null manager
    // or a negative index is the failed check (false).
    bool Init(TouchBlockManager* manager, int index, bool lit);
    // UpdateBlock.
    void MakeBlock();
    void UpdateBlock();
    // Flips the state and shows it.
    void SwitchState();
    void ChangeState(bool lit);
    bool GetState() const;
    // Shows the frame of the state.
    void RefreshBlock();
    void AddToTouchDispatcher();
    void RemoveToTouchDispatcher();

    int index() const { return index_; }
    TouchBlockManager* manager() const { return manager_; }
    void set_manager(TouchBlockManager* manager) { manager_ = manager; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    TouchBlockManager* manager_ = nullptr;  // not retained
    int index_ = -1;
};
