#include "puzzles/sel_puzzle/model/sel_puzzle_model.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

int IntOf(const engine::Ref* value, int fallback) {
    if (const auto* number = engine::as<engine::Integer>(value)) return number->getValue();
    if (const auto* real = engine::as<engine::Double>(value)) return static_cast<int>(real->getValue());
    if (const auto* text = engine::as<engine::String>(value)) return std::atoi(text->getCString());
    return fallback;
}

// A braced list of whole numbers ("{1,2}"), or an array of them. False when
// the value is neither.
bool IntListOf(const engine::Ref* value, std::vector<int>& out) {
    out.clear();
    const engine::Array* list = nullptr;
    if (const auto* text = engine::as<engine::String>(value))
        list = StringUtil::GetIntValFromStringSplit(text->getCString());
    else
        list = engine::as<engine::Array>(value);
    if (!list) return false;
    for (std::size_t i = 0; i < list->count(); ++i) out.push_back(IntOf(list->objectAtIndex(i), 0));
    return true;
}

}  // namespace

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
    if (!IntListOf(args->objectForKey("solution_obj_index"), solution_) || solution_.empty())
        PM_FAILED_CHECK(source_path);
    const int obj_num = IntOf(args->objectForKey("obj_num"), 0);
    const int img_num = IntOf(args->objectForKey("img_num"), 0);
    const bool has_x = IntListOf(args->objectForKey("pos_x"), pos_x_);
    const bool has_y = IntListOf(args->objectForKey("pos_y"), pos_y_);
    if (obj_num < 0) {
        PM_FAILED_CHECK(source_path);
        return false;
    }
    // The picture number cycles modulo img_num; every object needs a place.
    if (obj_num > 0 && (img_num < 1 || !has_x || !has_y || pos_x_.size() < static_cast<std::size_t>(obj_num) ||
                        pos_y_.size() < static_cast<std::size_t>(obj_num))) {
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
    return img_num_ > 0 ? i % img_num_ + 1 : 0;
}

engine::Point SelPuzzleModel::Position(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= pos_x_.size() || static_cast<std::size_t>(i) >= pos_y_.size())
        return engine::Point();
    return engine::Point(2.0f * static_cast<float>(pos_x_[i]), 2.0f * static_cast<float>(pos_y_[i]));
}
