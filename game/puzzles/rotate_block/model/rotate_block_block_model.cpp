/*
 * Keeps one tile's angle and announces its changes. Shakes end in ShakeTo and turns in
 * RotateToAngle, and both store the new angle before posting, so an observer reads the finished
 * state.
 */
#include "puzzles/rotate_block/model/rotate_block_block_model.h"

#include "engine/base/NotificationCenter.h"
#include "utils/random_util.h"

namespace {
constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;
constexpr int kMostQuarters = 3;
}  // namespace

RotateBlockBlockModel::RotateBlockBlockModel() = default;

RotateBlockBlockModel::~RotateBlockBlockModel() = default;

bool RotateBlockBlockModel::init(int id, const engine::Point& coord) {
    id_ = id;
    coord_ = coord;
    angle_ = 0;
    return true;
}

void RotateBlockBlockModel::Shake() {
    ShakeTo(RandomUtil::Random_0_Max(kMostQuarters));
}

void RotateBlockBlockModel::ShakeTo(int quarters) {
    // The double modulo brings negative counts into 0 to 3 as well: -1 gives 3 and so 270 degrees,
    // 5 gives 1 and so 90.
    angle_ = static_cast<float>((quarters % 4 + 4) % 4 * kQuarterTurn);
    engine::NotificationCenter::shared().postNotification(kDidSetRotation, this);
}

void RotateBlockBlockModel::Rotate() {
    RotateToAngle(angle_ + kQuarterTurn);
}

void RotateBlockBlockModel::RotateToZero() {
    RotateToAngle(0);
}

void RotateBlockBlockModel::RotateToAngle(float x) {
    // A turn from 270 makes 360, which becomes 0, and -90 becomes 270.
    const int whole = static_cast<int>(x) % kFullTurn;
    angle_ = static_cast<float>(whole < 0 ? whole + kFullTurn : whole);
    engine::NotificationCenter::shared().postNotification(kDidRotate, this);
}
