/*
 * Wraps text, integers and real numbers as reference-counted objects, beside printf helpers that
 * return a plain std::string. What a create function returns is autoreleased, so a caller keeping
 * it beyond the pool's drain must retain it.
 */
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// An immutable-by-convention text object (UTF-8 bytes).
class String : public Ref {
public:
    explicit String(std::string s = {}) : value_(std::move(s)) {}

    // Autoreleased.
    static String* create(const std::string& s);
    static String* createWithFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // The pointer holds until setString or destruction. Text after an embedded zero byte is hidden
    // from C string functions, though length() counts it.
    const char* getCString() const { return value_.c_str(); }
    const std::string& str() const { return value_; }
    std::size_t length() const { return value_.size(); }
    // A null argument gives false.
    bool isEqual(const String* other) const { return other && other->value_ == value_; }
    void setString(std::string s) { value_ = std::move(s); }

private:
    std::string value_;
};

// A 32-bit integer object.
class Integer : public Ref {
public:
    explicit Integer(int v = 0) : value_(v) {}
    static Integer* create(int v);  // autoreleased
    int getValue() const { return value_; }

private:
    int value_;
};

// A real number object.
class Double : public Ref {
public:
    explicit Double(double v = 0) : value_(v) {}
    static Double* create(double v);  // autoreleased
    double getValue() const { return value_; }

private:
    double value_;
};

// printf into a std::string.
std::string formatString(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// May consume args, so the caller should only va_end it afterwards, not read from it again.
std::string formatStringV(const char* fmt, va_list args);

}  // namespace engine
