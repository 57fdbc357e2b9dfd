#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "model/record_value_reader.h"

// One table per record class lists its keys in reading order with the
// setter that takes each; ReadStaticFields applies the reading rules to all
// of them:
// - integer fields take a JSON integer (true and false read as 1 and 0; a
//   real is not an integer), boolean fields any integer, true when not 0;
// - text fields a string, copied by the record;
// - a missing scalar or text key keeps the record's default;
// - an array key is always set: to the dictionary's array, or to none;
// - a value of the wrong kind is logged and counts as missing.
template <class T>
struct StaticField {
    using IntSetter = void (T::*)(int);
    using UnsignedSetter = void (T::*)(unsigned int);
    using BoolSetter = void (T::*)(bool);
    using TextSetter = void (T::*)(const char*);
    using ArraySetter = void (T::*)(engine::Array*);
    using Setter = std::variant<IntSetter, UnsignedSetter, BoolSetter, TextSetter, ArraySetter>;

    StaticField(const char* key_text, Setter field_setter) : key(key_text), setter(field_setter) {}

    std::string key;  // kept as a string: looked up once per record
    Setter setter;
};

template <class T, std::size_t N>
void ReadStaticFields(T& record, const engine::Dictionary* data, const StaticField<T> (&fields)[N]) {
    if (!data) return;
    const record_value::Owner owner{"velto_data.json", record.parent_key(), record.system_key()};
    for (const StaticField<T>& field : fields) {
        std::visit(
            [&](auto setter) {
                using Setter = decltype(setter);
                if constexpr (std::is_same_v<Setter, typename StaticField<T>::ArraySetter>) {
                    (record.*setter)(record_value::Read<engine::Array>(data, field.key, owner));
                } else if constexpr (std::is_same_v<Setter, typename StaticField<T>::TextSetter>) {
                    if (const char* text = record_value::ReadText(data, field.key, owner))
                        (record.*setter)(text);
                } else {
                    int value = 0;
                    if (!record_value::ReadInt(data, field.key, owner, &value)) return;
                    if constexpr (std::is_same_v<Setter, typename StaticField<T>::BoolSetter>)
                        (record.*setter)(value != 0);
                    else if constexpr (std::is_same_v<Setter, typename StaticField<T>::UnsignedSetter>)
                        (record.*setter)(static_cast<unsigned int>(value));
                    else
                        (record.*setter)(value);
                }
            },
            field.setter);
    }
}
