/*
 * Renders text to RGBA images and checks their size and where the visible pixels lie. render()
 * fixes the font to Helvetica at size 24, and inkOf() reduces an image to the bounds of its pixels
 * with nonzero alpha. The tests compare those bounds with the box, using tolerances because a
 * glyph's ink does not fill its whole advance or line height.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextRenderer.h"

using namespace engine;

namespace {

// The inked pixels' bounds; empty when nothing is inked.
struct Ink {
    // The bounds are inclusive pixel coordinates and stay at -1 while count is 0, so check empty()
    // before using them.
    int left = -1, top = -1, right = -1, bottom = -1;
    int count = 0;
    bool empty() const { return count == 0; }
};

Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Byte 3 of a pixel is its alpha; any coverage above zero counts as ink.
            if (image.pixel(x, y)[3] == 0) continue;
            // The first inked pixel sets all four bounds. Without this, the starting -1 would win
            // every min() and left and top would never move.
            if (ink.empty()) {
                ink.left = ink.right = x;
                ink.top = ink.bottom = y;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            ++ink.count;
        }
    }
    return ink;
}

Image render(const std::string& text, Size dims, TextHAlignment h = TextHAlignment::Left,
             TextVAlignment v = TextVAlignment::Top) {
    return renderTextToImage(text, "Helvetica", 24, dims, h, v);
}

}  // namespace

TEST(TextRendererTest, ImageIsWhiteWithCoverageInAlpha) {
    const Image image = render("한글 Text", Size());
    ASSERT_FALSE(image.empty());
    // Four bytes per pixel and no padding between rows.
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    bool opaque = false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            // The colour has to be white even where alpha is 0; only alpha carries the glyph
            // shapes.
            ASSERT_EQ(p[0], 255);
            ASSERT_EQ(p[1], 255);
            ASSERT_EQ(p[2], 255);
            opaque = opaque || p[3] == 255;
        }
    EXPECT_TRUE(opaque);
}

TEST(TextRendererTest, ImageWithoutDimensionsIsTheTextsOwnSize) {
    TextStyle style;
    style.fontName = "Helvetica";
    style.fontSize = 24;
    const Size measured = measureText("두 줄\n텍스트", style);
    const Image image = render("두 줄\n텍스트", Size());
    // The image has whole pixels, so this equality also requires measureText to return whole
    // numbers.
    EXPECT_EQ(image.width, measured.width);
    EXPECT_EQ(image.height, measured.height);
    const Ink ink = inkOf(image);
    EXPECT_FALSE(ink.empty());
    // Both lines are inked.
    EXPECT_LT(ink.top, image.height / 2);
    EXPECT_GT(ink.bottom, image.height / 2);
}

TEST(TextRendererTest, AlignedTextIsInkedWhereTheAlignmentPutsIt) {
    const Size box(400, 120);
    const int slack = 4;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    for (const Case& c : {Case{TextHAlignment::Left, TextVAlignment::Top},
                          Case{TextHAlignment::Center, TextVAlignment::Center},
                          Case{TextHAlignment::Right, TextVAlignment::Bottom}}) {
        const Image image = render("가나 AB", box, c.h, c.v);
        ASSERT_EQ(image.width, 400);
        ASSERT_EQ(image.height, 120);
        const Ink ink = inkOf(image);
        ASSERT_FALSE(ink.empty());
        switch (c.h) {
            case TextHAlignment::Left: EXPECT_LE(ink.left, slack); break;
            case TextHAlignment::Center: EXPECT_NEAR((ink.left + ink.right) / 2.0, box.width / 2, slack); break;
            // The last column is 399, so with a slack of 4 the ink must reach column 395 or
            // beyond.
            case TextHAlignment::Right: EXPECT_GE(ink.right, box.width - 1 - slack); break;
        }
        switch (c.v) {
            // The vertical tolerances are wider than slack because a line has empty space above
            // and below its glyphs.
            case TextVAlignment::Top: EXPECT_LE(ink.top, 12); break;
            case TextVAlignment::Center: EXPECT_NEAR((ink.top + ink.bottom) / 2.0, box.height / 2, 6); break;
            case TextVAlignment::Bottom: EXPECT_GE(ink.bottom, box.height - 12); break;
        }
        // One line: a short run of ink, nowhere near the far side.
        EXPECT_LT(ink.right - ink.left, box.width / 2);
        EXPECT_LT(ink.bottom - ink.top, 40);
    }
}

TEST(TextRendererTest, TextLongerThanTheBoxIsCutAtTheBox) {
    const std::string text = "첫째 줄\n둘째 줄\n셋째 줄\n넷째 줄\n다섯째 줄";
    const Image image = render(text, Size(60, 40), TextHAlignment::Left, TextVAlignment::Top);
    EXPECT_EQ(image.width, 60);
    EXPECT_EQ(image.height, 40);
    EXPECT_FALSE(inkOf(image).empty());
    // Plain centring would start text 120 pixels high at (40 - 120) / 2 = -40, above the image,
    // and the visible part must still be drawn.
    const Image centred = render(text, Size(60, 40), TextHAlignment::Center, TextVAlignment::Center);
    EXPECT_FALSE(inkOf(centred).empty());
}

TEST(TextRendererTest, FractionalBoxRoundsUpToWholePixels) {
    // 10.2 tells rounding up from rounding to nearest, which would give 10.
    const Image image = render("a", Size(10.2f, 5.5f));
    EXPECT_EQ(image.width, 11);
    EXPECT_EQ(image.height, 6);
}

TEST(TextRendererTest, EmptyTextInABoxIsTransparent) {
    const Image image = render("", Size(20, 10));
    EXPECT_EQ(image.width, 20);
    EXPECT_TRUE(inkOf(image).empty());
    // Without a box there is nothing to give the image a size, so it has no pixels at all.
    EXPECT_TRUE(render("", Size()).empty());
}

TEST(TextRendererTest, SameTextRendersTheSamePixels) {
    const Image a = render("같은 글", Size(100, 30), TextHAlignment::Center);
    const Image b = render("같은 글", Size(100, 30), TextHAlignment::Center);
    // Compares every byte, so nothing left over from the first call may change the second.
    EXPECT_EQ(a.rgba, b.rgba);
}
