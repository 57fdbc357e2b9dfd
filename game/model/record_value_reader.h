#pragma once

#include <string>
#include <typeinfo>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Values.h"

// Reading the members of a record's dictionary, from the static data file or
// the save file. A member of the wrong JSON kind is a data error: it is
// logged and reads as missing, so the record keeps its default.
namespace record_value {

// Names the record in the log line of a wrong-kind member, for example
// velto_data.json episodes/ep_1 or saved_user_data.json users/user_entity_id.
struct Owner {
    const char* file;
    const char* group;
    const char* name;
};

void LogWrongKind(const Owner& owner, const std::string& key, const char* expected);

template <class T>
const char* KindName();
template <>
inline const char* KindName<engine::Integer>() {
    return "an integer";
}
template <>
inline const char* KindName<engine::String>() {
    return "a string";
}
template <>
inline const char* KindName<engine::Array>() {
    return "an array";
}
template <>
inline const char* KindName<engine::Dictionary>() {
    return "an object";
}

// The member under key when it is a T; null when missing or (logged) of
// another kind.
template <class T>
T* Read(const engine::Dictionary* data, const std::string& key, const Owner& owner) {
    if (!data) return nullptr;
    engine::Ref* value = data->objectForKey(key);
    if (!value) return nullptr;
    // Values read from a file are of the exact class: far cheaper to test
    // than a cast; subclasses still pass below.
    if (typeid(*value) == typeid(T)) return static_cast<T*>(value);
    if (T* typed = engine::as<T>(value)) return typed;
    LogWrongKind(owner, key, KindName<T>());
    return nullptr;
}

// An integer member (JSON true and false arrive as 1 and 0; a real is not an
// integer). False when missing or of another kind.
inline bool ReadInt(const engine::Dictionary* data, const std::string& key, const Owner& owner, int* out) {
    const engine::Integer* value = Read<engine::Integer>(data, key, owner);
    if (!value) return false;
    *out = value->getValue();
    return true;
}

// A text member's characters; null when missing or of another kind.
inline const char* ReadText(const engine::Dictionary* data, const std::string& key, const Owner& owner) {
    const engine::String* value = Read<engine::String>(data, key, owner);
    return value ? value->getCString() : nullptr;
}

}  // namespace record_value
