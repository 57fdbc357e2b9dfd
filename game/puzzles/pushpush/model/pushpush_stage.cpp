/*
 * Keeps the grid of a box-pushing stage and applies its rules. Load turns the text into entities,
 * whose ids are their places in entities_, and writes walls, boxes and the player into cells_;
 * goals are kept apart, so they never block. A position lives both in cells_ and in the entity,
 * and TryStep, Undo and ShowAnswer change the two together. Without a successful Load, steps, undo
 * and the answer do nothing and the stage counts as unsolved.
 */
#include "puzzles/pushpush/model/pushpush_stage.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/pushpush/model/pushpush_stage";

// Far more cells than a board can show; keeps width x height in range.
constexpr long long kMaxCells = 1 << 16;

}  // namespace

PushpushStage::Params PushpushStage::ReadParams(const engine::Dictionary* args) {
    Params p;
    using puzzle_args::Text;
    p.back_img = Text(args, "back_img", "");
    p.tile_img = Text(args, "tile_img", "");
    p.goal_img = Text(args, "goal_img", "");
    p.obj_img = Text(args, "obj_img", "");
    p.player_img = Text(args, "player_img", "");
    puzzle_args::Number(args, "x_size", p.width);
    puzzle_args::Number(args, "y_size", p.height);
    p.stage = Text(args, "stage", "");
    if (engine::Array* goals = puzzle_args::Array(args, "goal_cell")) {
        for (engine::Ref* item : *goals) {
            auto* text = engine::as<engine::String>(item);
            // Anything but a point text would put a goal on the corner.
            if (!text) {
                PM_FAILED_CHECK(kSourcePath);
                continue;
            }
            const engine::Point point = engine::pointFromString(text->str());
            // The casts cut off a fraction, so 2.7 becomes column 2.
            p.goal_cells.push_back({static_cast<int>(point.x), static_cast<int>(point.y)});
        }
    }
    return p;
}

void PushpushStage::Clear() {
    loaded_ = false;
    width_ = height_ = 0;
    text_.clear();
    entities_.clear();
    cells_.clear();
    goals_.clear();
    player_ = -1;
    move_count_ = 0;
    undo_.clear();
}

// Flips the row, as the text starts at the top: on a 5 x 4 stage, cell (2, 0) has index 3 x 5 + 2
// = 17. There is no range check here, so callers test IsInside first.
int PushpushStage::IndexFromCoord(const Coord& c) const {
    return (height_ - 1 - c.y) * width_ + c.x;
}

char PushpushStage::CharAt(const Coord& c) const {
    return IsInside(c) ? text_[static_cast<std::size_t>(IndexFromCoord(c))] : '0';
}

int PushpushStage::EntityAt(const Coord& c) const {
    return IsInside(c) ? cells_[static_cast<std::size_t>(IndexFromCoord(c))] : -1;
}

// Size, extra goals and player are checked before any entity is made. The size is set before the
// goals are tested because IsInside reads it, so a later refusal calls Clear again to leave no
// half-built stage.
bool PushpushStage::Load(const std::string& stage, const std::vector<Coord>& goal_cells, int width,
                         int height) {
    Clear();
    // The product is taken as long long, since two large sizes could overflow an int before the
    // limit is tested.
    if (width < 1 || height < 1 || static_cast<long long>(width) * height > kMaxCells ||
        stage.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    width_ = width;
    height_ = height;
    text_ = stage.substr(0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (const Coord& goal : goal_cells) {
        if (!IsInside(goal)) {
            PM_FAILED_CHECK(kSourcePath);
            Clear();
            return false;
        }
    }
    // Counts in the cut text, so a player past the last cell does not help.
    if (std::count(text_.begin(), text_.end(), kPlayer) == 0) {
        PM_FAILED_CHECK(kSourcePath);
        Clear();
        return false;
    }
    cells_.assign(text_.size(), -1);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Coord at{x, y};
            const char c = CharAt(at);
            if (c == '0') continue;
            if (c != kWall && c != kGoal && c != kBox && c != kPlayer) {
                PM_FAILED_CHECK(kSourcePath);
                continue;
            }
            const int id = static_cast<int>(entities_.size());
            entities_.push_back({static_cast<EntityType>(c), at});
            if (c == kGoal) {
                goals_.push_back(id);
                continue;
            }
            CellAt(at) = id;
            if (c == kPlayer) player_ = id;
        }
    }
    for (const Coord& goal : goal_cells) {
        goals_.push_back(static_cast<int>(entities_.size()));
        entities_.push_back({kGoal, goal});
    }
    loaded_ = true;
    return true;
}

// Changes the entity alone; the caller must update cells_ to match.
void PushpushStage::Move(int entity, const Coord& to) {
    entities_[static_cast<std::size_t>(entity)].coord = to;
}

// All checks come before the first write, so a refused step changes nothing and leaves no undo
// entry. With the player at (1, 1), a box at (2, 1) and dx = 1, the target is (2, 1) and beyond is
// (3, 1); if that is free, the box goes there and the player takes (2, 1).
bool PushpushStage::TryStep(int dx, int dy, Step* step) {
    if (!loaded_ || player_ < 0 || (dx == 0 && dy == 0)) return false;
    const Coord from = entity(player_).coord;
    const Coord target{from.x + dx, from.y + dy};
    const Coord beyond{from.x + 2 * dx, from.y + 2 * dy};
    if (!IsInside(target)) return false;
    const int e = EntityAt(target);
    if (e >= 0 && entity(e).type == kWall) return false;
    const bool push = e >= 0 && entity(e).type == kBox;
    if (push && (!IsInside(beyond) || EntityAt(beyond) >= 0)) return false;

    Step s;
    s.player = player_;
    s.player_from = from;
    s.player_to = target;
    if (push) {
        s.box = e;
        s.box_from = target;
        s.box_to = beyond;
        CellAt(beyond) = e;
        Move(e, beyond);
    }
    CellAt(target) = player_;
    CellAt(from) = -1;
    Move(player_, target);
    ++move_count_;
    undo_.push_back(s);
    if (step) *step = s;
    return true;
}

bool PushpushStage::Undo(Step* step) {
    // ShowAnswer empties undo_ but keeps move_count_, so the count alone would not show that there
    // is nothing to take back.
    if (move_count_ <= 0 || undo_.empty()) return false;
    const Step s = undo_.back();
    undo_.pop_back();
    --move_count_;
    // The player first, off the box's old cell, then the box back onto it.
    CellAt(s.player_to) = -1;
    CellAt(s.player_from) = s.player;
    Move(s.player, s.player_from);
    if (s.box >= 0) {
        CellAt(s.box_to) = -1;
        CellAt(s.box_from) = s.box;
        Move(s.box, s.box_from);
    }
    if (step) *step = s;
    return true;
}

// Looks up what stands on each goal's cell, so a goal listed twice is met by one box. A loaded
// stage without goals counts as solved.
bool PushpushStage::IsPuzzleCompleted() const {
    if (!loaded_) return false;
    for (int goal : goals_) {
        const int e = EntityAt(entity(goal).coord);
        if (e < 0 || entity(e).type != kBox) return false;
    }
    return true;
}

// Box ids are collected before anything moves, but each box's cell is read at its turn, as an
// earlier swap may have shifted it. With a box at (3, 1) sent to a goal at (1, 1) where the player
// stands, the player ends up at (3, 1). A box pushed aside and later sent to its own goal is
// listed twice.
std::vector<int> PushpushStage::ShowAnswer() {
    std::vector<int> moved;
    if (!loaded_ || IsPuzzleCompleted()) return moved;
    std::vector<int> boxes;
    for (int id : cells_)
        if (id >= 0 && entity(id).type == kBox) boxes.push_back(id);
    std::vector<Coord> used;
    std::size_t next_box = 0;
    for (int goal : goals_) {
        // With fewer boxes than goals, the remaining goals stay empty.
        if (next_box == boxes.size()) break;
        const Coord target = entity(goal).coord;
        // A goal given twice holds the box sent there the first time.
        if (std::find(used.begin(), used.end(), target) != used.end()) continue;
        const int there = EntityAt(target);
        // A goal under a wall can hold no box.
        if (there >= 0 && entity(there).type == kWall) continue;
        used.push_back(target);
        const int box = boxes[next_box++];
        const Coord from = entity(box).coord;
        // The box is already in place; it and the goal still count as used.
        if (from == target) continue;
        CellAt(target) = box;
        Move(box, target);
        moved.push_back(box);
        CellAt(from) = there;
        if (there >= 0) {
            Move(there, from);
            moved.push_back(there);
        }
    }
    // The recorded steps describe cells that the swaps may have changed, so undoing them would
    // corrupt the grid.
    undo_.clear();
    return moved;
}
