#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The jigsaw's rules, apart from any node. Positions are piece centres in
// the outline picture's space (origin at its lower-left corner); the
// outline picture lies on the background, centred across it and, by
// "i_align", at its top (0), its middle (1) or with its centre on the
// background's bottom edge (other values). A piece dropped within a tenth
// of its size of its place snaps into it and stays there.
class JigsawPuzzleModel {
public:
    // A drop snaps when both offsets are strictly below this part of the
    // piece's size.
    static constexpr float kSnapTolerance = 0.1f;
    // "position_x" and "position_y" are in tenths of a pixel.
    static constexpr float kPositionUnit = 10;
    // The gap between laid-out rows, in pixels (divided by the content
    // scale factor).
    static constexpr float kRowGap = 10;

    struct Piece {
        engine::Size size;
        engine::Point position;
        // The top-left corner of its place.
        engine::Point goal;
        bool on_goal = false;
        // Its z-order from the layout.
        int z = 0;
    };

    // Reads "system_key", "position_x", "position_y", "i_align" and
    // "s_align"; every key is required and the two lists must be as long as
    // each other. Anything else is the failed check, false and no pieces.
    bool Load(const engine::Dictionary* args);
    // The background's and the outline picture's sizes and each piece's
    // size (as many as the data's pieces; the missing ones count as
    // without area). Computes the goals and puts every piece loose at its
    // goal's corner.
    void SetGeometry(const engine::Size& background, const engine::Size& solution,
                     const std::vector<engine::Size>& pieces);

    const std::string& key() const { return key_; }
    int i_align() const { return i_align_; }
    int s_align() const { return s_align_; }
    int piece_count() const { return static_cast<int>(pieces_.size()); }
    const Piece* piece(int index) const;
    const std::vector<int>& position_xs() const { return xs_; }
    const std::vector<int>& position_ys() const { return ys_; }
    // The outline picture's y on the background (its centre).
    float solution_y() const;
    const engine::Size& background_size() const { return background_; }
    const engine::Size& solution_size() const { return solution_; }

    // The range of a piece centre that keeps a piece of that size over the
    // background.
    float GetMinX(const engine::Size& size) const;
    float GetMaxX(const engine::Size& size) const;
    float GetMinY(const engine::Size& size) const;
    float GetMaxY(const engine::Size& size) const;

    // s_align 0: each piece at a random x along the background's bottom
    // edge, with a random z-order below the piece count.
    void LayOutAtRandom();
    // s_align 1: rows stacked up from the background's bottom edge, the
    // first row on top, each row's pieces spread evenly across its width.
    // No pieces or a background without width is the failed check and
    // lays nothing out (false).
    bool LayOutInRows();
    // The layout "s_align" names; false when it lays no piece (any other
    // value: the pieces are not shown).
    bool LayOut();

    // ---- moves (an index outside the model does nothing)
    // A drag by delta, kept in the drag range; answers the new position.
    engine::Point DragBy(int index, const engine::Point& delta);
    // Puts the piece exactly on its place (the flag stays as it is).
    void MoveToGoal(int index);
    // The goal test of a loose piece: true when it snapped now.
    bool CheckGoal(int index);
    // The pieces tested in index order up to the first that is not on its
    // place; answers the ones that snapped now, in order.
    std::vector<int> CheckComplete();
    // Every piece on its place (a puzzle without pieces too).
    bool IsSolved() const;
    // Every piece put on its place; the flags stay as they are.
    void ShowAnswer();

private:
    bool ValidIndex(int index) const { return index >= 0 && index < piece_count(); }

    std::string key_;
    std::vector<int> xs_;
    std::vector<int> ys_;
    int i_align_ = 0;
    int s_align_ = 0;
    engine::Size background_;
    engine::Size solution_;
    std::vector<Piece> pieces_;
};
