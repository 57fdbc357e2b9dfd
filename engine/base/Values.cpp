/*
 * Builds autoreleased value objects and formats printf text of varying length into strings. The
 * variadic functions just open and close the argument list, while formatStringV measures and
 * writes.
 */
#include "engine/base/Values.h"

#include <cstdio>

namespace engine {

String* String::create(const std::string& s) {
    auto* obj = new String(s);
    obj->autorelease();
    return obj;
}

String* String::createWithFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    auto* obj = new String(formatStringV(fmt, args));
    va_end(args);
    obj->autorelease();
    return obj;
}

Integer* Integer::create(int v) {
    auto* obj = new Integer(v);
    obj->autorelease();
    return obj;
}

Double* Double::create(double v) {
    auto* obj = new Double(v);
    obj->autorelease();
    return obj;
}

std::string formatStringV(const char* fmt, va_list args) {
    // Formatting consumes a va_list, so the first pass works on a copy and args stays unread for a
    // second.
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    // n leaves out the terminator: 255 characters fit the 256-byte buffer, 256 need the second
    // pass.
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, n);
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(&out[0], out.size() + 1, fmt, args);
    return out;
}

std::string formatString(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = formatStringV(fmt, args);
    va_end(args);
    return s;
}

}  // namespace engine
