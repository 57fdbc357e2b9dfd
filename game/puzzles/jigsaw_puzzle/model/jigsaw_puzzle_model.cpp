/*
 * Holds the jigsaw's rules as arithmetic on sizes and points. Load fills in the pieces, then
 * SetGeometry must supply the sizes, because the goals, the drag range and both layouts depend on
 * them. After that DragBy moves piece centres, and CheckComplete snaps pieces and sets the flags
 * IsSolved reads. A goal is a corner while a dragged position is a centre, so MoveToGoal and
 * CheckGoal shift by half the piece's size.
 */
#include "puzzles/jigsaw_puzzle/model/jigsaw_puzzle_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/random_util.h"

namespace {

const char* const kSourcePath = "puzzles/jigsaw_puzzle/model/jigsaw_puzzle_model";
constexpr int kAlignTop = 0;
constexpr int kAlignMiddle = 1;
constexpr int kLayoutRandom = 0;
constexpr int kLayoutRows = 1;

}  // namespace

bool JigsawPuzzleModel::Load(const engine::Dictionary* args) {
    // Cleared before anything is read, so a failed load leaves no key, lists or pieces of an
    // earlier puzzle behind.
    pieces_.clear();
    key_.clear();
    xs_.clear();
    ys_.clear();
    auto* key = args ? engine::as<engine::String>(args->objectForKey("system_key")) : nullptr;
    // Parsed into locals, so the members are written only after every argument has passed.
    std::vector<int> xs, ys;
    int i_align = 0, s_align = 0;
    if (!key || !puzzle_args::IntList(puzzle_args::Array(args, "position_x"), xs) ||
        !puzzle_args::IntList(puzzle_args::Array(args, "position_y"), ys) ||
        !puzzle_args::Int(args, "i_align", i_align) || !puzzle_args::Int(args, "s_align", s_align) ||
        xs.size() != ys.size()) {
        ReportFailedCheck(kSourcePath, "LoadData", __LINE__);
        return false;
    }
    key_ = key->str();
    xs_ = std::move(xs);
    ys_ = std::move(ys);
    i_align_ = i_align;
    s_align_ = s_align;
    pieces_.assign(xs_.size(), Piece());
    return true;
}

void JigsawPuzzleModel::SetGeometry(const engine::Size& background, const engine::Size& solution,
                                    const std::vector<engine::Size>& pieces) {
    background_ = background;
    solution_ = solution;
    for (int i = 0; i < piece_count(); ++i) {
        Piece& piece = pieces_[i];
        piece.size = i < static_cast<int>(pieces.size()) ? pieces[i] : engine::Size();
        // The data counts y down from the outline's top, node space counts up from its bottom: in
        // an outline 400 high, a position_y of 1505 gives 400 - 150.5 = 249.5. The unit is a
        // float, so the half pixel is kept.
        piece.goal = engine::Point(xs_[i] / kPositionUnit, solution.height - ys_[i] / kPositionUnit);
        piece.on_goal = false;
        piece.z = 0;
        piece.position = piece.goal;
    }
}

const JigsawPuzzleModel::Piece* JigsawPuzzleModel::piece(int index) const {
    return ValidIndex(index) ? &pieces_[index] : nullptr;
}

float JigsawPuzzleModel::solution_y() const {
    // With a background 600 high and an outline 400 high, the top alignment answers 400 and the
    // middle one 300.
    if (i_align_ == kAlignTop) return background_.height - solution_.height / 2;
    if (i_align_ == kAlignMiddle) return background_.height / 2;
    return 0;
}

float JigsawPuzzleModel::GetMinX(const engine::Size& size) const {
    // The first term is the background's left edge seen from the outline's space. An outline 600
    // wide on a background 1000 wide puts that edge at -200, so a piece 100 wide may have its
    // centre from -150 up to GetMaxX's 750.
    return (solution_.width - background_.width) / 2 + size.width / 2;
}

float JigsawPuzzleModel::GetMaxX(const engine::Size& size) const {
    return GetMinX(size) + background_.width - size.width;
}

float JigsawPuzzleModel::GetMinY(const engine::Size& size) const {
    // The background's bottom edge in the outline's space is half the outline's height less its
    // centre's height on the background: 400 high with its centre at 300 gives 200 - 300 = -100.
    return solution_.height / 2 - solution_y() + size.height / 2;
}

float JigsawPuzzleModel::GetMaxY(const engine::Size& size) const {
    return GetMinY(size) + background_.height - size.height;
}

void JigsawPuzzleModel::LayOutAtRandom() {
    const int count = piece_count();
    for (Piece& piece : pieces_) {
        const float low = GetMinX(piece.size), high = GetMaxX(piece.size);
        piece.position = engine::Point(low + (high - low) * RandomUtil::Random_0_1(), GetMinY(piece.size));
        // The cast drops the fraction, so with 8 pieces a factor of 0.99 gives 7. Pieces may share
        // a z-order.
        piece.z = static_cast<int>(static_cast<float>(count) * RandomUtil::Random_0_1());
    }
}

bool JigsawPuzzleModel::LayOutInRows() {
    const int count = piece_count();
    // Rows and pieces per row divide below.
    if (count == 0 || background_.width <= 0) {
        ReportFailedCheck(kSourcePath, "ArrangeCellInRow", __LINE__);
        return false;
    }
    float total = 0, tallest = 0;
    for (const Piece& piece : pieces_) {
        total += piece.size.width;
        tallest = std::max(tallest, piece.size.height);
    }
    // Pieces without width still make one row.
    const int rows = std::max(1, static_cast<int>(std::ceil(total / background_.width)));
    // Rounds up so the rows can hold every piece. Seven pieces 2500 wide together on a background
    // 1000 wide make 3 rows of (7 + 2) / 3 = 3, filled with 3, 3 and 1.
    const int per_row = std::max(1, (count + rows - 1) / rows);
    const float gap = kRowGap / engine::Director::shared().getContentScaleFactor();
    const float row_height = tallest + gap;
    // The positions below are worked out from the background's lower-left corner; these offsets
    // move them into the outline's space.
    const float offset_x = (solution_.width - background_.width) / 2;
    const float offset_y = solution_.height / 2 - solution_y();
    for (int i = 0; i < count; ++i) {
        const int row = i / per_row;
        // A short last row is spread over the whole width too: its single piece on a width of 1000
        // sits at 500 before the offset.
        const int in_row = std::min(per_row, count - per_row * row);
        pieces_[i].position =
            engine::Point((static_cast<float>(i % per_row) + 0.5f) * background_.width / static_cast<float>(in_row) +
                              offset_x,
                          (static_cast<float>(rows - 1 - row) + 0.5f) * row_height + offset_y);
        pieces_[i].z = 0;
    }
    return true;
}

bool JigsawPuzzleModel::LayOut() {
    if (s_align_ == kLayoutRandom) {
        LayOutAtRandom();
        // The random layout has no failure of its own, so the piece count decides whether anything
        // was laid out.
        return piece_count() > 0;
    }
    if (s_align_ == kLayoutRows) return LayOutInRows();
    return false;
}

engine::Point JigsawPuzzleModel::DragBy(int index, const engine::Point& delta) {
    if (!ValidIndex(index)) return engine::Point();
    Piece& piece = pieces_[index];
    engine::Point p = piece.position + delta;
    // The upper bound is applied last, so it wins when a piece is wider than the background and
    // the range is turned around.
    p.x = std::min(std::max(p.x, GetMinX(piece.size)), GetMaxX(piece.size));
    p.y = std::min(std::max(p.y, GetMinY(piece.size)), GetMaxY(piece.size));
    piece.position = p;
    return p;
}

void JigsawPuzzleModel::MoveToGoal(int index) {
    if (!ValidIndex(index)) return;
    Piece& piece = pieces_[index];
    piece.position = engine::Point(piece.goal.x + piece.size.width / 2, piece.goal.y - piece.size.height / 2);
}

bool JigsawPuzzleModel::CheckGoal(int index) {
    // A piece already home answers false, so CheckComplete does not list it a second time.
    if (!ValidIndex(index) || pieces_[index].on_goal) return false;
    Piece& piece = pieces_[index];
    const float w = piece.size.width, h = piece.size.height;
    // A piece 80 wide snaps when it is less than 8 pixels off across. The comparison is strict, so
    // a piece without area never snaps.
    if (std::fabs(piece.goal.x + w / 2 - piece.position.x) < kSnapTolerance * w &&
        std::fabs(piece.goal.y - h / 2 - piece.position.y) < kSnapTolerance * h) {
        MoveToGoal(index);
        piece.on_goal = true;
        return true;
    }
    return false;
}

std::vector<int> JigsawPuzzleModel::CheckComplete() {
    std::vector<int> snapped;
    for (int i = 0; i < piece_count(); ++i) {
        if (CheckGoal(i)) snapped.push_back(i);
        // This makes the order count: a piece dropped on its place stays loose until all before it
        // are home. With 0 and 2 well placed but not 1, only 0 snaps; once 1 is right, 1 and 2
        // snap in the same call.
        if (!pieces_[i].on_goal) break;
    }
    return snapped;
}

bool JigsawPuzzleModel::IsSolved() const {
    return std::all_of(pieces_.begin(), pieces_.end(), [](const Piece& piece) { return piece.on_goal; });
}

void JigsawPuzzleModel::ShowAnswer() {
    for (int i = 0; i < piece_count(); ++i) MoveToGoal(i);
}
