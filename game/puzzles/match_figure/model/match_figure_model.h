#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/match_figure/model/block_complete_state.h"
#include "puzzles/match_figure/model/block_statement.h"

namespace engine {
class Dictionary;
}

// The match figure's rules, apart from any node: pieces dragged and turned
// by a fixed step must each lie near a goal of its shape at one of the
// goal's angles. Pieces of one "same_blocks" group are interchangeable:
// one of them on another member's goal counts as placed, two of them on
// one spot make the figure incomplete. Once complete the figure is frozen.
// Positions are in the board's space; the data's are half pixels.
class MatchFigureModel {
public:
    // Every coordinate of the data is doubled when read.
    static constexpr float kDataScale = 2;
    // A piece lies on a goal when the whole-pixel distance is below 20 px.
    static constexpr int kNearDistanceSquared = 400;
    // A touch that moves less than this does not drag: it is a tap.
    static constexpr float kDragThreshold = 1.2f;

    // Reads "block_num", "rotate_angle", "point_x", "point_y",
    // "rotated_angle", "com_point_x", "com_point_y", "com_rotated_angle",
    // "frame_y" and "same_blocks" (an absent group list: no groups). A
    // missing key, a negative count, lists shorter than the count, angle
    // lists that are not braced and group members outside the pieces are
    // the failed check and a board without pieces (false).
    bool Load(const engine::Dictionary* args);

    int block_num() const { return static_cast<int>(blocks_.size()); }
    int rotate_angle() const { return rotate_angle_; }
    // The outline figure's distance below the background's top edge.
    float frame_y() const { return frame_y_; }
    BlockStatement* statement(int index) const;
    BlockCompleteState* goal(int index) const;
    const std::vector<std::vector<int>>& same_blocks() const { return same_blocks_; }
    // 1 when the group tests found the piece on a goal of its group.
    int checking(int index) const;
    bool completed() const { return completed_; }
    // A completed figure refuses every move and touch.
    void set_completed(bool completed) { completed_ = completed; }

    // ---- moves (an index outside the pieces, or a frozen figure, does nothing)
    // Moves the piece by the touch's movement; false (no move) below the
    // drag threshold. The piece follows the touch at any angle.
    bool DragBy(int index, const engine::Point& delta);
    // One step of "rotate_angle"; answers the new angle.
    int Rotate(int index);
    // Every piece on its own goal at the goal's first angle, then the
    // completion test (which freezes the figure).
    void ShowAnswer();

    // ---- tests
    static bool IsSameLocated(const engine::Point& p, const engine::Point& q);
    // Equal numbers, or both in one group.
    bool IsSameType(int type_a, int type_b) const;
    // The piece near the goal, at one of its angles, of its shape.
    bool CheckCmpltObj(int piece, int goal) const;
    // Marks every member found on a member's goal; true when one was.
    bool IsSameBlockCorrected(const std::vector<int>& group);
    // Every group corrected (no groups: true).
    bool IsSameBlocksCorrected();
    // Two members within reach of each other.
    bool IsSameBlockDupLocated(const std::vector<int>& group) const;
    // Any group, the last included.
    bool IsSameBlocksDupLocated() const;
    // 1 when the piece counts as placed, else 0.
    int CompleteLocatedState(int index);
    // The walk over the pieces; answers whether the figure is complete now
    // (and stays so: it freezes). The group marks are found afresh each
    // time, so a piece moved off its goal no longer counts.
    bool CompleteCheck();

private:
    bool ValidIndex(int index) const { return index >= 0 && index < block_num(); }
    bool InGroup(const std::vector<int>& group, int index) const;
    void Clear();

    int rotate_angle_ = 0;
    float frame_y_ = 0;
    std::vector<engine::RefPtr<BlockStatement>> blocks_;
    std::vector<engine::RefPtr<BlockCompleteState>> goals_;
    std::vector<std::vector<int>> same_blocks_;
    std::vector<int> checking_;
    bool completed_ = false;
};
