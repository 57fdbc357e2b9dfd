#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "puzzles/draw_once/model/draw_once_control.h"
#include "puzzles/draw_once/model/draw_once_dot.h"
#include "puzzles/draw_once/model/draw_once_line.h"

// The rules of the one-stroke drawing: a figure of dots joined by lines on
// a grid, to be traced in one stroke along lines not yet traced. A stroke
// that ends before every line is traced wipes the trace and costs a half
// star. Plain state: the play layer shows it (the figure, the selected dots
// and lines, the rubber band), and the manager feeds it the strokes.
//
// A grid point (x, y) lies at (cell x, cell y) in the figure's container; a
// position belongs to the nearest grid point, column or row 0 for anything
// up to one and a half cells left of or below the grid.
class DrawOnceModel {
public:
    // Larger stages cannot be drawn on the phone's screen.
    static constexpr int kMaxStageSize = 32;

    // The figure as the puzzle data gives it.
    struct Data {
        int stage_width = 0;
        int stage_height = 0;
        std::vector<DrawOnceDot> dots;
        std::vector<std::pair<char, char>> lines;
    };
    // What one input did besides the state.
    struct StepResult {
        // "button_click3" plays.
        bool click = false;
        // A stroke that began on a dot ended unsolved.
        bool lost_half_star = false;
        // The control type the play layer is to take, or -1.
        int layer_control = -1;
    };
    // The rubber band from the last dot to the finger.
    struct DrawingLine {
        bool visible = false;
        engine::Point from;
        engine::Point to;
    };

    // Reads the puzzle's arguments (all required): false, with the failed
    // check, when the stage size is missing or outside 1..kMaxStageSize or
    // a list is missing or shorter than its count; a dot off the stage, or a
    // line naming a dot that is not there or the same dot twice, is the
    // failed check and left out.
    static bool ParseArgs(const engine::Dictionary* args, Data* out);

    // A new figure: every line remaining, no stroke. The cell size comes
    // with it (the game board's width less 40, over the stage width).
    void Reset(const Data& data, float cell_size);
    // No figure at all: nothing to trace, never solved.
    void Clear();

    int stage_width() const { return stage_width_; }
    int stage_height() const { return stage_height_; }
    int stage_size() const { return stage_width_ * stage_height_; }
    float cell_width() const { return cell_width_; }
    float cell_height() const { return cell_height_; }
    const std::map<char, DrawOnceDot>& dot_map() const { return dot_map_; }
    const std::map<std::string, DrawOnceLine>& line_map() const { return line_map_; }
    const std::map<std::string, const DrawOnceLine*>& remain_line_map() const { return remain_line_map_; }
    const std::vector<const DrawOnceDot*>& progress_dot_stack() const { return progress_; }
    const DrawOnceDot* start_point() const { return start_point_; }
    void set_start_point(const DrawOnceDot* dot) { start_point_ = dot; }

    // ---- geometry
    // (stage height - 1 - y) stage width + x: 0 is the top-left point.
    int IndexFromCoord(const engine::Point& grid) const;
    bool IsInGameMapIndex(int index) const { return index >= 0 && index < stage_size(); }
    bool IsInStage(const engine::Point& grid) const;
    engine::Point GeneratePositionFromCoord(const engine::Point& grid) const;
    engine::Point GenerateCoordFromPosition(const engine::Point& position) const;
    // The dot at a grid point inside the stage, or null.
    const DrawOnceDot* DotAt(const engine::Point& grid) const;

    // ---- play
    // One input of the play layer (Algorithms of the stroke).
    StepResult UpdateGameLogic(puzzle_draw_once::typeDrawOnceControl control, const engine::Point& grid,
                               const engine::Point& position);
    // Every line remaining again.
    void FillRemainLineMap();
    // The remaining line between the two dots, taken out of the remaining
    // lines; null when there is none.
    const DrawOnceLine* PopRemainLine(const DrawOnceDot& dot, const DrawOnceDot& last);
    // Every line traced (a figure without lines is never solved).
    bool IsPuzzleCompleted() const;
    // The shown answer: nothing once completed; else every remaining line
    // and every dot drawn as selected, nothing remaining.
    void ShowAnswer();
    bool completed() const { return completed_; }
    void set_completed(bool completed) { completed_ = completed; }

    // ---- what the play layer shows
    // Aliases of the dots drawn as selected, each once, in the order drawn.
    const std::vector<char>& selected_dots() const { return selected_dots_; }
    // Names of the lines drawn as selected, in the order drawn.
    const std::vector<std::string>& selected_lines() const { return selected_lines_; }
    const DrawingLine& drawing_line() const { return drawing_line_; }

private:
    void AddSelectedDot(const DrawOnceDot& dot);
    void AddSelectedLine(const DrawOnceLine& line);
    void ClearDrawStuff();

    int stage_width_ = 0;
    int stage_height_ = 0;
    float cell_width_ = 0;
    float cell_height_ = 0;
    // Into dot_map_, one per grid point (null where there is no dot).
    std::vector<const DrawOnceDot*> game_map_;
    std::map<char, DrawOnceDot> dot_map_;
    std::vector<const DrawOnceDot*> progress_;
    std::map<std::string, DrawOnceLine> line_map_;
    std::map<std::string, const DrawOnceLine*> remain_line_map_;
    const DrawOnceDot* start_point_ = nullptr;
    bool completed_ = false;

    std::vector<char> selected_dots_;
    std::vector<std::string> selected_lines_;
    DrawingLine drawing_line_;
};
