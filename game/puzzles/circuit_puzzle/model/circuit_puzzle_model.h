#pragma once

#include <map>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/circuit_puzzle/model/circuit_puzzle_coord.h"

class CircuitPuzzleManager;
class UserPuzzle;

// The circuit board: a grid of connection points, the wires between them
// (fixed ones from the puzzle data and the ones the player draws), the
// solved test (every point carries two wires: closed loops through all
// points), the shown answer, and the stroke that draws and erases wires in
// the drawing area's design pixels. Plain state: the board view shows it
// and feeds it touch positions.
//
// With the drawing area of w x h, the spacing is w / (x_size - 1) across
// and h / (y_size - 1) down; the point (c, r) lies at (c sx, (y_size - 1 -
// r) sy).
class CircuitPuzzleModel : public engine::Ref {
public:
    // Sizes below 2 leave no spacing; above the limit a board cannot be
    // drawn on the phone's screen.
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 32;
    // A point carries at most two wires.
    static constexpr std::size_t kWiresPerPoint = 2;

    struct Wire {
        int id = 0;
        CircuitPuzzleCoord start;
        CircuitPuzzleCoord end;
        bool fix = false;
        // Finished; false while it is being dragged out.
        bool drawn = false;
        // Stretched from its start toward the finger rather than to its end.
        bool to_finger = false;
        engine::Point finger;
    };
    // Where a wire lies: at its start point, turned (degrees, clockwise)
    // toward its target along the dominant axis, that long.
    struct WireShape {
        engine::Point position;
        float rotation = 0;
        float length = 0;
    };
    // What a move of the finger did, for the view.
    struct MoveResult {
        // The wire in hand went back: "touch_object" plays.
        bool restored = false;
        // The finger reached another point: the board is tested.
        bool reached = false;
    };

    CircuitPuzzleModel();
    ~CircuitPuzzleModel() override;

    // Keeps the manager (not retained); a null manager is the failed check.
    bool init(CircuitPuzzleManager* manager);

    virtual CircuitPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(CircuitPuzzleManager* manager) { manager_ = manager; }
    virtual unsigned int x_size() const { return x_size_; }
    virtual void set_x_size(unsigned int size) { x_size_ = size; }
    virtual unsigned int y_size() const { return y_size_; }
    virtual void set_y_size(unsigned int size) { y_size_ = size; }
    // The argument arrays as the puzzle record holds them (retained here).
    virtual engine::Array* fixed_line_data() const { return fixed_line_data_.get(); }
    virtual void set_fixed_line_data(engine::Array* data) { fixed_line_data_ = data; }
    virtual engine::Array* solutions() const { return solutions_.get(); }
    virtual void set_solutions(engine::Array* solutions) { solutions_ = solutions; }
    // The fixed wires and the finished drawn ones, by id, in the order made.
    const std::vector<int>& fixed_lines() const { return fixed_lines_; }
    const std::vector<int>& lines() const { return lines_; }

    // ---- reading the puzzle
    void ResetByUserPuzzle(UserPuzzle* puzzle);
    // "x_size", "y_size", "fixed_lines" and "solutions". Sizes that are
    // missing or outside kMinSize..kMaxSize are the failed check and leave
    // an empty board. Points and wires start again (ReloadPoints and
    // ReloadFixedLines make them).
    void ResetByArgs(const engine::Dictionary* args);
    // A point for every coord, carrying no wire.
    void ReloadPoints();
    // The fixed wires of the data, finished; a wire off the board, of no
    // length or onto a point that has two already is the failed check and
    // left out.
    void ReloadFixedLines();

    // ---- points and geometry
    void set_area_size(const engine::Size& size) { area_size_ = size; }
    const engine::Size& area_size() const { return area_size_; }
    bool IsValidCoord(const CircuitPuzzleCoord& coord) const;
    // Whether the board has its points (ReloadPoints has run).
    bool has_points() const { return !points_.empty(); }
    engine::Point GetPositionByCoord(const CircuitPuzzleCoord& coord) const;
    // The nearest point's coord, a negative step counting as 0: anything
    // left of the area falls into column 0, below it into the bottom row.
    CircuitPuzzleCoord GetCoordByPosition(const engine::Point& position) const;
    // The point under a position; false when there is none.
    bool GetPointByPosition(const engine::Point& position, CircuitPuzzleCoord* coord) const;
    // One step from the coord toward the position along its dominant axis.
    CircuitPuzzleCoord GetNextCoord(const CircuitPuzzleCoord& coord, const engine::Point& position) const;
    // The wires a point carries, by id.
    const std::vector<int>& PointLines(const CircuitPuzzleCoord& coord) const;
    // Fewer than two wires.
    bool IsConnectable(const CircuitPuzzleCoord& coord) const;
    // The point's first wire whose other end is the coord, or 0.
    int GetLineByOtherCoord(const CircuitPuzzleCoord& at, const CircuitPuzzleCoord& other) const;

    // ---- wires
    const Wire* wire(int id) const;
    // Every wire there is, fixed, finished and in hand, in the order made.
    std::vector<const Wire*> AllWires() const;
    // A new unfinished wire on both points; 0 when refused (a point off the
    // board or carrying two, no length, or a wire already joining them).
    int AddLine(const CircuitPuzzleCoord& start, const CircuitPuzzleCoord& end, bool fix);
    // Off both points and out of every list.
    void RemoveLine(int id);
    // Runs the wire toward the coord: nothing when its end is there already;
    // its ends swap when its start is (else the failed check).
    void SetEndToCoord(int id, const CircuitPuzzleCoord& coord);
    WireShape ShapeOf(const Wire& wire) const;
    // Every drawn wire goes (the fixed ones stay), with the stroke.
    void RemoveAllLine();
    // The wires of "solutions", finished; the same checks as the fixed ones,
    // but a wire that joins two points already joined is left out quietly.
    void AddLineFromSolutions();

    // ---- the solved test and the current
    // Every point carries two wires (a board without points is not solved).
    bool IsComplete() const;
    bool electric() const { return electric_; }
    void set_electric(bool on) { electric_ = on; }

    // ---- the stroke
    // True (the touch is taken) on a point, which becomes the current one.
    bool TouchBegan(const engine::Point& position);
    MoveResult TouchMoved(const engine::Point& position);
    // True when the wire in hand went back ("touch_object" plays).
    bool TouchEnded();
    bool has_cur_touch_point() const { return has_cur_; }
    const CircuitPuzzleCoord& cur_touch_point() const { return cur_; }
    // The wire in hand, or 0.
    int temp_line() const { return temp_; }

private:
    std::size_t PointIndex(const CircuitPuzzleCoord& coord) const;
    // True when a wire in hand was put back (the sound).
    bool HandleTempLine(int line);
    bool ReadWire(engine::Ref* text, CircuitPuzzleCoord* start, CircuitPuzzleCoord* end) const;
    void ClearWires();

    CircuitPuzzleManager* manager_ = nullptr;  // owns this model
    unsigned int x_size_ = 0;
    unsigned int y_size_ = 0;
    engine::RefPtr<engine::Array> fixed_line_data_;
    engine::RefPtr<engine::Array> solutions_;
    std::vector<int> fixed_lines_;
    std::vector<int> lines_;
    // The wires of each point by id, index r * x_size + c.
    std::vector<std::vector<int>> points_;
    std::map<int, Wire> wires_;
    int next_id_ = 1;
    engine::Size area_size_;
    bool electric_ = false;

    bool has_cur_ = false;
    CircuitPuzzleCoord cur_;
    int temp_ = 0;
    // The wire in hand follows the finger or has just been finished: putting
    // it back sounds once.
    bool temp_in_hand_ = false;
};
