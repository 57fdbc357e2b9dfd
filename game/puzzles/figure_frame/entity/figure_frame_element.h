#pragma once

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class FigureFrameBlock;

// One cell of a block, drawn with the block's element frame. It takes the
// touches that land on it while its mask entry is a cell of the shape, and
// hands the lift, the drag and the drop to its block. The cells of the
// block lifted last are asked first (a lower priority than the others').
class FigureFrameElement : public engine::Sprite, public engine::TouchDelegate {
public:
    // The lifted block's cells, and every other block's.
    static constexpr int kTopTouchPriority = 5;
    static constexpr int kTouchPriority = 6;

    FigureFrameElement();
    ~FigureFrameElement() override;

    // The frame named frame_name (a missing frame leaves an empty sprite);
    // a null block is the failed check. True.
    bool InitWithBlock(FigureFrameBlock* block, const std::string& frame_name, int index);
    void UpdateTouchPriority(int priority);

    FigureFrameBlock* block() const { return block_; }
    int index() const { return index_; }
    bool moved() const { return moved_; }
    int touch_priority() const { return priority_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    FigureFrameBlock* block_ = nullptr;  // the parent block
    bool moved_ = false;
    int index_ = 0;
    int priority_ = kTopTouchPriority;
};
