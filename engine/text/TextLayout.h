#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class FontLibrary;
class GlyphCache;
struct Glyph;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a text is set, in pixels.
struct TextStyle {
    std::string fontName;
    float fontSize = 0;
    // The box the text is set in; a side of 0 (or none) takes the text's own
    // extent, and a width of 0 also means no line breaking.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

// A glyph placed in the box: pen position on the baseline, pixels from the
// box's top left (y down).
struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    float x = 0;
    float baseline = 0;
};

struct TextLine {
    std::size_t firstGlyph = 0;
    std::size_t glyphCount = 0;
    // Pen extent without trailing blanks.
    float width = 0;
    float x = 0;
};

// A text set in a box. Glyph pointers belong to the cache it was made with.
struct TextLayout {
    // The text's own extent; the box's where dimensions were given.
    Size textSize;
    Size boxSize;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;
};

// Lines come from "\n" and from breaking inside the box's width: at blanks,
// around Hangul and other CJK characters (never before closing or after
// opening punctuation), and inside a word wider than the box. Line height
// is the font's own. Needs no GL context.
TextLayout layoutText(std::string_view utf8, const TextStyle& style);
TextLayout layoutText(std::string_view utf8, const TextStyle& style, FontLibrary& fonts, GlyphCache& glyphs);

// The text's own extent in pixels.
Size measureText(std::string_view utf8, const TextStyle& style);

}  // namespace engine
