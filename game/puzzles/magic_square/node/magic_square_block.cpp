/*
 * Sets up the sprite of one hole and stores its index, manager and image key, but only after its
 * frame was found.
 */
#include "puzzles/magic_square/node/magic_square_block.h"

MagicSquareBlock::MagicSquareBlock() = default;

MagicSquareBlock::~MagicSquareBlock() {
    manager_ = nullptr;
}

bool MagicSquareBlock::initWithManager(MagicSquareManager* manager, int index, const std::string& image_key) {
    if (!initWithSpriteFrameName(image_key + "_block_back.png")) return false;
    manager_ = manager;
    index_ = index;
    image_key_ = image_key;
    return true;
}
