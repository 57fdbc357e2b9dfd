#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

// Debug dumps of engine objects.
class LogUtil {
public:
    // Logging of single objects is switched off in this build: each answers
    // an empty text.
    static const char* printObject(const engine::Ref* object);
    static const char* printArray(const engine::Array* array);
    static const char* printDictionary(const engine::Dictionary* dictionary);

    // Multi-line dumps, one tab per nesting level: texts in double quotes,
    // arrays and dictionaries expanded, other objects as their type name in
    // angle brackets. level is the nesting of the container itself.
    static std::string arrayToString(const engine::Array* array, int level = 0);
    static std::string dictionaryToString(const engine::Dictionary* dictionary, int level = 0);
};
