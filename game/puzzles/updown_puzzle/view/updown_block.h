#pragma once

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Touch;
}

class UpdownManager;

// One piece of the up-down row on screen (the empty slot is one too and
// moves like a piece, unseen). The model says which slot it lies in and
// what it is; the sprite shows that and passes taps on.
class UpdownBlock : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    // Autoreleased; its frame from the manager's atlas.
    static UpdownBlock* create(UpdownManager* manager, int state, int index);

    virtual int index() const { return index_; }
    virtual void set_index(int index) { index_ = index; }
    virtual bool is_empty() const { return is_empty_; }
    virtual void set_is_empty(bool empty) { is_empty_ = empty; }
    virtual int state() const { return state_; }
    virtual void set_state(int state) { state_ = state; }
    void set_manager(UpdownManager* manager) { manager_ = manager; }

    // "<key>_upper.png" or "<key>_lower.png" (the empty slot: the upper one,
    // hidden).
    std::string GetBlockImgName() const;
    // Shows its state.
    void UpdateBlockTexture();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;

private:
    UpdownManager* manager_ = nullptr;
    int index_ = 0;
    bool is_empty_ = false;
    int state_ = 0;
};
