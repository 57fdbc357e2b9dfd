/*
 * Lays out UTF-8 text as lines of positioned glyphs. layoutText() turns the decoded characters
 * into items, breakParagraph() splits each paragraph into index ranges over them, and a last pass
 * aligns those ranges in the box and places the glyphs. Items point into the glyph cache, so it
 * must not be cleared while a layout is running. Vertical positions grow downward from the top of
 * the box.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Past this a single glyph's bitmap gets absurdly large.
constexpr float kMaxFontPixels = 2048;
// Slack for float sums of advances against the box width.
constexpr float kFitSlack = 0.01f;
constexpr std::size_t kNoBreak = std::numeric_limits<std::size_t>::max();

// One kept character. The glyph is null for newlines, zero-width spaces and characters for which
// there is no face.
struct Item {
    char32_t cp = 0;
    const Glyph* glyph = nullptr;
    float advance = 0;
    bool blank = false;
    bool newline = false;
};

// A half-open range of items, with trailing blanks already left out of both the range and the
// width.
struct RawLine {
    std::size_t begin, end;
    float width;
};

// U+200B has no width but still allows a break after it. The no-break space U+00A0 is not listed,
// so it is laid out like an ordinary character.
bool isBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x200B; }

// Characters that take no room and are not drawn.
bool isIgnorable(char32_t cp) { return (cp < 0x20 && cp != '\t' && cp != '\n') || cp == 0x7F || cp == 0xFEFF; }

// Characters that allow a line break beside them without a blank, once canBreakBefore() has ruled
// out the punctuation cases.
bool isCjk(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF)     // Hangul Jamo
           || (cp >= 0x2E80 && cp <= 0x303F)  // CJK radicals, symbols and punctuation
           || (cp >= 0x3040 && cp <= 0x31FF)  // kana, bopomofo, compatibility Jamo
           || (cp >= 0x3400 && cp <= 0x4DBF)  // CJK extension A
           || (cp >= 0x4E00 && cp <= 0x9FFF)  // CJK unified ideographs
           || (cp >= 0xA960 && cp <= 0xA97F)  // Hangul Jamo extended A
           || (cp >= 0xAC00 && cp <= 0xD7FF)  // Hangul syllables, Jamo extended B
           || (cp >= 0xF900 && cp <= 0xFAFF)  // compatibility ideographs
           || (cp >= 0xFF00 && cp <= 0xFFEF)  // half- and full-width forms
           || (cp >= 0x20000 && cp <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool isClosing(char32_t cp) {
    static const char32_t kClosing[] = U".,!?:;)]}%\u2019\u201D\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015"
                                       U"\u30FC\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D";
    return std::char_traits<char32_t>::find(kClosing, std::char_traits<char32_t>::length(kClosing), cp) != nullptr;
}

// Punctuation that must not end a line.
bool isOpening(char32_t cp) {
    static const char32_t kOpening[] = U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\uFF08\uFF3B\uFF5B";
    return std::char_traits<char32_t>::find(kOpening, std::char_traits<char32_t>::length(kOpening), cp) != nullptr;
}

// Needs i of at least 1. In "가(나)" a break is allowed before "(", but not before "나", which
// follows an opening mark, nor before ")".
bool canBreakBefore(const std::vector<Item>& items, std::size_t i) {
    const Item& prev = items[i - 1];
    const Item& cur = items[i];
    // Blanks hang at the end of the line; the break comes after them.
    if (cur.blank) return false;
    // A blank outranks the punctuation rules below: in "a !" the "!" may start a line.
    if (prev.blank) return true;
    if (isClosing(cur.cp) || isOpening(prev.cp)) return false;
    return isCjk(prev.cp) || isCjk(cur.cp);
}

// Trailing blanks go before the widths are summed, so they do not shift centred or right-aligned
// text. An empty range still adds a line of width 0, which is how an empty paragraph keeps its
// height.
void addLine(const std::vector<Item>& items, std::size_t begin, std::size_t end, std::vector<RawLine>& lines) {
    while (end > begin && items[end - 1].blank) --end;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += items[i].advance;
    lines.push_back({begin, end, width});
}

// Greedy filling: a character that does not fit moves, with the rest of its
// word, to a new line; a word alone on its line is cut where it overflows.
void breakParagraph(const std::vector<Item>& items, std::size_t begin, std::size_t end, float maxWidth,
                    std::vector<RawLine>& lines) {
    std::size_t lineStart = begin;
    std::size_t lastBreak = kNoBreak;
    float x = 0;
    for (std::size_t i = begin; i < end; ++i) {
        // Recorded before the overflow test, so a character that does not fit can itself be the
        // break. With advances of 10 and a width of 35, "ab cd" overflows at "c" and breaks right
        // there, leaving "ab" with width 20.
        if (i > lineStart && canBreakBefore(items, i)) lastBreak = i;
        // A loop, because the part carried over may still be too wide: a zero-width space before
        // "abcd" at width 35 first breaks after the space, then again before "d". It ends once the
        // line starts at i, so a single glyph wider than the box stays on its own line. A width of
        // 0 turns wrapping off.
        while (maxWidth > 0 && !items[i].blank && i > lineStart && x + items[i].advance > maxWidth + kFitSlack) {
            const std::size_t at = lastBreak != kNoBreak && lastBreak > lineStart ? lastBreak : i;
            addLine(items, lineStart, at, lines);
            lineStart = at;
            lastBreak = kNoBreak;
            x = 0;
            // The characters between the break and i move to the new line, so their advances are
            // counted again.
            for (std::size_t j = lineStart; j < i; ++j) x += items[j].advance;
        }
        x += items[i].advance;
    }
    addLine(items, lineStart, end, lines);
}

enum class Place { Start, Middle, End };

Place placeOf(TextHAlignment a) {
    return a == TextHAlignment::Center ? Place::Middle : a == TextHAlignment::Right ? Place::End : Place::Start;
}
Place placeOf(TextVAlignment a) {
    return a == TextVAlignment::Center ? Place::Middle : a == TextVAlignment::Bottom ? Place::End : Place::Start;
}

// Whole pixels keep the glyphs crisp.
float alignOffset(float box, float extent, Place where) {
    // Floor also holds for text larger than its box: a box of 100 and an extent of 105 give -3, so
    // the text sticks out on both sides.
    if (where == Place::Middle) return std::floor((box - extent) / 2);
    if (where == Place::End) return std::floor(box - extent);
    return 0;
}

}  // namespace

TextLayout layoutText(std::string_view utf8, const TextStyle& style) {
    return layoutText(utf8, style, FontLibrary::shared(), GlyphCache::shared());
}

TextLayout layoutText(std::string_view utf8, const TextStyle& style, FontLibrary& fonts, GlyphCache& cache) {
    TextLayout out;
    // Negative dimensions become 0, which means no limit: that side of the box then takes the size
    // of the text.
    const Size dims(std::max(style.dimensions.width, 0.0f), std::max(style.dimensions.height, 0.0f));
    out.boxSize = dims;
    const float pixels = std::min(style.fontSize, kMaxFontPixels);
    const FontChain* chain = fonts.chain(style.fontName);
    FontFace* primary = chain->primary();
    // Written as a negation so that a NaN size returns here too.
    if (!(pixels > 0) || !primary) return out;
    // Line height and baseline come from the first face alone; glyphs from other faces do not
    // change the spacing.
    const FaceMetrics metrics = primary->metrics(pixels);
    out.lineHeight = metrics.lineHeight;

    std::vector<Item> items;
    for (char32_t cp : decodeUtf8(utf8)) {
        // Dropping the carriage return makes "\r\n" a single newline.
        if (cp == '\r' || isIgnorable(cp)) continue;
        Item item;
        item.cp = cp;
        if (cp == '\n') {
            item.newline = true;
        } else {
            item.blank = isBlank(cp);
            if (cp != 0x200B) {
                // A tab takes the glyph of a space, so it is just one space wide.
                const GlyphSource src = fonts.glyphFor(*chain, cp == '\t' ? U' ' : cp);
                if (src.face) {
                    item.glyph = &cache.glyph(*src.face, pixels, src.glyphIndex);
                    item.advance = item.glyph->advance;
                }
            }
        }
        items.push_back(item);
    }

    std::vector<RawLine> lines;
    if (!items.empty()) {
        std::size_t paragraph = 0;
        // The extra step past the last item closes the final paragraph, so "a\n" gives two lines,
        // the second one empty.
        for (std::size_t i = 0; i <= items.size(); ++i) {
            if (i == items.size() || items[i].newline) {
                breakParagraph(items, paragraph, i, dims.width, lines);
                paragraph = i + 1;
            }
        }
    }

    float textWidth = 0;
    for (const RawLine& line : lines) textWidth = std::max(textWidth, line.width);
    const float textHeight = lines.size() * metrics.lineHeight;
    out.textSize = Size(std::ceil(textWidth), std::ceil(textHeight));
    out.boxSize = Size(dims.width > 0 ? dims.width : out.textSize.width,
                       dims.height > 0 ? dims.height : out.textSize.height);

    const float top = alignOffset(out.boxSize.height, textHeight, placeOf(style.vAlignment));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const RawLine& raw = lines[k];
        TextLine line;
        line.width = raw.width;
        line.x = alignOffset(out.boxSize.width, raw.width, placeOf(style.hAlignment));
        line.firstGlyph = out.glyphs.size();
        // With top 0, ascender 15 and line height 20, the baselines are 15, 35, 55.
        const float baseline = top + k * metrics.lineHeight + metrics.ascender;
        float pen = line.x;
        for (std::size_t i = raw.begin; i < raw.end; ++i) {
            const Item& item = items[i];
            // Blanks and empty glyphs add nothing to draw, but still move the pen.
            if (item.glyph && !item.glyph->coverage.empty()) out.glyphs.push_back({item.glyph, pen, baseline});
            pen += item.advance;
        }
        line.glyphCount = out.glyphs.size() - line.firstGlyph;
        out.lines.push_back(line);
    }
    return out;
}

// Runs the full layout, so measuring also puts the glyphs into the shared cache.
Size measureText(std::string_view utf8, const TextStyle& style) { return layoutText(utf8, style).textSize; }

}  // namespace engine
