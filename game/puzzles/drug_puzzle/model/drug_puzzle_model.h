#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/drug_puzzle/model/drug_puzzle_coord.h"

class DrugPuzzleSearchManager;
class UserPuzzle;

// The drug regions board: cells each showing one drug, the lines the player
// has drawn along inner cell edges, the regions they make (through the
// search manager), the solved test and the lines of the shown answer; and
// the stroke that draws and erases lines, in the grid container's design
// pixels. Plain state: the view shows it and feeds it touch positions.
//
// Coordinates (DrugPuzzleCoord): cells at odd board coordinates, corners in
// corner units from the top-left, an edge at the sum of its two corners. An
// edge is inner, the only kind that holds a line, when 1 <= x < 2 x_size
// and 1 <= y < 2 y_size.
class DrugPuzzleModel : public engine::Ref {
public:
    // Larger boards cannot be drawn on the phone's screen; the limit keeps a
    // bad size from making millions of corners.
    static constexpr int kMaxSize = 32;

    struct Cell {
        DrugPuzzleCoord coord;
        std::string drug_key;
        // The region search's visited mark.
        bool checked = false;
    };
    // A line on an edge, from its start corner to its end corner (the end is
    // the edge minus the start).
    struct Line {
        DrugPuzzleCoord line_coord;
        DrugPuzzleCoord start_coord;
        DrugPuzzleCoord end_coord;
    };
    // The line under the finger during a stroke: a committed line being
    // followed (it may be erased), or a new one not yet committed.
    struct TempLine {
        bool active = false;
        DrugPuzzleCoord line_coord;
        DrugPuzzleCoord start_coord;
        DrugPuzzleCoord end_coord;
        // Drawn from its start corner to the finger rather than to its end.
        bool to_finger = false;
        engine::Point finger;
    };
    // What the view shows for one line.
    struct ShownLine {
        std::string key;  // the edge's key
        DrugPuzzleCoord start_coord;
        DrugPuzzleCoord end_coord;
        bool to_finger = false;
        engine::Point finger;
    };
    // An edge of the shown answer: 'o' holds a line, 'x' lies inside a
    // region.
    struct AnswerMark {
        DrugPuzzleCoord line_coord;
        char mark = 'o';
    };

    DrugPuzzleModel();
    ~DrugPuzzleModel() override;

    // LoadContainer and LoadSearchManager; false (with the failed check)
    // when the search manager cannot be made.
    bool init();
    void LoadContainer();
    bool LoadSearchManager();

    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    virtual unsigned int x_size() const { return x_size_; }
    virtual void set_x_size(unsigned int size) { x_size_ = size; }
    virtual unsigned int y_size() const { return y_size_; }
    virtual void set_y_size(unsigned int size) { y_size_ = size; }
    // The argument arrays as the puzzle record holds them (retained here).
    virtual engine::Array* drug_array() const { return drug_array_.get(); }
    virtual void set_drug_array(engine::Array* array) { drug_array_ = array; }
    virtual engine::Array* solution_array() const { return solution_array_.get(); }
    virtual void set_solution_array(engine::Array* array) { solution_array_ = array; }
    virtual engine::Array* answer_array() const { return answer_array_.get(); }
    virtual void set_answer_array(engine::Array* array) { answer_array_ = array; }
    DrugPuzzleSearchManager* search_manager() const { return search_manager_.get(); }

    // ---- reading the puzzle
    // set_user_puzzle, then ReloadData with its arguments.
    void ResetByUserPuzzle(UserPuzzle* puzzle);
    // ReloadSize, ReloadDrugArray, ReloadSolutionArray, ReloadAnswerArray.
    // Sizes outside 1..kMaxSize, or drugs that are not x_size * y_size
    // texts, are the failed check and leave an empty board (no sizes and
    // no cells); missing sizes and drugs leave it empty silently. Lines and
    // the stroke start again.
    void ReloadData(const engine::Dictionary* args);
    // The puzzle record's system key (its atlas and frames are named by
    // it); empty without a record.
    std::string system_key() const;

    // ---- the board
    const std::vector<Cell>& cells() const { return cells_; }
    std::vector<Cell>& mutable_cells() { return cells_; }
    // The cell at a board coordinate: its index, or -1.
    int CellIndexAt(const DrugPuzzleCoord& coord) const;
    // (2 (i mod x_size) + 1, 2 (i div x_size) + 1); (0, 0) on an empty board.
    DrugPuzzleCoord GetCoordByIndex(unsigned int index) const;
    // The coordinate of a cell index; false (and no change) for an index
    // outside the board.
    bool GetCoordFromCellIndex(int index, DrugPuzzleCoord* coord) const;
    bool IsValidLineCoord(const DrugPuzzleCoord& edge) const;
    // A grid corner of the board (0 <= i <= x_size, 0 <= j <= y_size).
    bool IsCorner(const DrugPuzzleCoord& corner) const;
    // Strokes start on any corner but the board's four.
    bool IsStartable(const DrugPuzzleCoord& corner) const;

    // ---- lines (the line dictionary)
    const std::map<DrugPuzzleCoord, Line>& lines() const { return lines_; }
    const Line* GetLineByLineCoord(const DrugPuzzleCoord& edge) const;
    bool HasLine(const DrugPuzzleCoord& edge) const { return lines_.count(edge) != 0; }
    // A line on an inner edge; others are refused (false).
    bool AddLineToData(const Line& line);
    void RemoveLineFromData(const DrugPuzzleCoord& edge);
    // Every line and the stroke's line go.
    void RemoveAllLine();

    // ---- the solved test
    // Every required group of drugs has a region of its own (the search
    // manager's CheckSolution).
    bool CheckComplete();
    // The required groups, one list of drug keys each, in data order.
    const std::vector<std::vector<std::string>>& solutions() const { return solutions_; }

    // ---- the shown answer
    // The answer regions, one list of cell indexes each (only indexes on
    // the board).
    const std::vector<std::vector<int>>& answers() const { return answers_; }
    bool has_answer() const { return has_answer_; }
    // Marks every edge of the answer cells: 'x' between two cells of one
    // region, 'o' elsewhere.
    void AddLineFromAnswer();
    void AddLineFromAnswerBundle(const std::vector<int>& indexes);
    void AddLineFromCellCoord(const DrugPuzzleCoord& coord, const std::vector<DrugPuzzleCoord>& list);
    void AddLineToAnswerResultDic(const DrugPuzzleCoord& edge);
    const std::vector<AnswerMark>& answer_results() const { return answer_results_; }
    // The line of an answer edge: a vertical edge (cells left and right of
    // it) starts at its lower corner, a horizontal one at its right corner.
    Line MakeLineByLineCoord(const DrugPuzzleCoord& edge) const;
    // The answer's lines replace every line (RemoveAllLine, then one line
    // on every inner 'o' edge). True when the puzzle holds an answer.
    bool ShowAnswer();

    // ---- layout (design pixels of the grid container)
    // The size of one cell's picture, given by the view; (0, 0) until then.
    const engine::Size& cell_size() const { return cell_size_; }
    void set_cell_size(const engine::Size& size) { cell_size_ = size; }
    // (w i, h (y_size - j)); the zero point without cells.
    engine::Point GetTouchPointPositionByCoord(const DrugPuzzleCoord& corner) const;
    // The nearest corner (x / w, y_size - y / h), rounded half to even, a
    // negative result counting as 0; (0, 0) without cells.
    DrugPuzzleCoord GetTouchPointCoordByPoint(const engine::Point& point) const;
    // The cell's centre.
    engine::Point GetCellPositionByCell(const Cell& cell) const;
    // The edge a stroke from the corner crosses toward the position: to
    // the right or left neighbour when the move is mostly across, else up
    // (the row above) or down.
    DrugPuzzleCoord GetLineCoordByStartPositionMovedPosition(const DrugPuzzleCoord& corner,
                                                             const engine::Point& moved) const;

    // ---- the stroke
    // True (the touch is taken) when the position is on a startable corner,
    // which becomes the current corner.
    bool TouchBegan(const engine::Point& position);
    // One move of the finger; true when it committed or erased a line (the
    // solved state is reported then).
    bool TouchMoved(const engine::Point& position);
    // The stroke's line is settled and the stroke ends.
    void TouchEnded();
    bool has_cur_touch_point() const { return has_cur_; }
    const DrugPuzzleCoord& cur_touch_point() const { return cur_; }
    const TempLine& temp_line() const { return temp_; }
    // Every line to show: the committed ones and the stroke's new line.
    std::vector<ShownLine> ShownLines() const;

private:
    // The stroke's line is drawn whole again when committed, else removed.
    void SettleTempLine();
    void ClearBoard();
    // False (with the failed check) for a size outside 1..kMaxSize.
    bool ReloadSize(const engine::Dictionary* args);
    void ReloadDrugArray(const engine::Dictionary* args);
    void ReloadSolutionArray(const engine::Dictionary* args);
    void ReloadAnswerArray(const engine::Dictionary* args);

    UserPuzzle* user_puzzle_ = nullptr;  // the data model owns it
    unsigned int x_size_ = 0;
    unsigned int y_size_ = 0;
    engine::RefPtr<engine::Array> drug_array_;
    engine::RefPtr<engine::Array> solution_array_;
    engine::RefPtr<engine::Array> answer_array_;
    engine::RefPtr<DrugPuzzleSearchManager> search_manager_;

    std::vector<Cell> cells_;
    std::map<DrugPuzzleCoord, Line> lines_;
    std::vector<std::vector<std::string>> solutions_;
    std::vector<std::vector<int>> answers_;
    bool has_answer_ = false;
    std::vector<AnswerMark> answer_results_;
    engine::Size cell_size_;

    bool has_cur_ = false;
    DrugPuzzleCoord cur_;
    TempLine temp_;
};
