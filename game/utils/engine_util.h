#pragma once

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"

// Free helpers over the engine's arrays, texts and points.

// "{%d,%d}" of the coordinates truncated toward zero when whole is true (the
// key form of every grid dictionary), otherwise "{%f,%f}". The text belongs
// to an autoreleased engine text.
const char* StringFromPoint(const engine::Point& point, bool whole);

// True when every integer of a equals the integer at the same index of b; a
// shorter b is unequal and b's extra elements are not looked at. Null
// arrays and non-integer elements are unequal.
bool isEqualToIntArray(const engine::Array* a, const engine::Array* b);

// Some integer element equals value.
bool isContainInt(const engine::Array* array, int value);

// (2 * xs[index], 2 * ys[index]): grid data is stored at half scale. A
// coordinate that is missing or not an integer reads 0.
engine::Point GetPos(const engine::Array* xs, const engine::Array* ys, const unsigned& index);

// Some text element is equal to text. A null or empty text or a null array
// is a failed check and answers false.
bool IsContainString(const char* text, const engine::Array* array);

// Appends a new text object holding text unless the array already holds an
// equal text; true when it appended. Checks as IsContainString.
bool AddUniqueStringToArray(const char* text, engine::Array* array);
