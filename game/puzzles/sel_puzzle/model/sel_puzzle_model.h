#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// The rules of the pick-the-object puzzle, apart from its view: the
// objects' pictures and places read from the puzzle's arguments, the one
// object lit by the last tap and whether it is one of the answers.
// Objects are numbered from 1, as "solution_obj_index" names them.
class SelPuzzleModel {
public:
    // Reads "system_key", "solution_obj_index", "obj_num", "img_num",
    // "pos_x" and "pos_y". A missing answer list is the failed check (no
    // object can then be right). Objects that cannot be laid out (fewer
    // places than objects, no pictures to cycle through) are the failed
    // check too and leave no objects; false then.
    bool Parse(const engine::Dictionary* args, const char* source_path);

    // The tap on object `index` (from 1): it alone is lit. Answers whether
    // it is one of the answers. A number without an object changes nothing
    // and is never right.
    bool Tap(int index);
    // The shown answer: the first answer object is lit. False (with the
    // failed check) when there is no answer to show.
    bool ShowAnswer(const char* source_path);

    const std::string& image_key() const { return image_key_; }
    const std::vector<int>& solution() const { return solution_; }
    int obj_num() const { return obj_num_; }
    int img_num() const { return img_num_; }
    // The picture number of object `i` (from 0): 1, 2, ..., img_num, then 1
    // again.
    int PictureNumber(int i) const;
    // Where object `i` (from 0) stands: the places are stored at half scale.
    engine::Point Position(int i) const;
    // The lit object (from 1), 0 before any tap.
    int lit_index() const { return lit_index_; }
    bool is_correct() const { return is_correct_; }

private:
    std::string image_key_;
    std::vector<int> solution_;
    int obj_num_ = 0;
    int img_num_ = 0;
    std::vector<int> pos_x_;
    std::vector<int> pos_y_;
    int lit_index_ = 0;
    bool is_correct_ = false;
};
