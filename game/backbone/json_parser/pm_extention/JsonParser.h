#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

// Converts JSON text to the engine's container tree and back.
//
// Reading: objects become dictionaries (members in document order; a repeated
// name keeps the later value at the later position), arrays become arrays,
// strings text objects, whole numbers in the signed 32-bit range integers,
// numbers with a fraction or an exponent reals, true and false the integers 1
// and 0. Nulls and whole numbers outside the 32-bit range are left out. The
// root must be an object or an array. A raw control character inside a string
// is read as a blank (data files hold raw line breaks in texts). Every object
// of the tree is autoreleased; a caller that keeps the tree retains the root.
//
// Writing: dictionaries, arrays, texts, integers and reals as compact JSON;
// a member or element of any other type is written as null. A failed write
// (another top type, a non-finite real, a tree nested too deeply or holding
// itself) gives an empty text.
//
// Each call keeps its state to itself; main thread only, like every engine
// object.
class JsonParser {
public:
    // Containers deeper than this are refused on both sides: the tree's
    // release and the writer recurse once per level.
    static constexpr int kMaxDepth = 512;

    // Zero-terminated UTF-8 text; null when it does not parse.
    static engine::Ref* parseToObject(const char* text);
    // The text ends at length or at its first zero byte, whichever comes
    // first.
    static engine::Ref* parseToObject(const char* text, std::size_t length);

    // The same for the text buffer[offset, offset + length), read in place:
    // the buffer's contents are used up (it may also grow by a few bytes).
    // Spares the copy of a large file's bytes.
    static engine::Ref* parseToObjectInPlace(std::string& buffer, std::size_t offset, std::size_t length);

    // Null unless the text parses and its root is an object.
    static engine::Dictionary* parseToDictionary(const char* text);
    static engine::Dictionary* parseToDictionary(const char* text, std::size_t length);

    // Compact JSON of the tree under object; empty when it cannot be written.
    static std::string writeFromObject(engine::Ref* object);
};
