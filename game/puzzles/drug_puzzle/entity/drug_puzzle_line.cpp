/*
 * Shows a line between two corners of a cell grid as one upright picture that is moved, turned in
 * quarter steps and stretched. The Update methods all end in UpdateByPositions, fed either by the
 * two stored corners or by the start corner and a free position.
 */
#include "puzzles/drug_puzzle/entity/drug_puzzle_line.h"

#include <cmath>

#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/entity/drug_puzzle_line";

}  // namespace

DrugPuzzleLine::DrugPuzzleLine() = default;
DrugPuzzleLine::~DrugPuzzleLine() = default;

bool DrugPuzzleLine::initWithKey(const std::string& system_key, const DrugPuzzleCoord& start,
                                 const engine::Size& cell_size, unsigned int y_size) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(system_key + "_line.png");
    if (!frame || !initWithSpriteFrame(frame)) {
        PM_FAILED_CHECK(kSourcePath);
        init();
    }
    start_ = end_ = start;
    ResetLineCoord();
    set_cell_size(cell_size);
    set_y_size(y_size);
    setAnchorPoint(engine::Point(0.5f, 0));
    // Comes after the cell size and row count, which PositionOfCorner needs. Both ends are the
    // same corner here, so the line starts with no length.
    Update();
    return true;
}

void DrugPuzzleLine::set_start_coord(const DrugPuzzleCoord& corner) {
    if (corner == start_) return;
    start_ = corner;
    ResetLineCoord();
}

void DrugPuzzleLine::set_end_coord(const DrugPuzzleCoord& corner) {
    if (corner == end_) return;
    end_ = corner;
    ResetLineCoord();
}

// Swaps the ends so that the line finishes at the given corner, which must be one of its two ends.
// The sprite itself is not moved until an update.
void DrugPuzzleLine::ReverseToSetEndCoord(const DrugPuzzleCoord& corner) {
    if (end_ == corner) return;
    if (start_ != corner) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    std::swap(start_, end_);
}

// Corners count y from the top, positions from the bottom: with 5 rows of height 20, corner y = 0
// lies at 100 and y = 5 at 0.
engine::Point DrugPuzzleLine::PositionOfCorner(const DrugPuzzleCoord& corner) const {
    return engine::Point(cell_size_.width * static_cast<float>(corner.x),
                         cell_size_.height * static_cast<float>(static_cast<int>(y_size_) - corner.y));
}

void DrugPuzzleLine::Update() {
    UpdateByCoords(start_, end_);
}

void DrugPuzzleLine::UpdateByCoords(const DrugPuzzleCoord& a, const DrugPuzzleCoord& b) {
    UpdateByPositions(PositionOfCorner(a), PositionOfCorner(b));
}

void DrugPuzzleLine::UpdateByMovedPosition(const engine::Point& position) {
    UpdateByPositions(PositionOfCorner(start_), position);
}

// Only the longer axis counts, so the line stays straight while a finger drifts: an offset of (30,
// -12) gives 90 degrees and length 30. Equal offsets count as vertical.
void DrugPuzzleLine::UpdateByPositions(const engine::Point& from, const engine::Point& to) {
    setPosition(from);
    const engine::Point d = to - from;
    float length;
    // The picture stands upright: 0 degrees points up, 90 to the right.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        setRotation(d.x > 0 ? 90.0f : -90.0f);
        length = std::fabs(d.x);
    } else {
        setRotation(d.y > 0 ? 0.0f : 180.0f);
        length = std::fabs(d.y);
    }
    const float height = getContentSize().height;
    if (height > 0) setScaleY(length / height);
}
