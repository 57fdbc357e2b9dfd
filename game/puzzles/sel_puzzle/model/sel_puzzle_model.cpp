/*
 * Turns the puzzle's arguments into checked lists and counts, then judges taps against them. Parse
 * resets everything before reading and stores the counts last, so a refused layout keeps zero
 * objects and Tap rejects every index. ShowAnswer goes through Tap, so shown answers and player
 * taps follow one rule.
 */
#include "puzzles/sel_puzzle/model/sel_puzzle_model.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "puzzles/puzzle_args.h"
#include "utils/assert_util.h"

bool SelPuzzleModel::Parse(const engine::Dictionary* args, const char* source_path) {
    image_key_.clear();
    solution_.clear();
    pos_x_.clear();
    pos_y_.clear();
    obj_num_ = img_num_ = 0;
    lit_index_ = 0;
    is_correct_ = false;
    if (!args) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    if (const auto* key = engine::as<engine::String>(args->objectForKey("system_key")))
        image_key_ = key->getCString();
    // Braced lists ("{1,2}") or arrays, each item through IntOf.
    if (!puzzle_args::IntList(args->objectForKey("solution_obj_index"), solution_, puzzle_args::IntOfItem) ||
        solution_.empty())
        PM_FAILED_CHECK(source_path);
    // A failed answer list does not end the parse: the objects can still be laid out.
    const int obj_num = puzzle_args::IntOf(args->objectForKey("obj_num"), 0);
    const int img_num = puzzle_args::IntOf(args->objectForKey("img_num"), 0);
    const bool has_x = puzzle_args::IntList(args->objectForKey("pos_x"), pos_x_, puzzle_args::IntOfItem);
    const bool has_y = puzzle_args::IntList(args->objectForKey("pos_y"), pos_y_, puzzle_args::IntOfItem);
    // Zero objects is accepted, even without pictures or places; only a negative count is refused
    // here.
    if (obj_num < 0) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    // The picture number cycles modulo img_num; every object needs a place.
    if (obj_num > 0 && (img_num < 1 || !has_x || !has_y || pos_x_.size() < static_cast<std::size_t>(obj_num) ||
                        pos_y_.size() < static_cast<std::size_t>(obj_num))) {
        // Position now gives the origin for every index, while the image key and any answers read
        // stay available.
        pos_x_.clear();
        pos_y_.clear();
        PM_FAILED_CHECK(source_path);
        return false;
    }
    obj_num_ = obj_num;
    img_num_ = img_num;
    return true;
}

bool SelPuzzleModel::Tap(int index) {
    // A refused board has no objects to tap.
    if (index < 1 || index > obj_num_) return false;
    lit_index_ = index;
    // With answers {2, 5}, tapping 5 lights 5 and is right; tapping 3 next lights 3 and is wrong
    // again.
    is_correct_ = std::find(solution_.begin(), solution_.end(), index) != solution_.end();
    return is_correct_;
}

bool SelPuzzleModel::ShowAnswer(const char* source_path) {
    if (solution_.empty()) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    Tap(solution_.front());
    return true;
}

int SelPuzzleModel::PictureNumber(int i) const {
    // With three pictures, objects 0, 1, 2, 3 get numbers 1, 2, 3, 1. Without pictures the number
    // is 0, which also avoids a modulo by zero.
    return img_num_ > 0 ? i % img_num_ + 1 : 0;
}

engine::Point SelPuzzleModel::Position(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= pos_x_.size() || static_cast<std::size_t>(i) >= pos_y_.size())
        return engine::Point();
    // A stored place of (40, 75) becomes (80, 150).
    return engine::Point(2.0f * static_cast<float>(pos_x_[i]), 2.0f * static_cast<float>(pos_y_[i]));
}
