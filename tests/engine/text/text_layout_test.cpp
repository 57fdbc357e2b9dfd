/*
 * Checks how text is measured, broken into lines, aligned and served from the glyph cache. Each
 * test calls the fixture's layout(), which fills a TextStyle and runs layoutText with the
 * fixture's own font library and cache. Expected widths are mostly measured with the same layout
 * code, so the tests don't depend on the exact font behind "Helvetica". Many boxes are a measured
 * width plus one or two pixels, enough for the intended text but not for the next character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // The default Size() sets no box, so only newlines break the text. A width with a height of 0
    // wraps the text and lets its height follow from the lines.
    TextLayout layout(const std::string& text, Size dims = Size(), TextHAlignment h = TextHAlignment::Left,
                      TextVAlignment v = TextVAlignment::Top, float size = 20) {
        TextStyle style;
        style.fontName = "Helvetica";
        style.fontSize = size;
        style.dimensions = dims;
        style.hAlignment = h;
        style.vAlignment = v;
        return layoutText(text, style, fonts, cache);
    }
    float width(const std::string& text) { return layout(text).textSize.width; }
    // Blanks are not counted as glyphs: a line "aaa bbb" gives 6, not 7. The expected counts below
    // rely on this.
    std::vector<std::size_t> glyphsPerLine(const TextLayout& l) {
        std::vector<std::size_t> counts;
        for (const TextLine& line : l.lines) counts.push_back(line.glyphCount);
        return counts;
    }

    FontLibrary fonts;
    GlyphCache cache;
};

}  // namespace

TEST_F(TextLayoutTest, WidthGrowsWithTheText) {
    EXPECT_GT(width("a"), 0);
    EXPECT_LT(width("a"), width("ab"));
    EXPECT_LT(width("ab"), width("ab cd"));
    EXPECT_LT(width("가"), width("가나"));
    // The line height comes from the font, not from the characters, so Hangul and Latin lines are
    // equally high.
    EXPECT_EQ(layout("가나").textSize.height, layout("a").textSize.height);
    EXPECT_LT(layout("a", Size(), TextHAlignment::Left, TextVAlignment::Top, 10).textSize.width,
              layout("a", Size(), TextHAlignment::Left, TextVAlignment::Top, 40).textSize.width);
}

TEST_F(TextLayoutTest, NewlineMakesALineOfTheFontsHeight) {
    const TextLayout one = layout("가나다");
    const TextLayout two = layout("가나다\n가나다");
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_GT(one.lineHeight, 0);
    EXPECT_FLOAT_EQ(one.textSize.height, one.lineHeight);
    EXPECT_NEAR(two.textSize.height, 2 * one.textSize.height, 1);
    EXPECT_EQ(two.textSize.width, one.textSize.width);
    // A newline at the very end still opens a second, empty line.
    EXPECT_EQ(layout("a\n").lines.size(), 2u);
    // "\r\n" is one break; counting both characters would give three lines.
    EXPECT_EQ(layout("a\r\nb").lines.size(), 2u);
}

TEST_F(TextLayoutTest, EmptyTextHasNoSize) {
    const TextLayout empty = layout("");
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.textSize, Size(0, 0));
    const TextLayout boxed = layout("", Size(50, 30));
    EXPECT_EQ(boxed.boxSize, Size(50, 30));
}

TEST_F(TextLayoutTest, TrailingBlanksTakeNoWidth) { EXPECT_EQ(width("abc   "), width("abc")); }

TEST_F(TextLayoutTest, BreaksAtBlanksInsideTheWidth) {
    const float box = width("aaa bbb") + 2;
    const TextLayout l = layout("aaa bbb ccc", Size(box, 0));
    // "aaa bbb" fills the first line with 6 glyphs and "ccc" the second with 3. The blank at the
    // break belongs to neither count.
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{6, 3}));
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, box);
    // No height given: the box is as high as the text.
    EXPECT_EQ(l.boxSize, Size(box, 2 * l.lineHeight));
}

TEST_F(TextLayoutTest, HangulBreaksBetweenAnyTwoCharacters) {
    const TextLayout l = layout("가나다라마바사", Size(width("가나다") + 1, 0));
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{3, 3, 1}));
}

TEST_F(TextLayoutTest, HangulLineFillsUpToTheWidthPastABlank) {
    // The break comes after "다", not at the earlier blank.
    const TextLayout l = layout("가나 다라마", Size(width("가나 다") + 1, 0));
    // "가나 다" has three glyphs and "라마" two; a break at the blank would give 2 and 3 instead.
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{3, 2}));
}

TEST_F(TextLayoutTest, WordLongerThanTheWidthIsBrokenByCharacters) {
    const float box = width("abcd") + 1;
    const TextLayout l = layout("abcdefghij xy", Size(box, 0));
    // The ten letters split into "abcd", "efgh" and "ij". The rest of the broken word shares its
    // line with "xy", so the third line also has 4 glyphs.
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{4, 4, 4}));
    for (const TextLine& line : l.lines) EXPECT_LE(line.width, box);
}

TEST_F(TextLayoutTest, CharacterWiderThanTheBoxTakesALineOfItsOwn) {
    const TextLayout l = layout("abc", Size(1, 0));
    // A line takes at least one glyph even when that glyph does not fit; otherwise breaking would
    // make no progress.
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{1, 1, 1}));
}

TEST_F(TextLayoutTest, ClosingPunctuationDoesNotStartALine) {
    const TextLayout l = layout("가나다.", Size(width("가나다") + 1, 0));
    // The three syllables fit but the full stop does not. The last syllable moves down with it,
    // giving "가나" and "다.".
    EXPECT_EQ(glyphsPerLine(l), (std::vector<std::size_t>{2, 2}));
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const Size box(300, 100);
    const float w = width("abc");
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;
        float top;
    };
    const float lineHeight = layout("abc").lineHeight;
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Center, (box.width - w) / 2, (box.height - lineHeight) / 2},
        {TextHAlignment::Right, TextVAlignment::Bottom, box.width - w, box.height - lineHeight},
    };
    for (const Case& c : cases) {
        const TextLayout l = layout("abc", box, c.h, c.v);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.boxSize, box);
        EXPECT_NEAR(l.lines[0].x, c.x, 1);
        // The size must match layout()'s default of 20, because the baseline lies one ascender
        // below the line's top.
        const FaceMetrics m = fonts.chain("Helvetica")->primary()->metrics(20);
        EXPECT_NEAR(l.glyphs[0].baseline - m.ascender, c.top, 1);
    }
}

TEST_F(TextLayoutTest, InvalidBytesAreSetAsReplacementCharacters) {
    const TextLayout valid = layout("a\xEF\xBF\xBD");
    // EA B0 is the start of a three-byte sequence that is cut off. It becomes one U+FFFD, the
    // character that EF BF BD spells out above.
    const TextLayout broken = layout("a\xEA\xB0");
    EXPECT_EQ(broken.glyphs.size(), 2u);
    EXPECT_EQ(broken.textSize, valid.textSize);
}

TEST_F(TextLayoutTest, NonPositiveFontSizeSetsNothing) {
    EXPECT_TRUE(layout("abc", Size(), TextHAlignment::Left, TextVAlignment::Top, 0).glyphs.empty());
    EXPECT_EQ(layout("abc", Size(), TextHAlignment::Left, TextVAlignment::Top, -5).textSize, Size(0, 0));
}

TEST_F(TextLayoutTest, SecondLayoutOfTheSameFontAndSizeReusesTheGlyphs) {
    layout("안녕하세요 세계");
    const std::size_t rasterised = cache.rasterisedGlyphCount();
    EXPECT_GT(rasterised, 0u);
    const std::size_t hits = cache.hitCount();
    // The same syllables in another order need no new bitmaps, only cache hits.
    layout("세계 안녕하세요");
    EXPECT_EQ(cache.rasterisedGlyphCount(), rasterised);
    EXPECT_GT(cache.hitCount(), hits);
    layout("세계", Size(), TextHAlignment::Left, TextVAlignment::Top, 30);
    // Glyphs are cached per size, so the two syllables at size 30 are rasterised again.
    EXPECT_EQ(cache.rasterisedGlyphCount(), rasterised + 2);
}
