/*
 * Plain float value types for points, sizes and rectangles, plus parsers that read them from text.
 * A rectangle stores an origin and a size, and its edges and centre are computed from those on
 * demand, so the tests below stay correct after either field is changed. Nothing here normalises a
 * negative size.
 */
#pragma once

#include <cmath>
#include <string>

namespace engine {

struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator-() const { return {-x, -y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact float comparison with no tolerance: values reached by different arithmetic may compare
    // unequal.
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    // For origin.x 10 and width 30, the middle is 25 and getMaxX() gives 40.
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }

    // Bounds are inside on all four sides.
    bool containsPoint(const Point& p) const {
        // A zero-sized rectangle still contains its own origin, while a negative width or height
        // puts the maximum below the minimum, so no point passes.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        // Rules out a gap on either axis. The comparisons are strict, so touching edges count: x
        // ranges 0 to 10 and 10 to 15 meet.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;

    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

// Brace-text forms: "{x,y}" for points and sizes, "{{x,y},{w,h}}" for
// rectangles. Malformed text gives the zero value.
Point pointFromString(const std::string& text);
// Only the brace and comma layout is checked. A part that is not a number reads as 0, so
// "{12,abc}" gives width 12 and height 0.
Size sizeFromString(const std::string& text);
// If either inner pair fails to split, the whole result is zero, never half filled.
Rect rectFromString(const std::string& text);

}  // namespace engine
