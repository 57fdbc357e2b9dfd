/*
 * Turns the puzzle's arguments into parallel lists of pieces, goals and marks, all indexed by
 * piece, and decides when the figure is complete. Load checks the data in local variables before
 * it fills the lists. Moves change only the pieces; CompleteCheck then clears the marks and walks
 * the pieces through CompleteLocatedState, which runs the group tests before it looks at a piece's
 * own goal. The group tests write checking_, so they must come before it is read. A complete
 * result sets completed_, which stops DragBy and Rotate.
 */
#include "puzzles/match_figure/model/match_figure_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "engine/platform/Platform.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "puzzles/match_figure/model/match_figure_model";

// A null array gives an empty list. Elements that are not integers are skipped, so later values
// move up.
std::vector<int> ToInts(const engine::Array* array) {
    std::vector<int> values;
    if (!array) return values;
    for (engine::Ref* element : *array)
        if (auto* value = engine::as<engine::Integer>(element)) values.push_back(value->getValue());
    return values;
}

}  // namespace

void MatchFigureModel::Clear() {
    blocks_.clear();
    goals_.clear();
    same_blocks_.clear();
    checking_.clear();
    completed_ = false;
}

bool MatchFigureModel::Load(const engine::Dictionary* args) {
    Clear();
    int count = 0, step = 0, frame_y = 0;
    std::vector<int> xs, ys, angles, goal_xs, goal_ys;
    engine::Array* goal_angles = puzzle_args::Array(args, "com_rotated_angle");
    // Each array gives its first count integers.
    const auto ints = [args, &count](const char* key, std::vector<int>& out) {
        return puzzle_args::IntList(puzzle_args::Array(args, key), out, puzzle_args::IntegerItem,
                                    static_cast<std::size_t>(count));
    };
    // The order matters: args is tested before it is read, and count is read and found not
    // negative before ints casts it to an unsigned size, where -1 would become a huge length.
    bool good = args && puzzle_args::Int(args, "block_num", count) && count >= 0 &&
                puzzle_args::Int(args, "rotate_angle", step) && puzzle_args::Int(args, "frame_y", frame_y) &&
                ints("point_x", xs) && ints("point_y", ys) && ints("rotated_angle", angles) &&
                ints("com_point_x", goal_xs) && ints("com_point_y", goal_ys) && goal_angles &&
                static_cast<int>(goal_angles->count()) >= count;
    std::vector<std::vector<int>> accepted;
    for (int i = 0; good && i < count; ++i) {
        auto* text = engine::as<engine::String>(goal_angles->objectAtIndex(i));
        engine::Array* list = text ? StringUtil::GetIntValFromStringSplit(text->getCString()) : nullptr;
        if (!list) good = false;
        accepted.push_back(ToInts(list));
    }
    std::vector<std::vector<int>> groups;
    if (good) {
        auto* texts = engine::as<engine::Array>(args->objectForKey("same_blocks"));
        for (engine::Ref* list : *StringUtil::GetIntValFromStringArray(texts)) {
            groups.push_back(ToInts(engine::as<engine::Array>(list)));
            // Members are indexes from 0: with 6 pieces, 5 passes and 6 fails.
            // IsSameBlockDupLocated indexes blocks_ with them unchecked and relies on this test.
            for (int member : groups.back())
                if (member < 0 || member >= count) good = false;
        }
    }
    if (!good) {
        ReportFailedCheck(kSourcePath, "MakeInitDatas", __LINE__);
        return false;
    }
    // Members are filled only from here on, so failed data leaves the lists as Clear left them,
    // never half built.
    rotate_angle_ = step;
    frame_y_ = kDataScale * static_cast<float>(frame_y);
    for (int i = 0; i < count; ++i) {
        // A piece's number is its index + 1, and a data x of 100 is stored as 200.
        blocks_.emplace_back(BlockStatement::create(
            i + 1, engine::Point(kDataScale * static_cast<float>(xs[i]), kDataScale * static_cast<float>(ys[i])),
            angles[i], false));
        goals_.emplace_back(BlockCompleteState::create(
            i + 1,
            engine::Point(kDataScale * static_cast<float>(goal_xs[i]), kDataScale * static_cast<float>(goal_ys[i])),
            accepted[i]));
    }
    same_blocks_ = std::move(groups);
    checking_.assign(count, 0);
    return true;
}

BlockStatement* MatchFigureModel::statement(int index) const {
    return ValidIndex(index) ? blocks_[index].get() : nullptr;
}

BlockCompleteState* MatchFigureModel::goal(int index) const {
    return ValidIndex(index) ? goals_[index].get() : nullptr;
}

int MatchFigureModel::checking(int index) const {
    return ValidIndex(index) ? checking_[index] : 0;
}

bool MatchFigureModel::DragBy(int index, const engine::Point& delta) {
    if (!ValidIndex(index) || completed_) return false;
    // The length of the movement counts: (1, 0.5) is about 1.12 and is ignored, (1, 1) is about
    // 1.41 and drags.
    if (std::hypot(delta.x, delta.y) < kDragThreshold) return false;
    BlockStatement* block = blocks_[index].get();
    block->set_point(block->point() + delta);
    return true;
}

int MatchFigureModel::Rotate(int index) {
    if (!ValidIndex(index)) return 0;
    BlockStatement* block = blocks_[index].get();
    // With a step of 45, a piece at 315 reaches 360 and is stored as 0. A frozen figure answers
    // the present angle unchanged.
    if (!completed_) block->set_rotated_angle(block->rotated_angle() + rotate_angle_);
    return block->rotated_angle();
}

void MatchFigureModel::ShowAnswer() {
    for (int i = 0; i < block_num(); ++i) {
        const BlockCompleteState* goal = goals_[i].get();
        blocks_[i]->set_point(goal->point());
        // A goal without angles leaves the piece's angle alone; CheckCmpltObj cannot accept such a
        // goal.
        if (!goal->rotated_angle_arr().empty()) blocks_[i]->set_rotated_angle(goal->rotated_angle_arr().front());
    }
    // The usual test decides, so the figure freezes only if the answer itself passes the group
    // rules.
    CompleteCheck();
}

bool MatchFigureModel::IsSameLocated(const engine::Point& p, const engine::Point& q) {
    // The differences lose their fractions before squaring: 19.9 across and 0 down gives 361,
    // which is near, while exactly 20 gives 400, which is not.
    const int a = static_cast<int>(std::fabs(p.x - q.x));
    const int b = static_cast<int>(std::fabs(p.y - q.y));
    return a * a + b * b < kNearDistanceSquared;
}

bool MatchFigureModel::InGroup(const std::vector<int>& group, int index) const {
    return std::find(group.begin(), group.end(), index) != group.end();
}

bool MatchFigureModel::IsSameType(int type_a, int type_b) const {
    if (type_a == type_b) return true;
    for (const auto& group : same_blocks_)
        if (InGroup(group, type_a - 1) && InGroup(group, type_b - 1)) return true;
    return false;
}

bool MatchFigureModel::CheckCmpltObj(int piece, int goal) const {
    if (!ValidIndex(piece) || !ValidIndex(goal)) return false;
    const BlockStatement* block = blocks_[piece].get();
    const BlockCompleteState* state = goals_[goal].get();
    const std::vector<int>& angles = state->rotated_angle_arr();
    return IsSameLocated(state->point(), block->point()) &&
           std::find(angles.begin(), angles.end(), block->rotated_angle()) != angles.end() &&
           IsSameType(block->type(), state->type());
}

// One hit is enough for true, but the loops go on so that the other placed members are marked too.
// Members that are not on a goal keep 0. An empty group answers false.
bool MatchFigureModel::IsSameBlockCorrected(const std::vector<int>& group) {
    bool corrected = false;
    for (int member : group) {
        for (int other : group) {
            if (!CheckCmpltObj(member, other)) continue;
            checking_[member] = 1;
            engine::log("%d used block index", member);
            corrected = true;
        }
    }
    return corrected;
}

bool MatchFigureModel::IsSameBlocksCorrected() {
    bool all = true;
    // Every group is tested, so each marks its members.
    for (const auto& group : same_blocks_)
        if (!IsSameBlockCorrected(group)) all = false;
    return all;
}

bool MatchFigureModel::IsSameBlockDupLocated(const std::vector<int>& group) const {
    for (std::size_t i = 0; i < group.size(); ++i)
        for (std::size_t j = i + 1; j < group.size(); ++j)
            if (group[i] != group[j] && IsSameLocated(blocks_[group[i]]->point(), blocks_[group[j]]->point()))
                return true;
    return false;
}

bool MatchFigureModel::IsSameBlocksDupLocated() const {
    return std::any_of(same_blocks_.begin(), same_blocks_.end(),
                       [this](const std::vector<int>& group) { return IsSameBlockDupLocated(group); });
}

int MatchFigureModel::CompleteLocatedState(int index) {
    if (!ValidIndex(index)) return 0;
    // Two alike pieces on one goal would both be marked as placed while another goal stays empty,
    // so overlaps are ruled out before any marking.
    if (IsSameBlocksDupLocated() || !IsSameBlocksCorrected()) return 0;
    if (checking_[index] == 1) return 1;
    const int type = blocks_[index]->type();
    engine::log("%d, %d", type, goals_[index]->type());
    // Reached by pieces without a mark, ungrouped ones among them. Load numbers pieces from 1, so
    // type - 1 is the piece's own goal.
    return CheckCmpltObj(index, type - 1) ? 1 : 0;
}

bool MatchFigureModel::CompleteCheck() {
    if (completed_) return true;
    // Marks from an earlier check may belong to a piece moved away since.
    std::fill(checking_.begin(), checking_.end(), 0);
    // Stays false when there are no pieces, so an empty board does not count as complete.
    bool complete = false;
    for (int i = 0; i < block_num(); ++i) {
        complete = CompleteLocatedState(i) == 1;
        if (!complete) break;
    }
    completed_ = complete;
    return completed_;
}
