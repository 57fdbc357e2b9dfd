/*
 * Keeps the wires in a map by id and, for each point, the ids it carries; AddLine and RemoveLine
 * hold the two in step. ResetByArgs reads only sizes and data. ReloadPoints and then
 * ReloadFixedLines must follow, since AddLine refuses wires while there are no points. In a stroke
 * cur_ is the point last reached and temp_ the wire in hand, and TouchMoved adds, turns, finishes
 * or erases a wire between cur_ and its neighbour.
 */
#include "puzzles/circuit_puzzle/model/circuit_puzzle_model.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Values.h"
#include "model/user/user_puzzle.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

const char* const kSourcePath = "puzzles/circuit_puzzle/model/circuit_puzzle_model";

// PointLines returns a reference, so its empty answer has to outlive the call.
const std::vector<int> kNoLines;

// Grid steps from a distance in pixels: the nearest whole number, never
// below 0.
int Steps(float distance, float spacing) {
    // Written as a negation so that NaN is turned away along with zero and negative spacing.
    if (!(spacing > 0)) return 0;
    // With a spacing of 100, a distance of 140 gives 1 step and 160 gives 2.
    const double steps = std::round(static_cast<double>(distance) / spacing);
    if (!(steps > 0)) return 0;
    constexpr double kFar = 1 << 20;  // far outside any board
    // Converting a double beyond the range of int is undefined, hence the cap before the cast.
    return static_cast<int>(steps < kFar ? steps : kFar);
}

}  // namespace

CircuitPuzzleModel::CircuitPuzzleModel() = default;

CircuitPuzzleModel::~CircuitPuzzleModel() {
    manager_ = nullptr;
}

bool CircuitPuzzleModel::init(CircuitPuzzleManager* manager) {
    if (!manager) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    set_manager(manager);
    return true;
}

// ---- reading the puzzle

void CircuitPuzzleModel::ResetByUserPuzzle(UserPuzzle* puzzle) {
    if (!puzzle) PM_FAILED_CHECK(kSourcePath);
    ResetByArgs(puzzle ? puzzle->GetArgs() : nullptr);
}

// The points stay, only their lists are emptied. next_id_ is not reset, so an id kept from an
// earlier board finds no wire instead of a wrong one.
void CircuitPuzzleModel::ClearWires() {
    wires_.clear();
    fixed_lines_.clear();
    lines_.clear();
    for (std::vector<int>& point : points_) point.clear();
    has_cur_ = false;
    temp_ = 0;
    temp_in_hand_ = false;
    electric_ = false;
}

void CircuitPuzzleModel::ResetByArgs(const engine::Dictionary* args) {
    ClearWires();
    points_.clear();
    // Emptied before the arguments are read, so that a refused size leaves no part of the last
    // board behind.
    x_size_ = y_size_ = 0;
    int x = 0, y = 0;
    const bool has_x = puzzle_args::Int(args, "x_size", x);
    const bool has_y = puzzle_args::Int(args, "y_size", y);
    // Lists of another kind are reported; absent ones are empty.
    set_fixed_line_data(puzzle_args::Array(args, "fixed_lines", kSourcePath));
    set_solutions(puzzle_args::Array(args, "solutions", kSourcePath));
    // The spacing divides by the size less one.
    if (!has_x || !has_y || x < kMinSize || x > kMaxSize || y < kMinSize || y > kMaxSize) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    x_size_ = static_cast<unsigned int>(x);
    y_size_ = static_cast<unsigned int>(y);
}

void CircuitPuzzleModel::ReloadPoints() {
    ClearWires();
    points_.assign(static_cast<std::size_t>(x_size_) * y_size_, std::vector<int>());
    for (std::vector<int>& point : points_) point.reserve(kWiresPerPoint);
}

// Origin (0, 1) with size (1, 1) is a wire from column 0 to column 1 in row 1. The casts cut off
// fractions; whether the coords are on the board is left to AddLine.
bool CircuitPuzzleModel::ReadWire(engine::Ref* text, CircuitPuzzleCoord* start, CircuitPuzzleCoord* end) const {
    auto* string = engine::as<engine::String>(text);
    if (!string) return false;
    // The rectangle's origin is the start, its size the end.
    const engine::Rect rect = engine::rectFromString(string->str());
    *start = {static_cast<int>(rect.origin.x), static_cast<int>(rect.origin.y)};
    *end = {static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
    return true;
}

void CircuitPuzzleModel::ReloadFixedLines() {
    if (!fixed_line_data_) return;
    for (engine::Ref* text : *fixed_line_data_) {
        CircuitPuzzleCoord start, end;
        // Ids start at 1, so 0 can stand for both an unreadable entry and a refused wire.
        const int id = ReadWire(text, &start, &end) ? AddLine(start, end, true) : 0;
        if (!id) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        wires_[id].drawn = true;
        fixed_lines_.push_back(id);
    }
}

// ---- points and geometry

bool CircuitPuzzleModel::IsValidCoord(const CircuitPuzzleCoord& coord) const {
    // The sizes are unsigned; without the casts the comparison would be made unsigned.
    return coord.c >= 0 && coord.c < static_cast<int>(x_size_) && coord.r >= 0 &&
           coord.r < static_cast<int>(y_size_);
}

std::size_t CircuitPuzzleModel::PointIndex(const CircuitPuzzleCoord& coord) const {
    // Row by row: with 5 columns, (3, 2) is 2 * 5 + 3 = 13. The coord must be valid, as nothing is
    // checked here.
    return static_cast<std::size_t>(coord.r) * x_size_ + static_cast<std::size_t>(coord.c);
}

engine::Point CircuitPuzzleModel::GetPositionByCoord(const CircuitPuzzleCoord& coord) const {
    // A size of 1 would divide by zero, and 0 less one would wrap round to a huge unsigned number.
    if (x_size_ < 2 || y_size_ < 2) return engine::Point();
    const float sx = area_size_.width / static_cast<float>(x_size_ - 1);
    const float sy = area_size_.height / static_cast<float>(y_size_ - 1);
    // Rows count down from the top while y grows upward. On a 5 x 5 board in a 400 x 400 area, (1,
    // 0) lies at (100, 400).
    return engine::Point(static_cast<float>(coord.c) * sx,
                         static_cast<float>(static_cast<int>(y_size_) - 1 - coord.r) * sy);
}

CircuitPuzzleCoord CircuitPuzzleModel::GetCoordByPosition(const engine::Point& position) const {
    if (x_size_ < 2 || y_size_ < 2) return {};
    const int nx = Steps(position.x, area_size_.width / static_cast<float>(x_size_ - 1));
    const int ny = Steps(position.y, area_size_.height / static_cast<float>(y_size_ - 1));
    // ny counts from the bottom, so it is turned over: with 5 rows, y = 130 at spacing 100 gives
    // ny = 1 and row 3.
    return {nx, static_cast<int>(y_size_) - ny - 1};
}

bool CircuitPuzzleModel::GetPointByPosition(const engine::Point& position, CircuitPuzzleCoord* coord) const {
    if (points_.empty()) return false;
    const CircuitPuzzleCoord found = GetCoordByPosition(position);
    // Positions well past the right edge or above the top give a column too large or a negative
    // row, and are turned away here.
    if (!IsValidCoord(found)) return false;
    *coord = found;
    return true;
}

CircuitPuzzleCoord CircuitPuzzleModel::GetNextCoord(const CircuitPuzzleCoord& coord,
                                                    const engine::Point& position) const {
    const engine::Point d = position - GetPositionByCoord(coord);
    // An offset of (30, -20) from (1, 1) leads to (2, 1). Equal distances count as vertical, and
    // no offset at all leads to the row below. The result may be off the board; TouchMoved checks
    // it.
    if (std::fabs(d.x) > std::fabs(d.y)) return {coord.c + (d.x > 0 ? 1 : -1), coord.r};
    // Up on screen is the row above.
    return {coord.c, coord.r + (d.y > 0 ? -1 : 1)};
}

const std::vector<int>& CircuitPuzzleModel::PointLines(const CircuitPuzzleCoord& coord) const {
    // Valid coords alone are not enough: the sizes are set before ReloadPoints makes the points.
    if (!IsValidCoord(coord) || points_.empty()) return kNoLines;
    return points_[PointIndex(coord)];
}

bool CircuitPuzzleModel::IsConnectable(const CircuitPuzzleCoord& coord) const {
    return IsValidCoord(coord) && !points_.empty() && PointLines(coord).size() < kWiresPerPoint;
}

int CircuitPuzzleModel::GetLineByOtherCoord(const CircuitPuzzleCoord& at, const CircuitPuzzleCoord& other) const {
    for (int id : PointLines(at)) {
        const Wire* w = wire(id);
        if (w && (w->start == other || w->end == other)) return id;
    }
    return 0;
}

// ---- wires

const CircuitPuzzleModel::Wire* CircuitPuzzleModel::wire(int id) const {
    auto it = wires_.find(id);
    return it == wires_.end() ? nullptr : &it->second;
}

std::vector<const CircuitPuzzleModel::Wire*> CircuitPuzzleModel::AllWires() const {
    std::vector<const Wire*> all;
    all.reserve(wires_.size());
    // The map runs by rising id, which is the order made. The pointers hold until their wire is
    // removed; adding others does not move them.
    for (const auto& [id, w] : wires_) all.push_back(&w);
    return all;
}

int CircuitPuzzleModel::AddLine(const CircuitPuzzleCoord& start, const CircuitPuzzleCoord& end, bool fix) {
    // Both points are tested before either is changed, so a refused wire leaves no trace. Distance
    // is not tested: the ends need not be neighbours.
    if (start == end || !IsConnectable(start) || !IsConnectable(end) || GetLineByOtherCoord(start, end)) return 0;
    Wire w;
    w.id = next_id_++;
    w.start = start;
    w.end = end;
    w.fix = fix;
    wires_[w.id] = w;
    points_[PointIndex(start)].push_back(w.id);
    points_[PointIndex(end)].push_back(w.id);
    return w.id;
}

void CircuitPuzzleModel::RemoveLine(int id) {
    auto it = wires_.find(id);
    if (it == wires_.end()) return;
    for (const CircuitPuzzleCoord& end : {it->second.start, it->second.end}) {
        if (!IsValidCoord(end)) continue;
        std::vector<int>& point = points_[PointIndex(end)];
        point.erase(std::remove(point.begin(), point.end(), id), point.end());
    }
    lines_.erase(std::remove(lines_.begin(), lines_.end(), id), lines_.end());
    fixed_lines_.erase(std::remove(fixed_lines_.begin(), fixed_lines_.end(), id), fixed_lines_.end());
    // Without this temp_ would name a wire that is gone. TouchMoved relies on it when it erases
    // the wire in hand.
    if (temp_ == id) {
        temp_ = 0;
        temp_in_hand_ = false;
    }
    // Last, because the ends are read through the iterator above.
    wires_.erase(it);
}

void CircuitPuzzleModel::SetEndToCoord(int id, const CircuitPuzzleCoord& coord) {
    auto it = wires_.find(id);
    if (it == wires_.end()) return;
    Wire& w = it->second;
    if (w.end == coord) return;
    if (w.start != coord) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    // The wire (1, 1) to (2, 1) asked to end at (1, 1) now starts at (2, 1). Drawn toward a finger
    // leaving (1, 1), it shrinks as the finger nears (2, 1).
    std::swap(w.start, w.end);
}

CircuitPuzzleModel::WireShape CircuitPuzzleModel::ShapeOf(const Wire& w) const {
    WireShape shape;
    shape.position = GetPositionByCoord(w.start);
    const engine::Point target = w.to_finger && !w.fix ? w.finger : GetPositionByCoord(w.end);
    const engine::Point d = target - shape.position;
    if (std::fabs(d.x) > std::fabs(d.y)) {
        shape.rotation = d.x > 0 ? 0.0f : 180.0f;
        shape.length = std::fabs(d.x);
    } else {
        // Up is -90 because the degrees run clockwise. A start at (100, 100) and a target at (130,
        // 180) give an offset of (30, 80), so rotation -90 and length 80.
        shape.rotation = d.y > 0 ? -90.0f : 90.0f;
        shape.length = std::fabs(d.y);
    }
    return shape;
}

void CircuitPuzzleModel::RemoveAllLine() {
    // The wire in hand, finished or not, goes with the stroke.
    if (temp_) {
        const Wire* w = wire(temp_);
        if (w && !w->drawn) RemoveLine(temp_);
    }
    // A copy, since RemoveLine takes ids out of lines_ during the loop.
    const std::vector<int> drawn = lines_;
    for (int id : drawn) {
        const Wire* w = wire(id);
        if (w && !w->fix) RemoveLine(id);
    }
    lines_.clear();
    has_cur_ = false;
    temp_ = 0;
    temp_in_hand_ = false;
}

void CircuitPuzzleModel::AddLineFromSolutions() {
    if (!solutions_) return;
    for (engine::Ref* text : *solutions_) {
        CircuitPuzzleCoord start, end;
        if (!ReadWire(text, &start, &end)) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        // The answer may list the fixed wires of its loops too.
        if (IsValidCoord(start) && GetLineByOtherCoord(start, end)) continue;
        const int id = AddLine(start, end, false);
        if (!id) {
            PM_FAILED_CHECK(kSourcePath);
            continue;
        }
        wires_[id].drawn = true;
        // Listed like the player's own wires, so RemoveAllLine takes the answer away again.
        lines_.push_back(id);
    }
}

// ---- the solved test

bool CircuitPuzzleModel::IsComplete() const {
    // The loop would find no fault with a board without points and call it solved.
    if (points_.empty()) return false;
    for (const std::vector<int>& point : points_)
        if (point.size() < kWiresPerPoint) return false;
    return true;
}

// ---- the stroke

bool CircuitPuzzleModel::TouchBegan(const engine::Point& position) {
    CircuitPuzzleCoord coord;
    if (!GetPointByPosition(position, &coord)) return false;
    // A stroke cut off without its end (a cancelled touch) leaves nothing
    // half drawn.
    if (temp_) {
        // 0 matches no wire, so whatever is in hand is let go: an unfinished wire is removed, a
        // finished one gets its full length back.
        HandleTempLine(0);
        temp_ = 0;
        temp_in_hand_ = false;
    }
    has_cur_ = true;
    cur_ = coord;
    return true;
}

bool CircuitPuzzleModel::HandleTempLine(int line) {
    // The same wire again means the finger is still following it, so it stays in hand.
    if (!temp_ || line == temp_) return false;
    auto it = wires_.find(temp_);
    if (it == wires_.end()) {
        temp_ = 0;
        return false;
    }
    Wire& w = it->second;
    if (!w.drawn) {
        // An unfinished wire goes quietly.
        RemoveLine(temp_);
        temp_ = 0;
        return false;
    }
    // A finished wire stays; only the first time it is put back sounds, not
    // every move after it.
    if (!temp_in_hand_) return false;
    temp_in_hand_ = false;
    w.to_finger = false;
    return true;
}

CircuitPuzzleModel::MoveResult CircuitPuzzleModel::TouchMoved(const engine::Point& position) {
    MoveResult result;
    if (!has_cur_) {
        if (!GetPointByPosition(position, &cur_)) return result;
        has_cur_ = true;
    }
    const CircuitPuzzleCoord next = GetNextCoord(cur_, position);
    if (!IsValidCoord(next)) return result;
    // Read before HandleTempLine, so an unfinished wire still counts. On a point with one finished
    // wire, turning to another neighbour removes the old wire in this move and adds the new one in
    // the next.
    const bool cur_free = IsConnectable(cur_);
    const bool next_free = IsConnectable(next);
    int line = GetLineByOtherCoord(cur_, next);
    result.restored = HandleTempLine(line);
    if (line) {
        // A finished wire followed back is being erased: it now runs from
        // the neighbour toward this point.
        const Wire& w = wires_[line];
        if (w.drawn && !w.fix) SetEndToCoord(line, cur_);
    } else {
        if (!(cur_free && next_free)) return result;
        line = AddLine(cur_, next, false);
        if (!line) return result;
    }
    temp_ = line;
    temp_in_hand_ = true;
    Wire& w = wires_[line];
    if (!w.fix) {
        w.to_finger = true;
        w.finger = position;
    }
    CircuitPuzzleCoord reached;
    const bool has_reached = GetPointByPosition(position, &reached);
    // Until another point is nearest the wire just follows the finger: from x = 100 at spacing
    // 100, 140 is still the current point and 160 the next.
    if (has_reached && reached == cur_) return result;
    // A drawn wire followed to the other point is erased and a new one is finished. A fixed wire
    // takes neither branch, so the stroke passes along it unchanged. After RemoveLine the
    // reference w is dead and must not be read.
    if (w.drawn && !w.fix) {
        RemoveLine(line);
    } else if (!w.drawn) {
        w.to_finger = false;
        w.drawn = true;
        lines_.push_back(line);
    }
    // Over no point the stroke loses its current point, and the next move that finds one goes on
    // from there. cur_ means nothing while has_cur_ is false.
    has_cur_ = has_reached;
    cur_ = reached;
    result.reached = true;
    return result;
}

bool CircuitPuzzleModel::TouchEnded() {
    // Lifting the finger midway drops a wire being drawn and restores one being erased; only the
    // second can answer true.
    const bool restored = HandleTempLine(0);
    temp_ = 0;
    temp_in_hand_ = false;
    has_cur_ = false;
    return restored;
}
