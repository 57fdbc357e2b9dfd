#include "engine/base/Geometry.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

namespace {

// The two parts of "{a,b}": the text between the first "{" and the first "}"
// must hold no other brace and split at "," into exactly two non-empty parts.
bool splitPair(const std::string& text, std::string& first, std::string& second) {
    std::size_t open = text.find('{');
    if (open == std::string::npos) return false;
    std::size_t close = text.find('}', open + 1);
    if (close == std::string::npos) return false;
    std::string inner = text.substr(open + 1, close - open - 1);
    if (inner.find('{') != std::string::npos) return false;
    std::size_t comma = inner.find(',');
    if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
    first = inner.substr(0, comma);
    second = inner.substr(comma + 1);
    return !first.empty() && !second.empty();
}

bool parsePair(const std::string& text, float& a, float& b) {
    std::string first, second;
    if (!splitPair(text, first, second)) return false;
    a = static_cast<float>(std::atof(first.c_str()));
    b = static_cast<float>(std::atof(second.c_str()));
    return true;
}

}  // namespace

Point pointFromString(const std::string& text) {
    Point p;
    if (!parsePair(text, p.x, p.y)) return Point();
    return p;
}

Size sizeFromString(const std::string& text) {
    Size s;
    if (!parsePair(text, s.width, s.height)) return Size();
    return s;
}

Rect rectFromString(const std::string& text) {
    // Between the first "{" and the third "}", split at the first "," after
    // the first inner "}" into the origin and the size.
    std::size_t open = text.find('{');
    if (open == std::string::npos) return Rect();
    std::size_t close = open;
    for (int i = 0; i < 3; ++i) {
        close = text.find('}', close + 1);
        if (close == std::string::npos) return Rect();
    }
    std::string inner = text.substr(open + 1, close - open - 1);
    std::size_t innerClose = inner.find('}');
    if (innerClose == std::string::npos) return Rect();
    std::size_t comma = inner.find(',', innerClose);
    if (comma == std::string::npos) return Rect();
    Point origin;
    Size size;
    if (!parsePair(inner.substr(0, comma), origin.x, origin.y)) return Rect();
    if (!parsePair(inner.substr(comma + 1), size.width, size.height)) return Rect();
    return Rect(origin, size);
}

}  // namespace engine
