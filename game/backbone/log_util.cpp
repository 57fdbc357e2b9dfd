/*
 * Turns a tree of engine objects into indented text for debugging. Containers and values recurse
 * into each other: a container dump asks ValueToString for each element one level deeper, and that
 * hands nested containers back to the matching dump. Null pointers come out as <null> at either
 * end.
 */
#include "backbone/log_util.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Values.h"

namespace {

std::string Tabs(int level) {
    // A negative level gives no tabs; cast straight to size_t it would ask for a huge string.
    return std::string(level > 0 ? static_cast<std::size_t>(level) : 0u, '\t');
}

// The class name without its namespace, e.g. "Integer".
std::string TypeName(const engine::Ref& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string ValueToString(const engine::Ref* value, int level) {
    if (!value) return "<null>";
    if (const auto* text = engine::as<engine::String>(value)) return "\"" + text->str() + "\"";
    if (const auto* array = engine::as<engine::Array>(value)) return LogUtil::arrayToString(array, level);
    if (const auto* dictionary = engine::as<engine::Dictionary>(value))
        return LogUtil::dictionaryToString(dictionary, level);
    return "<" + TypeName(*value) + ">";
}

}  // namespace

const char* LogUtil::printObject(const engine::Ref*) {
    return "";
}
const char* LogUtil::printArray(const engine::Array*) {
    return "";
}
const char* LogUtil::printDictionary(const engine::Dictionary*) {
    return "";
}

std::string LogUtil::arrayToString(const engine::Array* array, int level) {
    if (!array) return "<null>";
    // The opening bracket gets no tabs because the caller has already indented that line. At level
    // 0, an array holding the text a gives "[", a tab and "a" in quotes, then "]".
    std::string out = "[\n";
    for (const engine::Ref* element : *array)
        out += Tabs(level + 1) + ValueToString(element, level + 1) + "\n";
    return out + Tabs(level) + "]";
}

std::string LogUtil::dictionaryToString(const engine::Dictionary* dictionary, int level) {
    if (!dictionary) return "<null>";
    std::string out = "{\n";
    dictionary->forEachConst([&](const std::string& key, const engine::Ref* value) {
        out += Tabs(level + 1) + "\"" + key + "\" : " + ValueToString(value, level + 1) + "\n";
    });
    return out + Tabs(level) + "}";
}
