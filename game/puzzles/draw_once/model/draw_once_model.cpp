/*
 * Turns puzzle arguments into a checked figure, builds the lookup tables for it, and runs the
 * stroke as a small state machine over them. ParseArgs fills a Data, Reset copies it into the dot
 * and line maps, and UpdateGameLogic then takes one input at a time, turning grid points into dots
 * and pairs of dots into lines. The dot and line maps own the figure; the grid, the stroke's dots,
 * the start point and the remaining lines are pointers into them. Those pointers hold because map
 * nodes do not move, so the two maps may change only in Reset, which empties the pointers as well.
 */
#include "puzzles/draw_once/model/draw_once_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Array.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/draw_once/model/draw_once_model";

using puzzle_draw_once::typeDrawOnceControl;

// The first character of each of the first count texts; false when one is
// missing or empty.
bool ReadAliases(const engine::Array* texts, int count, std::vector<char>* out) {
    // The count must not be negative, since the cast would make it huge; ParseArgs tests that
    // earlier in the same && chain.
    if (!texts || texts->count() < static_cast<std::size_t>(count)) return false;
    for (int i = 0; i < count; ++i) {
        auto* text = engine::as<engine::String>(texts->objectAtIndex(static_cast<std::size_t>(i)));
        if (!text || text->str().empty()) return false;
        out->push_back(text->str()[0]);
    }
    return true;
}

// Grid units from a position: truncated toward zero, far values held so
// the conversion stays defined.
float GridUnit(float position, float cell) {
    // At this size a float still holds whole numbers exactly and the later cast to int cannot
    // overflow.
    constexpr float kFar = 1 << 20;
    // With a cell of 20, position 29 gives 39 / 20 = 1.95 and so 1, while 30 gives 2. Truncation
    // instead of floor means -25 gives -0.75 and so 0; -30 is the first to give -1.
    const float unit = std::trunc((position + cell / 2) / cell);
    return std::max(-kFar, std::min(kFar, unit));
}

}  // namespace

bool DrawOnceModel::ParseArgs(const engine::Dictionary* args, Data* out) {
    *out = Data();
    int width = 0, height = 0, dot_num = 0, line_num = 0;
    std::vector<char> aliases, firsts, seconds;
    std::vector<int> xs, ys;
    // Each array of places gives its first dot_num integers.
    const bool read =
        puzzle_args::Int(args, "stage_width", width) && puzzle_args::Int(args, "stage_height", height) &&
        puzzle_args::Int(args, "dot_num", dot_num) && puzzle_args::Int(args, "line_num", line_num) &&
        width >= 1 && width <= kMaxStageSize && height >= 1 && height <= kMaxStageSize && dot_num >= 0 &&
        line_num >= 0 && ReadAliases(puzzle_args::Array(args, "dot_alias"), dot_num, &aliases) &&
        puzzle_args::IntList(puzzle_args::Array(args, "dot_list_x"), xs, puzzle_args::IntegerItem,
                             static_cast<std::size_t>(dot_num)) &&
        puzzle_args::IntList(puzzle_args::Array(args, "dot_list_y"), ys, puzzle_args::IntegerItem,
                             static_cast<std::size_t>(dot_num)) &&
        ReadAliases(puzzle_args::Array(args, "line_list_1"), line_num, &firsts) &&
        ReadAliases(puzzle_args::Array(args, "line_list_2"), line_num, &seconds);
    // Sizes and lists are all or nothing: out was emptied at the top and is not filled before this
    // point, so a failure leaves a 0 by 0 figure. Below, a bad dot or line is dropped on its own.
    if (!read) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    out->stage_width = width;
    out->stage_height = height;
    for (int i = 0; i < dot_num; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (xs[k] < 0 || xs[k] >= width || ys[k] < 0 || ys[k] >= height) {
            // Off the stage it could never be touched.
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        out->dots.emplace_back(aliases[k], engine::Point(static_cast<float>(xs[k]), static_cast<float>(ys[k])));
    }
    // Looks only among the dots that were kept, so the dots must be finished first. On a stage 5
    // wide a dot with x = 5 is dropped, and every line naming it goes with it.
    const auto has_dot = [&](char alias) {
        return std::any_of(out->dots.begin(), out->dots.end(), [&](const DrawOnceDot& d) { return d.alias == alias; });
    };
    for (int i = 0; i < line_num; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (firsts[k] == seconds[k] || !has_dot(firsts[k]) || !has_dot(seconds[k])) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        out->lines.emplace_back(firsts[k], seconds[k]);
    }
    return true;
}

void DrawOnceModel::Clear() {
    Reset(Data(), 0);
}

// The old state is emptied first, then the dots go in before the lines, because a line is built
// from the dots found in the map. The remaining lines come last, as they point at the finished
// line map.
void DrawOnceModel::Reset(const Data& data, float cell_size) {
    game_map_.clear();
    dot_map_.clear();
    line_map_.clear();
    remain_line_map_.clear();
    progress_.clear();
    start_point_ = nullptr;
    completed_ = false;
    selected_dots_.clear();
    selected_lines_.clear();
    drawing_line_ = DrawingLine();

    // Clamped again because Data can be filled without ParseArgs. Negative sizes become 0, and the
    // grid has at most 32 * 32 = 1024 places.
    stage_width_ = std::max(0, std::min(data.stage_width, kMaxStageSize));
    stage_height_ = std::max(0, std::min(data.stage_height, kMaxStageSize));
    cell_width_ = cell_height_ = cell_size;
    game_map_.assign(static_cast<std::size_t>(stage_size()), nullptr);
    for (const DrawOnceDot& dot : data.dots) {
        // An alias already there keeps its first dot.
        const DrawOnceDot& kept = dot_map_.emplace(dot.alias, dot).first->second;
        const int index = IndexFromCoord(dot.coordinate);
        if (IsInStage(dot.coordinate) && IsInGameMapIndex(index)) game_map_[static_cast<std::size_t>(index)] = &kept;
    }
    for (const auto& [a, b] : data.lines) {
        auto first = dot_map_.find(a);
        auto second = dot_map_.find(b);
        if (first == dot_map_.end() || second == dot_map_.end() || a == b) continue;
        DrawOnceLine line(first->second, second->second);
        // The key is the ordered name, so pairs (a, b) and (b, a) both become "ab" and the second
        // is ignored. Without this the figure would ask for the same line twice.
        line_map_.emplace(line.name(), line);
    }
    FillRemainLineMap();
}

// ---- geometry

int DrawOnceModel::IndexFromCoord(const engine::Point& grid) const {
    // The data counts y from the bottom but rows are stored from the top. On a stage 4 wide and 3
    // high, (1, 2) gives (3 - 1 - 2) * 4 + 1 = 1 and (0, 0) gives 8.
    return (stage_height_ - 1 - static_cast<int>(grid.y)) * stage_width_ + static_cast<int>(grid.x);
}

bool DrawOnceModel::IsInStage(const engine::Point& grid) const {
    return grid.x >= 0 && grid.x < static_cast<float>(stage_width_) && grid.y >= 0 &&
           grid.y < static_cast<float>(stage_height_);
}

engine::Point DrawOnceModel::GeneratePositionFromCoord(const engine::Point& grid) const {
    return engine::Point(cell_width_ * grid.x, cell_height_ * grid.y);
}

// The (-1, -1) given without cells fails IsInStage, so DotAt finds no dot there and no stroke can
// start.
engine::Point DrawOnceModel::GenerateCoordFromPosition(const engine::Point& position) const {
    // Without cells no position is on the grid.
    if (!(cell_width_ > 0) || !(cell_height_ > 0)) return engine::Point(-1, -1);
    return engine::Point(GridUnit(position.x, cell_width_), GridUnit(position.y, cell_height_));
}

const DrawOnceDot* DrawOnceModel::DotAt(const engine::Point& grid) const {
    // The index test alone is not enough: on a stage 4 wide and 3 high, (4, 2) gives index 4,
    // which is the place of (0, 1).
    if (!IsInStage(grid)) return nullptr;
    const int index = IndexFromCoord(grid);
    return IsInGameMapIndex(index) ? game_map_[static_cast<std::size_t>(index)] : nullptr;
}

// ---- play

void DrawOnceModel::FillRemainLineMap() {
    remain_line_map_.clear();
    for (const auto& [name, line] : line_map_) remain_line_map_[name] = &line;
}

// Taking the line out is what stops it from being traced twice in a stroke. The order of the dots
// does not matter, and the same dot twice finds nothing because Reset keeps no such line.
const DrawOnceLine* DrawOnceModel::PopRemainLine(const DrawOnceDot& dot, const DrawOnceDot& last) {
    char name[3];
    DrawOnceLine::MakeName(dot.alias, last.alias, name);
    auto it = remain_line_map_.find(name);
    if (it == remain_line_map_.end()) return nullptr;
    const DrawOnceLine* line = it->second;
    remain_line_map_.erase(it);
    return line;
}

bool DrawOnceModel::IsPuzzleCompleted() const {
    return !line_map_.empty() && remain_line_map_.empty();
}

DrawOnceModel::StepResult DrawOnceModel::UpdateGameLogic(typeDrawOnceControl control, const engine::Point& grid,
                                                         const engine::Point& position) {
    StepResult result;
    // Traced to the end (the report may still be a frame away, and the
    // finger may lift in the same frame): later input neither restores the
    // lines nor costs anything.
    if (completed_ || IsPuzzleCompleted()) {
        drawing_line_.visible = false;
        return result;
    }
    switch (control) {
        case puzzle_draw_once::kControlNone:
            break;
        case puzzle_draw_once::kControlBegan: {
            const DrawOnceDot* dot = DotAt(grid);
            if (!dot) {
                // Not on a dot: the stroke ends without cost.
                result.layer_control = puzzle_draw_once::kControlEnded;
                break;
            }
            // Kept apart from the progress stack to remember that a stroke really began on a dot;
            // the end of the stroke reads it to decide the cost.
            start_point_ = dot;
            AddSelectedDot(*dot);
            result.layer_control = puzzle_draw_once::kControlMoving;
            progress_.push_back(dot);
            result.click = true;
            break;
        }
        case puzzle_draw_once::kControlMoving: {
            if (progress_.empty()) {
                drawing_line_.visible = false;
                break;
            }
            const DrawOnceDot* last = progress_.back();
            const DrawOnceDot* dot = DotAt(grid);
            // Only a remaining line from the last dot moves the stroke on. With lines ab and bc
            // and a stroke at a, reaching c changes nothing but the band; reaching b takes "ab",
            // and c then takes "bc" and solves the figure.
            const DrawOnceLine* line = dot ? PopRemainLine(*dot, *last) : nullptr;
            if (line) {
                // A dot may be passed several times when several lines meet there, so a visited
                // dot still goes onto the stack below and becomes the new last dot.
                const bool visited = std::any_of(progress_.begin(), progress_.end(),
                                                 [&](const DrawOnceDot* d) { return d->alias == dot->alias; });
                if (!visited) AddSelectedDot(*dot);
                AddSelectedLine(*line);
                progress_.push_back(dot);
                result.click = true;
                // The finger is on the new dot: no band until it moves on.
                drawing_line_.visible = false;
            } else {
                drawing_line_.visible = true;
                drawing_line_.from = GeneratePositionFromCoord(last->coordinate);
                drawing_line_.to = position;
            }
            break;
        }
        case puzzle_draw_once::kControlEnded:
            FillRemainLineMap();
            progress_.clear();
            ClearDrawStuff();
            result.layer_control = puzzle_draw_once::kControlNone;
            // Must be read before the start point is cleared on the next line. A second end, or
            // one after a touch beside the dots, finds null and costs nothing.
            result.lost_half_star = start_point_ != nullptr;
            start_point_ = nullptr;
            break;
    }
    return result;
}

void DrawOnceModel::ShowAnswer() {
    if (completed_) return;
    // Lines already traced are selected, so only the remaining ones are added, and they must be
    // read before the map is cleared. Emptying it makes IsPuzzleCompleted true for a figure with
    // lines, so later input is ignored.
    for (const auto& [name, line] : remain_line_map_) AddSelectedLine(*line);
    remain_line_map_.clear();
    for (const auto& [alias, dot] : dot_map_) AddSelectedDot(dot);
}

void DrawOnceModel::AddSelectedDot(const DrawOnceDot& dot) {
    if (std::find(selected_dots_.begin(), selected_dots_.end(), dot.alias) == selected_dots_.end())
        selected_dots_.push_back(dot.alias);
}

// Needs no test for duplicates, unlike the dots: callers pass only lines that were still
// remaining, and the end of a stroke refills those and clears this list together.
void DrawOnceModel::AddSelectedLine(const DrawOnceLine& line) {
    selected_lines_.push_back(line.name());
}

void DrawOnceModel::ClearDrawStuff() {
    selected_dots_.clear();
    selected_lines_.clear();
    drawing_line_ = DrawingLine();
}
