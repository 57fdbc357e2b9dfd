#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The rules of the sliding tiles, apart from any sprite: a board of X
// columns and Y rows where every position holds one entry (a tile, or the
// gap), each entry remembering its origin (its position in the solved
// picture). Position p lies in column p mod X and row p div X, row 0 at the
// top.
//
// The gap walks; a tile moves by the gap moving the other way. The board is
// solved when every entry is back at its origin.
class CellsPuzzleModel {
public:
    // Directions of a move: opposite directions add up to 5.
    enum Direction {
        kNone = 0,
        kUp = 1,
        kLeft = 2,
        kRight = 3,
        kDown = 4,
    };

    // What reading the puzzle's arguments found.
    enum class ReadResult {
        kOk,
        // No arguments, or "x_size", "y_size" or "shuffle_num" missing, 0 or
        // negative: no board.
        kMissingSize,
        // "blank_index" names no position of the board: the gap takes the
        // last position.
        kBlankOutside,
    };

    struct Params {
        int x_size = 0;
        int y_size = 0;
        int shuffle_num = 0;
        // -1: the last position.
        int blank_index = -1;
    };

    // The scramble ends after this many passes of its walk even when the
    // board cannot get as far from solved as the shuffle count asks (a 2 x 2
    // board, a huge count).
    static constexpr int kMaxShufflePasses = 32;
    // No pass walks longer than this, whatever the shuffle count.
    static constexpr int kMaxStepsPerPass = 10000;

    // "x_size", "y_size", "shuffle_num" in that order, then "blank_index".
    // On kMissingSize the params hold what was read before the missing one.
    static ReadResult ReadArgs(const engine::Dictionary* args, Params* params);

    // The rectangle of tile i (its origin position) inside the picture's
    // rectangle of the texture, for a picture cut into X x Y tiles. A
    // rotated picture (stored a quarter turn clockwise) gives the rectangle
    // of a tile that is itself stored rotated: its upright size, and the
    // corner where that tile's turned region starts.
    static engine::Rect TileRect(const engine::Rect& picture, bool rotated, int x_size, int y_size, int i);

    // A solved board; sizes must be positive. The gap's origin is the blank
    // index, or the last position when it is negative or outside.
    void Build(const Params& params);
    // No board: nothing to move and never solved.
    void Clear();
    bool empty() const { return origin_at_.empty(); }

    int x_size() const { return x_size_; }
    int y_size() const { return y_size_; }
    int shuffle_num() const { return shuffle_num_; }
    int cell_count() const { return static_cast<int>(origin_at_.size()); }
    // The gap's origin and where it is now.
    int blank_origin() const { return blank_origin_; }
    int blank_position() const { return blank_position_; }
    // The origin of the entry at a position; -1 outside the board.
    int OriginAt(int position) const;
    // Where the entry of that origin is now; -1 outside the board.
    int PositionOf(int origin) const;

    // The direction in which the entry at the position slides into the gap:
    // right or left when the gap is next to it in its row, down or up when
    // the gap is next to it in its column; kNone otherwise (the gap itself
    // included).
    int MovableDirection(int position) const;
    // Moves the gap one step; false (nothing moves) at the board's edge.
    bool MoveBlank(int direction);
    // Slides the tile at the position into the gap; false when it cannot.
    bool MoveTile(int position);

    // City-block distance of every entry, the gap included, from its origin.
    int AdmissibleDistance() const;
    // Solved: a board whose entries are all at their origins.
    bool IsSuccess() const;

    // The random walk of the gap: passes of shuffle num + 1 counted steps
    // (a step back the way the gap came is drawn again, a step refused at
    // the edge still counts), until the board is farther than shuffle num
    // / 4 from solved, or the passes run out. A board that can move never
    // ends solved.
    void Shake();
    // Every entry back at its origin.
    void ShowAnswer();

private:
    int Column(int position) const { return position % x_size_; }
    int Row(int position) const { return position / x_size_; }
    void SwapEntries(int a, int b);

    int x_size_ = 0;
    int y_size_ = 0;
    int shuffle_num_ = 0;
    int blank_origin_ = -1;
    int blank_position_ = -1;
    std::vector<int> origin_at_;    // by position
    std::vector<int> position_of_;  // by origin
};
