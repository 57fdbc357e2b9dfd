#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "puzzles/unblock_puzzle/model/do_object.h"
#include "utils/owned_text.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class UnblockPuzzleManager;
class UserPuzzle;

// A rectangle of whole squares: its lowest-left square and its width and
// height in squares.
struct UnblockRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const UnblockRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool operator!=(const UnblockRect& o) const { return !(*this == o); }
    bool IsZero() const { return x == 0 && y == 0 && w == 0 && h == 0; }
    UnblockRect Moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
};

// One piece of the board as the rules see it. Its picture lies at pos (the
// lower-left corner, in squares, fractional while it is dragged); rect is
// the squares it covers now, which follow pos to the nearest square.
struct UnblockPiece {
    int flag = 0;  // its id: its 1-based position in "obj_arrange"
    std::string key;
    bool agent = false;
    UnblockRect rect;
    engine::Point pos;
    // Where the current drag began.
    engine::Point origin_pos;

    // Wider than high: the upright picture lies turned.
    bool IsRotated() const { return rect.w > rect.h; }
};

// The rules and state of the sliding blocks: the grid of x size columns and
// y size rows (row 0 at the bottom), the pieces, which square holds which
// piece, the drag rule, the agent's exit and the undo history. Everything is
// in squares; the manager and the pieces' sprites turn it into pixels.
//
// Pieces never overlap and never leave the board by a drag: a drag step is
// taken only when every square between where the piece is and where it
// would be is free (so a fast drag cannot jump over or land on a piece).
class UnblockPuzzleModel : public engine::Ref {
public:
    // Squares of a side; larger boards are a data error.
    static constexpr int kMaxSide = 32;

    enum class Exit { kNone, kSideways, kDownward };

    UnblockPuzzleModel();
    ~UnblockPuzzleModel() override;

    // Keeps the manager (not owned); false with the failed check for none.
    bool initByManager(UnblockPuzzleManager* manager);

    virtual UnblockPuzzleManager* manager() const { return manager_; }
    virtual void set_manager(UnblockPuzzleManager* manager) { manager_ = manager; }
    virtual UserPuzzle* user_puzzle() const { return user_puzzle_; }
    virtual void set_user_puzzle(UserPuzzle* puzzle) { user_puzzle_ = puzzle; }
    virtual engine::Array* obj_arranges() const { return obj_arranges_; }
    virtual void set_obj_arranges(engine::Array* arranges) { obj_arranges_ = arranges; }
    virtual engine::Array* obj_images() const { return obj_images_; }
    virtual void set_obj_images(engine::Array* images) { obj_images_ = images; }
    virtual unsigned int x_size() const { return x_size_; }
    virtual void set_x_size(unsigned int size) { x_size_ = size; }
    virtual unsigned int y_size() const { return y_size_; }
    virtual void set_y_size(unsigned int size) { y_size_ = size; }
    // The margin, in design pixels, between the background's top and bottom
    // edges and the pieces' area.
    virtual unsigned int height() const { return height_; }
    virtual void set_height(unsigned int height) { height_ = height; }
    // Pieces move only along their long side.
    virtual bool move_restrict() const { return move_restrict_; }
    virtual void set_move_restrict(bool restrict) { move_restrict_ = restrict; }
    // The exit: the squares the agent covers once it is out.
    virtual const UnblockRect& solution() const { return solution_; }
    virtual void set_solution(const UnblockRect& solution) { solution_ = solution; }
    const std::vector<UnblockPiece>& cell_list() const { return pieces_; }
    // The agent's position in the piece list, -1 without one.
    virtual int agent_cell() const { return agent_cell_; }
    virtual void set_agent_cell(int cell) { agent_cell_ = cell; }
    // Newest first.
    const std::vector<DoObject>& do_list() const { return do_list_; }

    const char* agent() const { return agent_.get(); }
    void set_agent(const char* agent) { agent_.set(agent); }
    // x size * y size ids, row by row from the bottom: 0 for a free square.
    const std::vector<int>& hold_list() const { return hold_list_; }
    // The id on a square of the board; -1 off the board.
    int HoldAt(int x, int y) const;
    const UnblockPiece* Piece(int cell) const;
    const UnblockPiece* AgentPiece() const { return Piece(agent_cell_); }

    // Everything back to nothing, the manager kept.
    void Reset();
    // The puzzle's arguments, from the manager's puzzle record.
    void LoadData();
    // The same from an argument dictionary (null: an empty board).
    void LoadArgs(const engine::Dictionary* args);
    void Dealloc();

    // ---- the rules
    // Any square of the rectangle lies off the board.
    bool IsInInvalidArea(const UnblockRect& rect) const;
    // The rectangle lies on the board over squares that are free or the
    // piece's own.
    bool IsMovable(const UnblockRect& rect, int id) const;
    // Whether the piece may lie with its lower-left corner at pos: every
    // square its picture would touch on the way there from where it lies
    // now is on the board and free or its own.
    bool IsMovable(int cell, const engine::Point& pos) const;

    // A drag: begins where the piece lies, steps by the touch's movement
    // (in squares) along one axis when the way is free, ends snapped to its
    // squares with an undo record (also for a drag that moved nothing).
    void BeginDrag(int cell);
    bool DragBy(int cell, const engine::Point& movement);
    void EndDrag(int cell);
    // The piece's picture to pos; its squares follow to the nearest (halves
    // to even, so a piece released half way keeps the squares it had).
    void Move(int cell, const engine::Point& pos);
    // pos back on the piece's squares.
    void Arrange(int cell);
    // rect from pos.
    void ResetRect(int cell);
    // The piece's squares; nothing for the same or the zero rectangle;
    // the hold list follows.
    void SetRect(int cell, const UnblockRect& rect);
    // Undoes the newest drag: the piece it moved, or -1 with nothing to
    // undo.
    int Undo();

    // Which way the exit lies (kNone without an agent).
    Exit ExitDirection() const;
    // The agent lies in line with the exit and nothing stands between it
    // and the board's edge.
    bool IsFinishableState() const;
    // The agent covers a square off the board.
    bool IsSolved() const;
    // The agent is sliding out or has been shown out: nothing takes drags
    // or undo any more until the next reset.
    bool exiting() const { return exiting_; }
    void set_exiting(bool exiting) { exiting_ = exiting; }

    // Squares, as rects are built: whole numbers of a rectangle text.
    static bool ParseRect(const char* text, UnblockRect& out);

private:
    void LoadCellData();
    void LoadCellList();
    void LoadHoldList();
    void LoadDoList();
    void AddToDoList(int cell, const engine::Point& origin_pos, const engine::Point& moved_pos);
    void AddHoldListByRect(const UnblockRect& rect, int id);
    // Squares a piece moving from its rect by (dx, dy) whole squares passes
    // over or lands on, as one rectangle.
    static UnblockRect SweptRect(const UnblockRect& rect, int dx, int dy);
    bool ValidCell(int cell) const { return cell >= 0 && cell < static_cast<int>(pieces_.size()); }

    UnblockPuzzleManager* manager_ = nullptr;
    UserPuzzle* user_puzzle_ = nullptr;
    engine::Array* obj_arranges_ = nullptr;
    engine::Array* obj_images_ = nullptr;
    unsigned int x_size_ = 0;
    unsigned int y_size_ = 0;
    unsigned int height_ = 0;
    bool move_restrict_ = false;
    OwnedText agent_;
    UnblockRect solution_;
    std::vector<UnblockPiece> pieces_;
    int agent_cell_ = -1;
    std::vector<DoObject> do_list_;
    std::vector<int> hold_list_;
    bool exiting_ = false;
};
