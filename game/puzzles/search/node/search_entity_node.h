#pragma once

#include <string>

#include "engine/scene/Sprite.h"

// The batch holding the objects of a find-the-object picture, over the
// texture of the puzzle's atlas.
class SearchEntityNode : public engine::SpriteBatchNode {
public:
    SearchEntityNode();
    ~SearchEntityNode() override;

    // A missing texture still makes the node (logged): its objects then
    // show no picture.
    bool initByTextureName(const std::string& texture_file, unsigned int capacity);
};
