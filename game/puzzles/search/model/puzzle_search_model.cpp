/*
 * Holds the objects of a search puzzle, which of them are selected and whether the choice is
 * right. Parse must fill it first; Tap and ShowAnswer then change the selection, and callers copy
 * it to the screen. The static functions keep no state and turn rotation codes and grid rectangles
 * into angles, points and scales.
 */
#include "puzzles/search/model/puzzle_search_model.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

namespace {

// A value that is not a String reads as empty text, so a wrong type in the arguments acts like a
// missing one.
std::string TextOf(const engine::Ref* value) {
    const auto* text = engine::as<engine::String>(value);
    return text ? text->getCString() : "";
}

}  // namespace

bool PuzzleSearchModel::Parse(const engine::Dictionary* args, const char* source_path) {
    // Emptied before any check, so a failed Parse leaves no objects from the previous puzzle.
    objects_.clear();
    solved_ = false;
    if (!args) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    obj_num_ = puzzle_args::IntOf(args->objectForKey("obj_num"), 0);
    const int x_size = puzzle_args::IntOf(args->objectForKey("x_size"), 0);
    const int y_size = puzzle_args::IntOf(args->objectForKey("y_size"), 0);
    mark_obj_ = TextOf(args->objectForKey("mark_obj"));
    mark_img_ = TextOf(args->objectForKey("mark_img"));
    res_obj_ = TextOf(args->objectForKey("res_obj"));
    // The grid unit divides by both sides.
    if (x_size < 1 || y_size < 1) {
        x_size_ = y_size_ = 0;
        PM_FAILED_CHECK(source_path);
        return false;
    }
    // The casts come after the check, since a negative size would wrap to a huge unsigned one.
    x_size_ = static_cast<unsigned>(x_size);
    y_size_ = static_cast<unsigned>(y_size);

    const engine::Array* names = puzzle_args::Array(args, "obj_name");
    const engine::Array* images = puzzle_args::Array(args, "obj_images");
    const engine::Array* arranges = puzzle_args::Array(args, "obj_arrange");
    const engine::Array* touches = puzzle_args::Array(args, "obj_touch");
    const engine::Array* degrees = puzzle_args::Array(args, "obj_degrees");
    // The object count comes from the names; every other list is read at
    // the same index.
    const std::size_t count = names ? names->count() : 0;
    for (const engine::Array* list : {images, arranges, touches, degrees}) {
        // Longer lists pass and their surplus is ignored: for 5 names, 6 degrees are fine but 4
        // fail. No names at all fails on the first round.
        if (count == 0 || !list || list->count() < count) {
            PM_FAILED_CHECK(source_path);
            return false;
        }
    }
    objects_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        PuzzleSearchObject object;
        object.name = TextOf(names->objectAtIndex(i));
        object.image = TextOf(images->objectAtIndex(i));
        object.arrange = engine::rectFromString(TextOf(arranges->objectAtIndex(i)));
        object.touchable = puzzle_args::IntOf(touches->objectAtIndex(i), 0) != 0;
        object.degree = puzzle_args::IntOf(degrees->objectAtIndex(i), 0);
        objects_.push_back(object);
    }
    return true;
}

// A tap flips objects of that name and deselects the other touchable ones. If "cup" is the answer,
// the first tap selects it and returns true, a second deselects it and returns false. Untouchable
// objects are passed over, so their name can never solve the puzzle.
bool PuzzleSearchModel::Tap(const std::string& name) {
    bool tapped_selected = false;
    for (PuzzleSearchObject& object : objects_) {
        if (!object.touchable) continue;
        object.selected = object.name == name ? !object.selected : false;
        if (object.name == name && object.selected) tapped_selected = true;
    }
    solved_ = tapped_selected && name == res_obj_;
    return solved_;
}

void PuzzleSearchModel::ShowAnswer() {
    // The selection is set, not flipped as in Tap, so an answer already selected stays so.
    for (PuzzleSearchObject& object : objects_)
        if (object.touchable) object.selected = object.name == res_obj_;
    solved_ = true;
}

int PuzzleSearchModel::MarkedObjectIndex() const {
    if (mark_obj_.empty() || mark_img_.empty()) return -1;
    // Among objects of the same name the first one is marked.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i].name == mark_obj_) return static_cast<int>(i);
    return -1;
}

float PuzzleSearchModel::Rotation(int degree) {
    switch (degree) {
        case 2:
            return 90;
        case 3:
            return 180;
        case 4:
            return -90;
        // Code 1 and unknown codes stand upright.
        default:
            return 0;
    }
}

engine::Size PuzzleSearchModel::GridUnit(const engine::Size& node, unsigned x_size, unsigned y_size) {
    if (x_size == 0 || y_size == 0) return engine::Size();
    return engine::Size(node.width / static_cast<float>(x_size), node.height / static_cast<float>(y_size));
}

engine::Point PuzzleSearchModel::CellCentre(const engine::Rect& arrange, const engine::Size& unit) {
    // The origin is cut to whole cells, the span is not. With origin (2, 1), span 1 x 2 and a unit
    // of 50 x 40, the centre is (2.5 * 50, 2 * 40) = (125, 80).
    const float column = static_cast<float>(static_cast<int>(arrange.origin.x));
    const float row = static_cast<float>(static_cast<int>(arrange.origin.y));
    return engine::Point((column + arrange.size.width / 2) * unit.width,
                         (row + arrange.size.height / 2) * unit.height);
}

float PuzzleSearchModel::FitScale(const engine::Rect& arrange, const engine::Size& unit,
                                  const engine::Size& picture) {
    // Starting at 1 means pictures shrink but never grow. A 100 x 80 picture in a span of 50 x 80
    // gets min(1, 0.5, 1) = 0.5; a side of 0 is skipped to avoid dividing by it.
    float scale = 1;
    if (picture.width > 0) scale = std::min(scale, unit.width * arrange.size.width / picture.width);
    if (picture.height > 0) scale = std::min(scale, unit.height * arrange.size.height / picture.height);
    return scale;
}
