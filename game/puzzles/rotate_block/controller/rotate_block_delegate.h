#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Touch;
}

class RotateBlockBlock;
class RotateBlockController;

// The tiles' touches, turned into moves of the model through the
// controller.
class RotateBlockDelegate : public engine::Ref {
public:
    // A touched tile comes to the front of its siblings while it turns.
    static constexpr int kTouchedZOrder = 1;
    static constexpr int kRestZOrder = 0;

    RotateBlockDelegate();
    ~RotateBlockDelegate() override;

    bool init(RotateBlockController* controller);

    // The tile's model turns a quarter and the solved state is reported at
    // once. A tile without a model is the failed check.
    void DidBlockTouchBegin(RotateBlockBlock* block, engine::Touch* touch);
    void DidBlockTouchMoved(RotateBlockBlock* block, engine::Touch* touch);
    void DidBlockTouchEnded(RotateBlockBlock* block, engine::Touch* touch);

private:
    RotateBlockController* controller_ = nullptr;  // owns this
};
