#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class SolitaireManager;

// The magic-square sums' background, on which the blocks, the rack slots,
// the cards and the sum labels lie.
class SolitaireView : public engine::Sprite {
public:
    static SolitaireView* create();

    // Negative numbers are the failed check.
    bool Init(SolitaireManager* manager, int x, int y, int card_num, int card_frame_num);
    // "<system key>_bg.png", lower-left corner at the view's origin.
    void InitBackground();
    void LoadView() {}
    SolitaireManager* manager() const { return manager_; }

private:
    SolitaireManager* manager_ = nullptr;
    std::string system_key_;
    int x_ = 0;
    int y_ = 0;
    int card_num_ = 0;
    int card_frame_num_ = 0;
};
