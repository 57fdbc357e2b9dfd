#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"

namespace engine {

struct PlistEntry;

// One value of an XML property list as plain data: safe to make, read and
// pass on worker threads. Dates and data blocks are kept as their text.
struct PlistValue {
    enum class Type { String, Integer, Real, Boolean, Array, Dictionary };

    Type type = Type::String;
    std::string text;  // String
    std::int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    std::vector<PlistValue> array;
    // Keys in document order; a key repeated in one dictionary keeps its
    // first place and its last value.
    std::vector<PlistEntry> dictionary;

    bool isDictionary() const { return type == Type::Dictionary; }
    bool isArray() const { return type == Type::Array; }
    bool isString() const { return type == Type::String; }

    // A dictionary's member, null when absent or when this is no dictionary.
    const PlistValue* find(const std::string& key) const;
    // The member's text, or `fallback` when it is absent or not a string.
    std::string stringFor(const std::string& key, const std::string& fallback = std::string()) const;
};

struct PlistEntry {
    std::string key;
    PlistValue value;
};

// Reads an XML property list. Thread-safe; failures (malformed XML, unknown
// elements, a dictionary key without its value, unreadable numbers) are
// reported through `error`, never through the log or a message box, and
// leave `out` empty.
bool parsePlist(const void* data, std::size_t size, PlistValue& out, std::string* error = nullptr);
// `path` is a full path: content folders are the main thread's business.
bool readPlistFile(const std::string& path, PlistValue& out, std::string* error = nullptr);

// Main thread only. The value as engine objects: dictionaries (keys in
// document order), arrays, strings, integers (booleans as 1 and 0, integers
// beyond 32 bits as reals) and reals. Autoreleased.
Ref* objectFromPlist(const PlistValue& value);
// Null unless the value is a dictionary. Autoreleased.
Dictionary* dictionaryFromPlist(const PlistValue& value);
// The plist asset `name`, found through FileUtils, as a dictionary; null
// and a log line when it is missing, malformed or not a dictionary.
// Autoreleased.
Dictionary* dictionaryFromPlistFile(const std::string& name);

}  // namespace engine
