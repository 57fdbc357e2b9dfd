#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class MagicSquareManager;

// One hole of the peg solitaire board (the image key + "_block_back.png").
class MagicSquareBlock : public engine::Sprite {
public:
    MagicSquareBlock();
    ~MagicSquareBlock() override;

    // The hole frame of the key (false when it is missing), the index and
    // the manager (not retained).
    bool initWithManager(MagicSquareManager* manager, int index, const std::string& image_key);

    int index() const { return index_; }
    MagicSquareManager* manager() const { return manager_; }
    // Every hole is one.
    bool flag() const { return flag_; }
    const std::string& image_key() const { return image_key_; }

private:
    int index_ = 0;
    MagicSquareManager* manager_ = nullptr;
    bool flag_ = true;
    std::string image_key_;
};
