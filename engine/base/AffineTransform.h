/*
 * Provides a 2D affine transform as six floats, applied to points, sizes and rectangles, and
 * combined or undone through concat() and invert(). A default-constructed value is the identity.
 */
#pragma once

#include <algorithm>

#include "engine/base/Geometry.h"

namespace engine {

// x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
        AffineTransform t;
        t.a = a;
        t.b = b;
        t.c = c;
        t.d = d;
        t.tx = tx;
        t.ty = ty;
        return t;
    }

    Point apply(const Point& p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // Leaves out tx and ty, since a size has no position. The result can be negative: a = -1 turns
    // a width of 5 into -5.
    Size applyToSize(const Size& s) const { return Size(a * s.width + c * s.height, b * s.width + d * s.height); }
    // The axis-aligned bounds of a transformed rectangle.
    Rect applyToRect(const Rect& r) const;

    // This transform followed by `then`.
    AffineTransform concat(const AffineTransform& then) const {
        // Order matters. Scaling by 2 and then moving by 10 takes x = 3 to 16, while moving first
        // takes it to 26.
        return make(a * then.a + b * then.c, a * then.b + b * then.d, c * then.a + d * then.c, c * then.b + d * then.d,
                    tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty);
    }
    AffineTransform invert() const {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse, so the identity stands in and avoids
        // a division by zero. For a = 2, d = 4, tx = 10 the determinant is 8 and the inverse has a
        // = 0.5, tx = -5, which takes 16 back to 3.
        if (det == 0) return identity();
        float inv = 1 / det;
        return make(inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty));
    }
    bool operator==(const AffineTransform& o) const {
        // Compares exactly, without a tolerance, so transforms that differ only by rounding are
        // unequal.
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// All four corners are needed because rotation can make any of them the extreme one. A quarter
// turn (a = 0, b = 1, c = -1, d = 0) takes the rectangle 0, 0, 4, 2 to -2, 0, 2, 4.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Point p1 = apply(Point(r.getMinX(), r.getMinY()));
    Point p2 = apply(Point(r.getMaxX(), r.getMinY()));
    Point p3 = apply(Point(r.getMinX(), r.getMaxY()));
    Point p4 = apply(Point(r.getMaxX(), r.getMaxY()));
    float minX = std::min({p1.x, p2.x, p3.x, p4.x}), maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    float minY = std::min({p1.y, p2.y, p3.y, p4.y}), maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
