/*
 * Builds a point's sprite from a cached frame and gives it its coord.
 */
#include "puzzles/circuit_puzzle/entity/circuit_puzzle_touch_point.h"

#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/circuit_puzzle/entity/circuit_puzzle_touch_point";

}  // namespace

CircuitPuzzleTouchPoint::CircuitPuzzleTouchPoint() = default;
CircuitPuzzleTouchPoint::~CircuitPuzzleTouchPoint() = default;

bool CircuitPuzzleTouchPoint::init(const std::string& key, const CircuitPuzzleCoord& coord) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(key + "_point.png");
    if (!frame || !initWithSpriteFrame(frame)) {
        PM_FAILED_CHECK(kSourcePath);
        engine::Sprite::init();
    }
    // Set after a missing frame too, so the comparison operators, which look at the coord alone,
    // still tell empty sprites apart.
    set_coord(coord);
    return true;
}
