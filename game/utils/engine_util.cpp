/*
 * Helpers that turn points into text and search, compare and extend engine arrays. Array elements
 * are untyped, so each helper casts them first and has its own rule for a wrong type: comparison
 * fails, searches skip the element and coordinates read 0. The text helpers report bad arguments
 * through the failed-check macro, while the integer ones answer quietly.
 */
#include "utils/engine_util.h"

#include <climits>
#include <cmath>

#include "engine/base/Values.h"
#include "utils/assert_util.h"
#include "utils/string_util.h"

namespace {

constexpr const char* kSourcePath = "utils/engine_util";

// Truncation toward zero without the undefined behaviour of casting NaN or
// an out-of-range float to int.
int TruncateToInt(float v) {
    // NaN has to be caught first: it fails both comparisons below and would reach the cast.
    if (std::isnan(v)) return 0;
    // INT_MAX has no exact float form and rounds up to 2147483648, the first value that does not
    // fit, so >= is needed here.
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

bool IsUsableText(const char* text) {
    return text && text[0] != '\0';
}

int IntAt(const engine::Array* array, unsigned index) {
    const auto* value = array ? engine::as<engine::Integer>(array->objectAtIndex(index)) : nullptr;
    return value ? value->getValue() : 0;
}

}  // namespace

const char* StringFromPoint(const engine::Point& point, bool whole) {
    // For example, (12.9, -0.5) gives "{12,0}" when whole, so all points within the same whole
    // step share one key.
    engine::String* text =
        whole ? engine::String::createWithFormat("{%d,%d}", TruncateToInt(point.x), TruncateToInt(point.y))
              : engine::String::createWithFormat("{%f,%f}", point.x, point.y);
    return text->getCString();
}

bool isEqualToIntArray(const engine::Array* a, const engine::Array* b) {
    // The comparison follows a's length: {1, 2} matches {1, 2, 3}, but not the other way round,
    // and an empty a matches any b that is not null.
    if (!a || !b || b->count() < a->count()) return false;
    for (std::size_t i = 0; i < a->count(); ++i) {
        const auto* x = engine::as<engine::Integer>(a->objectAtIndex(i));
        const auto* y = engine::as<engine::Integer>(b->objectAtIndex(i));
        if (!x || !y || x->getValue() != y->getValue()) return false;
    }
    return true;
}

bool isContainInt(const engine::Array* array, int value) {
    if (!array) return false;
    for (const engine::Ref* obj : *array) {
        const auto* number = engine::as<engine::Integer>(obj);
        if (number && number->getValue() == value) return true;
    }
    return false;
}

engine::Point GetPos(const engine::Array* xs, const engine::Array* ys, const unsigned& index) {
    // With 10 and 7 stored at the index, the result is (20, 14).
    return engine::Point(2.0f * static_cast<float>(IntAt(xs, index)),
                         2.0f * static_cast<float>(IntAt(ys, index)));
}

bool IsContainString(const char* text, const engine::Array* array) {
    if (!IsUsableText(text) || !array) {
        // The report does not stop execution, so the return is what keeps bad arguments from the
        // loop.
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    for (const engine::Ref* obj : *array) {
        const auto* element = engine::as<engine::String>(obj);
        if (element && StringUtil::isEqual(element->getCString(), text)) return true;
    }
    return false;
}

bool AddUniqueStringToArray(const char* text, engine::Array* array) {
    // Checked here as well because IsContainString also answers false for bad arguments, which
    // would otherwise read as "not in the array yet" and lead to the append.
    if (!IsUsableText(text) || !array) {
        PM_FAILED_CHECK(kSourcePath);
        return false;
    }
    if (IsContainString(text, array)) return false;
    array->addObject(engine::String::create(text));
    return true;
}
