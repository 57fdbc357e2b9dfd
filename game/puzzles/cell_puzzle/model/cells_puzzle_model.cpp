#include "puzzles/cell_puzzle/model/cells_puzzle_model.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/random_util.h"

CellsPuzzleModel::ReadResult CellsPuzzleModel::ReadArgs(const engine::Dictionary* args, Params* params) {
    *params = Params();
    // In this order; the first that is missing or not positive ends it.
    const struct {
        const char* key;
        int* value;
    } sizes[] = {{"x_size", &params->x_size}, {"y_size", &params->y_size}, {"shuffle_num", &params->shuffle_num}};
    for (const auto& size : sizes) {
        if (!puzzle_args::Int(args, size.key, *size.value) || *size.value <= 0) {
            *size.value = 0;
            return ReadResult::kMissingSize;
        }
    }
    int blank = -1;
    if (puzzle_args::Int(args, "blank_index", blank) && blank >= 0) {
        // The product cannot overflow for boards a picture can be cut into;
        // long keeps absurd sizes from wrapping.
        if (static_cast<long long>(blank) >= static_cast<long long>(params->x_size) * params->y_size)
            return ReadResult::kBlankOutside;
        params->blank_index = blank;
    }
    return ReadResult::kOk;
}

engine::Rect CellsPuzzleModel::TileRect(const engine::Rect& picture, bool rotated, int x_size, int y_size, int i) {
    if (x_size <= 0 || y_size <= 0) return engine::Rect();
    const int column = i % x_size;
    const int row = i / x_size;
    if (!rotated) {
        const float w = picture.size.width / x_size;
        const float h = picture.size.height / y_size;
        return engine::Rect(picture.origin.x + column * w, picture.origin.y + row * h, w, h);
    }
    // The upright picture turned a quarter clockwise: upright (x, y) (y
    // down) lies at (H - y, x) of the stored region, so the upright rows run
    // right to left and the columns top to bottom.
    const float w = picture.size.width / x_size;
    const float h = picture.size.height / y_size;
    return engine::Rect(picture.origin.x + picture.size.height - (row + 1) * h, picture.origin.y + column * w, w, h);
}

void CellsPuzzleModel::Build(const Params& params) {
    x_size_ = params.x_size;
    y_size_ = params.y_size;
    shuffle_num_ = params.shuffle_num;
    const int count = x_size_ * y_size_;
    origin_at_.resize(count);
    position_of_.resize(count);
    for (int i = 0; i < count; ++i) origin_at_[i] = position_of_[i] = i;
    blank_origin_ = params.blank_index >= 0 && params.blank_index < count ? params.blank_index : count - 1;
    blank_position_ = blank_origin_;
}

void CellsPuzzleModel::Clear() {
    x_size_ = y_size_ = shuffle_num_ = 0;
    blank_origin_ = blank_position_ = -1;
    origin_at_.clear();
    position_of_.clear();
}

int CellsPuzzleModel::OriginAt(int position) const {
    return position >= 0 && position < cell_count() ? origin_at_[position] : -1;
}

int CellsPuzzleModel::PositionOf(int origin) const {
    return origin >= 0 && origin < cell_count() ? position_of_[origin] : -1;
}

int CellsPuzzleModel::MovableDirection(int position) const {
    if (position < 0 || position >= cell_count() || position == blank_position_) return kNone;
    const int gap = blank_position_;
    if (Row(gap) == Row(position)) {
        if (gap == position + 1) return kRight;
        if (gap == position - 1) return kLeft;
    }
    if (Column(gap) == Column(position)) {
        if (gap == position + x_size_) return kDown;
        if (gap == position - x_size_) return kUp;
    }
    return kNone;
}

bool CellsPuzzleModel::MoveBlank(int direction) {
    if (empty()) return false;
    const int p = blank_position_;
    int q = -1;
    switch (direction) {
        case kUp:
            if (Row(p) > 0) q = p - x_size_;
            break;
        case kLeft:
            if (Column(p) > 0) q = p - 1;
            break;
        case kRight:
            if (Column(p) < x_size_ - 1) q = p + 1;
            break;
        case kDown:
            if (Row(p) < y_size_ - 1) q = p + x_size_;
            break;
        default:
            break;
    }
    if (q < 0) return false;
    SwapEntries(p, q);
    blank_position_ = q;
    return true;
}

bool CellsPuzzleModel::MoveTile(int position) {
    const int direction = MovableDirection(position);
    return direction != kNone && MoveBlank(5 - direction);
}

int CellsPuzzleModel::AdmissibleDistance() const {
    int sum = 0;
    for (int p = 0; p < cell_count(); ++p) {
        const int origin = origin_at_[p];
        sum += std::abs(Column(p) - Column(origin)) + std::abs(Row(p) - Row(origin));
    }
    return sum;
}

bool CellsPuzzleModel::IsSuccess() const {
    return !empty() && AdmissibleDistance() == 0;
}

void CellsPuzzleModel::Shake() {
    if (empty()) return;
    const int steps = std::min(shuffle_num_, kMaxStepsPerPass);
    const double far_enough = shuffle_num_ * 0.25;
    // Reverse draws are dropped; a bound on the draws keeps even a source
    // that keeps drawing them from walking forever.
    const long long max_draws = 8LL * (steps + 1) * kMaxShufflePasses;
    int last = kNone;
    int count = 0;
    int passes = 0;
    for (long long draw = 0; draw < max_draws; ++draw) {
        const int d = RandomUtil::Random_0_Max(3) + 1;
        if (d + last == 5) continue;
        MoveBlank(d);
        ++count;
        last = d;
        if (count <= steps) continue;
        if (AdmissibleDistance() > far_enough || ++passes >= kMaxShufflePasses) break;
        count = 0;
    }
    // A walk that came back home (always on a board too small to get far):
    // one step away, the first the gap can take.
    if (IsSuccess())
        for (int d = kUp; d <= kDown; ++d)
            if (MoveBlank(d)) break;
}

void CellsPuzzleModel::ShowAnswer() {
    for (int i = 0; i < cell_count(); ++i) origin_at_[i] = position_of_[i] = i;
    blank_position_ = blank_origin_;
}

void CellsPuzzleModel::SwapEntries(int a, int b) {
    std::swap(origin_at_[a], origin_at_[b]);
    position_of_[origin_at_[a]] = a;
    position_of_[origin_at_[b]] = b;
}
