#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

// One line of the drug board: the frame "<system key>_line.png" standing
// upright from its bottom centre at its start corner, turned toward its end
// and stretched to the distance along the dominant axis. Corners are in
// corner units; positions in the grid container's design pixels.
class DrugPuzzleLine : public engine::Sprite {
public:
    DrugPuzzleLine();
    ~DrugPuzzleLine() override;

    // Start and end at the corner; a missing frame is the failed check and
    // leaves an empty sprite. True.
    bool initWithKey(const std::string& system_key, const DrugPuzzleCoord& start, const engine::Size& cell_size,
                     unsigned int y_size);

    virtual const engine::Size& cell_size() const { return cell_size_; }
    virtual void set_cell_size(const engine::Size& size) { cell_size_ = size; }
    virtual unsigned int y_size() const { return y_size_; }
    virtual void set_y_size(unsigned int size) { y_size_ = size; }

    const DrugPuzzleCoord& start_coord() const { return start_; }
    const DrugPuzzleCoord& end_coord() const { return end_; }
    const DrugPuzzleCoord& line_coord() const { return line_; }
    // A different start or end renews the line coordinate (start + end).
    void set_start_coord(const DrugPuzzleCoord& corner);
    void set_end_coord(const DrugPuzzleCoord& corner);
    void set_line_coord(const DrugPuzzleCoord& edge) { line_ = edge; }
    // end = line - start.
    void ResetEndCoord() { end_ = line_ - start_; }
    // line = start + end.
    void ResetLineCoord() { line_ = start_ + end_; }
    // Makes the corner the end: nothing when it is already, a swap when it
    // is the start, else the failed check.
    void ReverseToSetEndCoord(const DrugPuzzleCoord& corner);

    // From the start corner to the end corner.
    void Update();
    void UpdateByCoords(const DrugPuzzleCoord& a, const DrugPuzzleCoord& b);
    // From the start corner to the position (a stroke in progress).
    void UpdateByMovedPosition(const engine::Point& position);
    void UpdateByPositions(const engine::Point& from, const engine::Point& to);

    engine::Point PositionOfCorner(const DrugPuzzleCoord& corner) const;

private:
    engine::Size cell_size_;
    unsigned int y_size_ = 0;
    DrugPuzzleCoord start_;
    DrugPuzzleCoord end_;
    DrugPuzzleCoord line_;
};
