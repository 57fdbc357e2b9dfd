#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}  // namespace engine

class PuzzleRootLayer;

// Small helpers of the puzzle frame's views.
namespace puzzle_ui {

// An autoreleased sprite of the picture file; a missing picture (logged by
// the texture cache) gives an empty sprite, so a layout never meets null.
engine::Sprite* MakeSprite(const char* file);
// The same from a frame of the sprite-frame cache (a missing frame is
// logged).
engine::Sprite* MakeFrameSprite(const char* frame_name);
// Shows another picture file in the sprite, keeping its place, anchor and
// the rest; a missing picture leaves it as it is. True when it changed.
bool SetSpriteImage(engine::Sprite* sprite, const char* file);
// The same with a frame of the sprite-frame cache.
bool SetSpriteFrame(engine::Sprite* sprite, const char* frame_name);
// The picture file the sprite shows, as the texture cache keys it (a full
// path ending in the file's name), or empty.
std::string SpriteImage(const engine::Sprite* sprite);
// Whether the picture file is there and not empty.
bool ImageExists(const char* file);
// A label of the text centred in a box of the node's size, laid over the
// node (its child, anchored at its centre).
engine::LabelTTF* AddCentredLabel(engine::Node* node, const char* text, const char* font, float size);
// The window size in design points.
engine::Size WinSize();
// The centre of the frame's free middle area, between its top and bottom
// bars: where the boards of types 1, 2 and 4 stand.
engine::Point MiddleAreaCentre(const PuzzleRootLayer* frame);

}  // namespace puzzle_ui
