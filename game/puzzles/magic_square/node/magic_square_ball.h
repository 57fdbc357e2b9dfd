#pragma once

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Sprite.h"

class MagicSquareManager;

// One peg (the image key + "_block_on.png"). The player drags it and drops
// it on another hole; it takes touches at priority 0 without swallowing
// while it is on stage. The board's state is the manager's: pegs are made
// anew from it after every drop.
class MagicSquareBall : public engine::Sprite, public engine::TouchDelegate {
public:
    static constexpr int kTouchPriority = 0;

    MagicSquareBall();
    ~MagicSquareBall() override;

    // The peg frame of the key (false when it is missing or the index is
    // negative, the latter the failed check).
    bool initWithManager(MagicSquareManager* manager, int index, const std::string& image_key);

    virtual int index() const { return index_; }
    virtual void set_index(int index) { index_ = index; }
    MagicSquareManager* manager() const { return manager_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    int index_ = 0;
    MagicSquareManager* manager_ = nullptr;
};
