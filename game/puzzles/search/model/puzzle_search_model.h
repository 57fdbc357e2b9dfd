#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Dictionary;
}

// One object of the find-the-object picture.
struct PuzzleSearchObject {
    std::string name;
    std::string image;
    // Its place in grid cells: origin (column, row from the bottom) and size
    // (columns, rows).
    engine::Rect arrange;
    bool touchable = false;
    // The rotation code of "obj_degrees" (see PuzzleSearchModel::Rotation).
    int degree = 0;
    bool selected = false;
};

// The rules of the find-the-object puzzle, apart from its view: the objects
// read from the puzzle's arguments, the selection and the solved test.
//
// A tap toggles every touchable object of the tapped name and deselects all
// the others, so at most one name is selected at a time. The play counts as
// solved while the tapped name is selected and is the answer's. Objects that
// are not touchable never change.
class PuzzleSearchModel {
public:
    // Reads "x_size", "y_size", "obj_num", "obj_name", "obj_images",
    // "obj_arrange", "obj_touch", "obj_degrees", "mark_obj", "mark_img" and
    // "res_obj". Data that cannot make a board (no names, a list shorter
    // than the names, a grid side below 1) is the failed check with
    // `source_path` and leaves no objects; false then.
    bool Parse(const engine::Dictionary* args, const char* source_path);

    // The tap on an object of that name; answers the new solved state.
    bool Tap(const std::string& name);
    // The shown answer: every touchable object selected exactly when it is
    // named as the answer.
    void ShowAnswer();
    bool solved() const { return solved_; }

    const std::vector<PuzzleSearchObject>& objects() const { return objects_; }
    int obj_num() const { return obj_num_; }
    unsigned x_size() const { return x_size_; }
    unsigned y_size() const { return y_size_; }
    const std::string& mark_obj() const { return mark_obj_; }
    const std::string& mark_img() const { return mark_img_; }
    const std::string& res_obj() const { return res_obj_; }
    // The first object named as the mark's carrier, when a mark is set; -1
    // otherwise.
    int MarkedObjectIndex() const;

    // ---- layout, in the entity node's space
    // Degrees of a rotation code: 2 is 90, 3 is 180, 4 is -90, any other 0.
    static float Rotation(int degree);
    // One grid cell of a node of that size.
    static engine::Size GridUnit(const engine::Size& node, unsigned x_size, unsigned y_size);
    // The centre of an object's cell rectangle; the origin is cut to whole
    // cells.
    static engine::Point CellCentre(const engine::Rect& arrange, const engine::Size& unit);
    // The scale that fits a picture into its cell rectangle without growing
    // it; 1 for a picture without size.
    static float FitScale(const engine::Rect& arrange, const engine::Size& unit, const engine::Size& picture);

private:
    std::vector<PuzzleSearchObject> objects_;
    int obj_num_ = 0;
    unsigned x_size_ = 0;
    unsigned y_size_ = 0;
    std::string mark_obj_;
    std::string mark_img_;
    std::string res_obj_;
    bool solved_ = false;
};
