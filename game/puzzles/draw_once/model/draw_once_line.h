#pragma once

#include "puzzles/draw_once/model/draw_once_dot.h"

// A line of the one-stroke figure between two dots, named by their aliases
// in ascending order, so the line from a to b and the one from b to a are
// the same line ("ab"). A value, copied into the maps that hold it.
class DrawOnceLine {
public:
    DrawOnceLine() { MakeName(); }
    DrawOnceLine(const DrawOnceDot& first, const DrawOnceDot& second) { set_line(first, second); }

    void set_line(const DrawOnceDot& first, const DrawOnceDot& second) {
        first_ = first;
        second_ = second;
        MakeName();
    }
    const DrawOnceDot& first() const { return first_; }
    const DrawOnceDot& second() const { return second_; }
    const char* name() const { return name_; }
    bool Equals(const DrawOnceLine& other) const { return name_[0] == other.name_[0] && name_[1] == other.name_[1]; }

    // The name of the line between two aliases.
    static void MakeName(char a, char b, char out[3]) {
        out[0] = a < b ? a : b;
        out[1] = a < b ? b : a;
        out[2] = 0;
    }

private:
    void MakeName() { MakeName(first_.alias, second_.alias, name_); }

    DrawOnceDot first_;
    DrawOnceDot second_;
    char name_[3] = {0, 0, 0};
};
