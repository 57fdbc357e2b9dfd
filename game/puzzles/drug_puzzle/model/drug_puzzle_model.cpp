/*
 * Turns a puzzle's arguments into a board of drug cells, and touch positions into lines drawn or
 * erased on the edges between them. A reload empties the board, then reads sizes, drugs, required
 * groups and answer regions, the later steps leaning on the earlier ones. TouchBegan, TouchMoved
 * and TouchEnded share the current corner cur_ and the line under the finger temp_, while
 * committed lines live in lines_. ShowAnswer refills lines_ from the answer regions, and
 * ShownLines merges lines_ with temp_ for drawing. Touches find corners only after the cell size
 * is set.
 */
#include "puzzles/drug_puzzle/model/drug_puzzle_model.h"

#include <cmath>

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_search_manager.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

const char* const kSourcePath = "puzzles/drug_puzzle/model/drug_puzzle_model";

// A corner coordinate from a position in cells: the nearest whole number,
// halves to the even one, never below 0.
int CornerUnit(double cells) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(cells);
    if (!(rounded > 0)) return 0;  // negative, or not a number
    // Far outside any board; keeps the conversion defined.
    constexpr double kFar = 1 << 20;
    return static_cast<int>(rounded < kFar ? rounded : kFar);
}

}  // namespace

DrugPuzzleModel::DrugPuzzleModel() = default;

DrugPuzzleModel::~DrugPuzzleModel() {
    // The search manager is reference counted and can outlive this model, so its pointer back is
    // cleared first.
    if (search_manager_) search_manager_->set_model(nullptr);
    user_puzzle_ = nullptr;
}

bool DrugPuzzleModel::init() {
    LoadContainer();
    if (!LoadSearchManager()) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    return true;
}

void DrugPuzzleModel::LoadContainer() {
    // The board's containers are plain members, made with the model.
}

bool DrugPuzzleModel::LoadSearchManager() {
    if (search_manager_) return true;
    auto manager = engine::RefPtr<DrugPuzzleSearchManager>::adopt(new DrugPuzzleSearchManager);
    if (!manager->initWithModel(this)) return false;
    // Stored only after it is initialised, so a non-null search_manager_ is ready for use.
    search_manager_ = manager;
    return true;
}

// ---- reading the puzzle

void DrugPuzzleModel::ResetByUserPuzzle(UserPuzzle* puzzle) {
    set_user_puzzle(puzzle);
    if (!puzzle) PM_FAILED_CHECK(kSourcePath);
    // A null puzzle is reported yet still reloads, so the former board does not stay behind.
    ReloadData(puzzle ? puzzle->GetArgs() : nullptr);
}

std::string DrugPuzzleModel::system_key() const {
    const char* key = user_puzzle_ ? user_puzzle_->system_key() : nullptr;
    return key ? key : "";
}

void DrugPuzzleModel::ClearBoard() {
    x_size_ = y_size_ = 0;
    cells_.clear();
    lines_.clear();
    answer_results_.clear();
    // cur_ keeps its old value, which has meaning only while has_cur_ is true.
    has_cur_ = false;
    temp_ = TempLine();
}

void DrugPuzzleModel::ReloadData(const engine::Dictionary* args) {
    ClearBoard();
    drug_array_.reset();
    solution_array_.reset();
    answer_array_.reset();
    solutions_.clear();
    answers_.clear();
    has_answer_ = false;
    // A bad size has been reported already: the board stays empty.
    if (ReloadSize(args)) ReloadDrugArray(args);
    ReloadSolutionArray(args);
    // Must follow the drugs: answer indexes are checked against the number of cells read.
    ReloadAnswerArray(args);
}

bool DrugPuzzleModel::ReloadSize(const engine::Dictionary* args) {
    int x = 0, y = 0;
    const bool has_x = puzzle_args::Int(args, "x_size", x);
    const bool has_y = puzzle_args::Int(args, "y_size", y);
    // Checked here, before any unsigned arithmetic sees them.
    if ((has_x && (x < 1 || x > kMaxSize)) || (has_y && (y < 1 || y > kMaxSize))) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    // A size that was not read becomes 0, which makes the expected number of drugs 0 as well.
    x_size_ = has_x ? static_cast<unsigned int>(x) : 0;
    y_size_ = has_y ? static_cast<unsigned int>(y) : 0;
    return true;
}

void DrugPuzzleModel::ReloadDrugArray(const engine::Dictionary* args) {
    // Lists of another kind are reported; absent ones are empty.
    engine::Array* drugs = puzzle_args::Array(args, "drugs", kSourcePath);
    set_drug_array(drugs);
    const std::size_t count = static_cast<std::size_t>(x_size_) * y_size_;
    const std::size_t given = drugs ? drugs->count() : 0;
    // A 4 by 3 board needs exactly 12 drugs. A missing list counts as 0, so it passes here when
    // the sizes are missing too.
    if (given != count) {
        // The cells would run off the board or leave holes in it.
        PM_FAILED_CHECK(kSourcePath);
        ClearBoard();
        return;
    }
    cells_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto* text = engine::as<engine::String>(drugs->objectAtIndex(i));
        if (!text) {
            PM_FAILED_CHECK(kSourcePath);
            // Drops the cells read so far together with the sizes, so a half-filled board is never
            // kept.
            ClearBoard();
            return;
        }
        Cell cell;
        cell.coord = GetCoordByIndex(static_cast<unsigned int>(i));
        cell.drug_key = text->str();
        cells_.push_back(std::move(cell));
    }
}

void DrugPuzzleModel::ReloadSolutionArray(const engine::Dictionary* args) {
    engine::Array* solutions = puzzle_args::Array(args, "solutions", kSourcePath);
    set_solution_array(solutions);
    if (!solutions) return;
    for (engine::Ref* element : *solutions) {
        auto* text = engine::as<engine::String>(element);
        engine::Array* keys = text ? StringUtil::GetStringValFromStringSplit(text->getCString()) : nullptr;
        if (!keys) {
            // Not a braced list: left out rather than made impossible.
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        std::vector<std::string> group;
        for (engine::Ref* key : *keys)
            if (auto* key_text = engine::as<engine::String>(key)) group.push_back(key_text->str());
        solutions_.push_back(std::move(group));
    }
}

void DrugPuzzleModel::ReloadAnswerArray(const engine::Dictionary* args) {
    engine::Array* answers = puzzle_args::Array(args, "answers", kSourcePath);
    set_answer_array(answers);
    if (!answers) return;
    // Taken as a signed number so that it compares directly with the indexes, which may be
    // negative.
    const int cell_count = static_cast<int>(cells_.size());
    for (engine::Ref* element : *answers) {
        auto* text = engine::as<engine::String>(element);
        engine::Array* indexes = text ? StringUtil::GetIntValFromStringSplit(text->getCString()) : nullptr;
        if (!indexes) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        std::vector<int> region;
        for (engine::Ref* index : *indexes) {
            auto* value = engine::as<engine::Integer>(index);
            if (!value || value->getValue() < 0 || value->getValue() >= cell_count) {
                // A cell the board does not have.
                PM_FAILED_CHECK(kSourcePath);
                continue;
            }
            region.push_back(value->getValue());
        }
        // The region is kept even if some of its indexes were dropped, and it still counts toward
        // has_answer_.
        answers_.push_back(std::move(region));
    }
    has_answer_ = !answers_.empty();
}

// ---- the board

int DrugPuzzleModel::CellIndexAt(const DrugPuzzleCoord& coord) const {
    // Cells have odd coordinates only. Zero has to be refused before the division, because (0 - 1)
    // / 2 truncates to 0 and would pass for the first column.
    if (coord.x < 1 || coord.y < 1 || coord.x % 2 == 0 || coord.y % 2 == 0) return -1;
    const int column = (coord.x - 1) / 2;
    const int row = (coord.y - 1) / 2;
    // Without the column test a place right of the board would wrap into the next row: on a board
    // 4 wide, (9, 1) is column 4 and would give index 4, the first cell of the second row.
    if (column >= static_cast<int>(x_size_) || row >= static_cast<int>(y_size_)) return -1;
    const std::size_t index = static_cast<std::size_t>(row) * x_size_ + static_cast<std::size_t>(column);
    return index < cells_.size() ? static_cast<int>(index) : -1;
}

DrugPuzzleCoord DrugPuzzleModel::GetCoordByIndex(unsigned int index) const {
    // Guards the remainder and division below against a zero width. On a board 4 wide, index 5 is
    // column 1 of row 1 and gives (3, 3), which CellIndexAt turns back into 5.
    if (x_size_ == 0) return {};
    return {static_cast<int>(2 * (index % x_size_) + 1), static_cast<int>(2 * (index / x_size_) + 1)};
}

bool DrugPuzzleModel::GetCoordFromCellIndex(int index, DrugPuzzleCoord* coord) const {
    if (index < 0 || static_cast<std::size_t>(index) >= cells_.size()) return false;
    *coord = GetCoordByIndex(static_cast<unsigned int>(index));
    return true;
}

bool DrugPuzzleModel::IsValidLineCoord(const DrugPuzzleCoord& edge) const {
    // On a board 4 wide x runs from 1 to 7, since 0 and 8 are the outer border. Only the range is
    // tested, so a cell's own coordinate passes too; callers must give the sum of two neighbouring
    // corners.
    return edge.x >= 1 && edge.x < 2 * static_cast<int>(x_size_) && edge.y >= 1 &&
           edge.y < 2 * static_cast<int>(y_size_);
}

bool DrugPuzzleModel::IsCorner(const DrugPuzzleCoord& corner) const {
    // Both upper bounds are included, because a row of x_size_ cells has x_size_ + 1 corners.
    return corner.x >= 0 && corner.x <= static_cast<int>(x_size_) && corner.y >= 0 &&
           corner.y <= static_cast<int>(y_size_);
}

bool DrugPuzzleModel::IsStartable(const DrugPuzzleCoord& corner) const {
    if (!IsCorner(corner)) return false;
    const bool x_edge = corner.x == 0 || corner.x == static_cast<int>(x_size_);
    const bool y_edge = corner.y == 0 || corner.y == static_cast<int>(y_size_);
    // From a board corner both neighbouring corners lie along the border, so no inner edge begins
    // there. Other border corners have one leading inward.
    return !(x_edge && y_edge);
}

// ---- lines

const DrugPuzzleModel::Line* DrugPuzzleModel::GetLineByLineCoord(const DrugPuzzleCoord& edge) const {
    auto it = lines_.find(edge);
    // The pointer stays good until that line is removed or the lines are cleared, as map entries
    // do not move.
    return it == lines_.end() ? nullptr : &it->second;
}

bool DrugPuzzleModel::AddLineToData(const Line& line) {
    if (!IsValidLineCoord(line.line_coord)) return false;
    // A line already on this edge is replaced, so an edge holds one line at most.
    lines_[line.line_coord] = line;
    return true;
}

void DrugPuzzleModel::RemoveLineFromData(const DrugPuzzleCoord& edge) {
    lines_.erase(edge);
}

void DrugPuzzleModel::RemoveAllLine() {
    lines_.clear();
    temp_ = TempLine();
}

bool DrugPuzzleModel::CheckComplete() {
    return search_manager_ && search_manager_->CheckSolution();
}

// ---- the shown answer

void DrugPuzzleModel::AddLineFromAnswer() {
    answer_results_.clear();
    // The regions share one list of marks, so a border between two regions is recorded once.
    for (const std::vector<int>& region : answers_) AddLineFromAnswerBundle(region);
}

void DrugPuzzleModel::AddLineFromAnswerBundle(const std::vector<int>& indexes) {
    std::vector<DrugPuzzleCoord> list;
    list.reserve(indexes.size());
    for (int index : indexes) {
        DrugPuzzleCoord coord;
        if (GetCoordFromCellIndex(index, &coord)) list.push_back(coord);
    }
    // From the last cell to the first, each against the cells still listed.
    while (!list.empty()) {
        // For cells (1, 1) and (3, 1), the second goes first: it finds the first on its left and
        // marks edge (2, 1) 'x'. The first is then alone in the list and asks for 'o' on that
        // edge, but the 'x' stays.
        const DrugPuzzleCoord coord = list.back();
        AddLineFromCellCoord(coord, list);
        list.pop_back();
    }
}

void DrugPuzzleModel::AddLineFromCellCoord(const DrugPuzzleCoord& coord, const std::vector<DrugPuzzleCoord>& list) {
    // Up, down, left, right: the step to the neighbour cell.
    const DrugPuzzleCoord steps[] = {{0, -2}, {0, 2}, {-2, 0}, {2, 0}};
    bool inside[4] = {false, false, false, false};
    for (const DrugPuzzleCoord& other : list) {
        // A cell meets itself in the list too; the difference is then (0, 0), which matches no
        // step.
        const DrugPuzzleCoord d = other - coord;
        for (int side = 0; side < 4; ++side) {
            if (d != steps[side]) continue;
            // Half the step leads from the cell to the shared edge: (3, 1) with a step of (-2, 0)
            // gives (2, 1).
            const DrugPuzzleCoord edge{coord.x + d.x / 2, coord.y + d.y / 2};
            bool found = false;
            for (AnswerMark& mark : answer_results_) {
                if (mark.line_coord != edge) continue;
                // An 'o' left by an earlier region is overwritten, so 'x' wins whichever comes
                // first.
                mark.mark = 'x';
                found = true;
            }
            if (!found) answer_results_.push_back({edge, 'x'});
            inside[side] = true;
        }
    }
    for (int side = 0; side < 4; ++side)
        if (!inside[side]) AddLineToAnswerResultDic({coord.x + steps[side].x / 2, coord.y + steps[side].y / 2});
}

void DrugPuzzleModel::AddLineToAnswerResultDic(const DrugPuzzleCoord& edge) {
    for (const AnswerMark& mark : answer_results_)
        if (mark.line_coord == edge) return;  // 'o' already, or 'x', which stays
    // Edges on the outer border are recorded as well; ShowAnswer filters them out.
    answer_results_.push_back({edge, 'o'});
}

DrugPuzzleModel::Line DrugPuzzleModel::MakeLineByLineCoord(const DrugPuzzleCoord& edge) const {
    Line line;
    line.line_coord = edge;
    // A vertical edge has cells beside it at x - 1 and x + 1. Edge (2, 1) is vertical and runs
    // from corner (1, 1) to (1, 0); edge (3, 2) is horizontal and runs from (2, 1) to (1, 1).
    const bool vertical = CellIndexAt({edge.x + 1, edge.y}) >= 0 || CellIndexAt({edge.x - 1, edge.y}) >= 0;
    line.start_coord = vertical ? DrugPuzzleCoord(edge.x / 2, (edge.y + 1) / 2)
                                : DrugPuzzleCoord((edge.x + 1) / 2, edge.y / 2);
    line.end_coord = edge - line.start_coord;
    return line;
}

bool DrugPuzzleModel::ShowAnswer() {
    RemoveAllLine();
    // RemoveAllLine leaves has_cur_ alone. Without this a finger still down would go on drawing
    // over the answer.
    has_cur_ = false;
    AddLineFromAnswer();
    for (const AnswerMark& mark : answer_results_)
        if (mark.mark == 'o' && IsValidLineCoord(mark.line_coord))
            AddLineToData(MakeLineByLineCoord(mark.line_coord));
    return has_answer_;
}

// ---- layout

engine::Point DrugPuzzleModel::GetTouchPointPositionByCoord(const DrugPuzzleCoord& corner) const {
    if (cells_.empty()) return engine::Point();
    // Rows count downward while positions grow upward, so the row is flipped: with 3 rows and
    // cells 40 by 40, corner (1, 1) is at (40, 80). The height is made signed first, so a row
    // below the board gives a negative position instead of a wrapped unsigned one.
    return engine::Point(cell_size_.width * static_cast<float>(corner.x),
                         cell_size_.height * static_cast<float>(static_cast<int>(y_size_) - corner.y));
}

DrugPuzzleCoord DrugPuzzleModel::GetTouchPointCoordByPoint(const engine::Point& point) const {
    // A cell picture of no size (a missing frame) finds no corner but the
    // first.
    if (cells_.empty() || !(cell_size_.width > 0) || !(cell_size_.height > 0)) return {};
    // With 3 rows and cells 40 by 40, the point (50, 70) gives 1.25 both ways and so corner (1,
    // 1). There is no limit at the board's far sides, which is why callers test the result with
    // IsCorner or IsStartable.
    return {CornerUnit(static_cast<double>(point.x) / cell_size_.width),
            CornerUnit(static_cast<double>(y_size_) - static_cast<double>(point.y) / cell_size_.height)};
}

engine::Point DrugPuzzleModel::GetCellPositionByCell(const Cell& cell) const {
    const float column = static_cast<float>((cell.coord.x - 1) / 2);
    const float row = static_cast<float>((cell.coord.y - 1) / 2);
    // The top row of 3 has its centre 2.5 cell heights up.
    return engine::Point((column + 0.5f) * cell_size_.width,
                         (static_cast<float>(y_size_) - 1 - row + 0.5f) * cell_size_.height);
}

DrugPuzzleCoord DrugPuzzleModel::GetLineCoordByStartPositionMovedPosition(const DrugPuzzleCoord& corner,
                                                                          const engine::Point& moved) const {
    const engine::Point d = moved - GetTouchPointPositionByCoord(corner);
    DrugPuzzleCoord step;
    // A tie counts as up or down, and a finger exactly on the corner picks the edge below it.
    if (std::fabs(d.x) > std::fabs(d.y))
        step = {d.x > 0 ? 1 : -1, 0};
    else
        step = {0, d.y > 0 ? -1 : 1};  // up on screen is the row above
    // An edge is the sum of its corners: from (1, 1) to the right it is (1, 1) + (2, 1) = (3, 2).
    return corner + (corner + step);
}

// ---- the stroke

bool DrugPuzzleModel::TouchBegan(const engine::Point& position) {
    const DrugPuzzleCoord corner = GetTouchPointCoordByPoint(position);
    // A refused touch returns before anything changes. An empty board always ends here, since its
    // only answer is (0, 0), one of the four corners.
    if (!IsStartable(corner)) return false;
    // A stroke cut off without its end (a cancelled touch) leaves nothing
    // half drawn.
    SettleTempLine();
    temp_ = TempLine();
    has_cur_ = true;
    cur_ = corner;
    return true;
}

bool DrugPuzzleModel::TouchMoved(const engine::Point& position) {
    // Once has_cur_ is cleared, moves are ignored until TouchBegan sets a new corner.
    if (!has_cur_) return false;
    const DrugPuzzleCoord edge = GetLineCoordByStartPositionMovedPosition(cur_, position);
    const DrugPuzzleCoord under = GetTouchPointCoordByPoint(position);
    const bool has_under = IsCorner(under);
    if (!IsValidLineCoord(edge)) {
        // Along the border or off the board: the stroke follows the finger
        // until it points along an inner edge again.
        has_cur_ = has_under;
        cur_ = under;
        return false;
    }
    // Runs only when the finger turns to another edge or has no line yet. Further moves along the
    // same edge keep the ends chosen here.
    if (!temp_.active || temp_.line_coord != edge) {
        SettleTempLine();
        temp_ = TempLine();
        temp_.active = true;
        temp_.line_coord = edge;
        // The ends are swapped in the stored line itself, because ShownLines takes a committed
        // line's ends from lines_ and not from temp_.
        auto line = lines_.find(edge);
        if (line != lines_.end()) {
            // Followed from this corner: it now ends here and shrinks from
            // its far end toward the finger.
            if (line->second.start_coord == cur_) std::swap(line->second.start_coord, line->second.end_coord);
            temp_.start_coord = line->second.start_coord;
            temp_.end_coord = line->second.end_coord;
        } else {
            temp_.start_coord = cur_;
            // The other corner is what remains of the sum: edge (3, 2) from (1, 1) ends at (2, 1).
            temp_.end_coord = edge - cur_;
        }
    }
    temp_.to_finger = true;
    temp_.finger = position;
    // Corners are found by rounding, so the line only stretches or shrinks until the finger is
    // about half a cell away. One move toggles at most one edge.
    if (!has_under || under == cur_) return false;
    // The finger reached another corner: the edge crossed toggles.
    if (HasLine(edge)) {
        RemoveLineFromData(edge);
        // The erased line is gone for good: going back over the edge draws
        // a new one rather than committing the erased one unseen.
        temp_ = TempLine();
    } else {
        // Going from (1, 1) to (2, 1) commits edge (3, 2). Turning back gives the same edge, now
        // found in lines_, so the line shrinks toward (1, 1) and is erased on arrival.
        AddLineToData({edge, temp_.start_coord, temp_.end_coord});
        // Drawn whole from here until the next move picks it up again.
        temp_.to_finger = false;
    }
    // The next edge is measured from the corner just reached, which lets one stroke draw a path of
    // several lines.
    cur_ = under;
    return true;
}

void DrugPuzzleModel::TouchEnded() {
    has_cur_ = false;
    SettleTempLine();
    // Drops a line that never reached its second corner; committed lines are in lines_ and stay.
    temp_ = TempLine();
}

void DrugPuzzleModel::SettleTempLine() {
    if (!temp_.active) return;
    // Being in lines_ is the only sign that a line is committed; temp_ has no flag for it.
    if (HasLine(temp_.line_coord))
        temp_.to_finger = false;
    else
        temp_.active = false;
}

std::vector<DrugPuzzleModel::ShownLine> DrugPuzzleModel::ShownLines() const {
    std::vector<ShownLine> shown;
    shown.reserve(lines_.size() + 1);
    // Decides which loop or branch shows the stroke's line, so that one edge key never appears
    // twice in the result.
    const bool temp_committed = temp_.active && HasLine(temp_.line_coord);
    for (const auto& [edge, line] : lines_) {
        ShownLine item{edge.Key(), line.start_coord, line.end_coord, false, engine::Point()};
        // A committed line under the finger keeps its stored ends and takes only the finger
        // position from temp_.
        if (temp_committed && temp_.line_coord == edge && temp_.to_finger) {
            item.to_finger = true;
            item.finger = temp_.finger;
        }
        shown.push_back(std::move(item));
    }
    // A new line is not in lines_ yet, so it is added last, after the committed ones in their map
    // order of row, then column.
    if (temp_.active && !temp_committed)
        shown.push_back({temp_.line_coord.Key(), temp_.start_coord, temp_.end_coord, temp_.to_finger, temp_.finger});
    return shown;
}
