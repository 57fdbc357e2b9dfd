/*
 * Checks labels by their reported settings and sizes and by the pixels of the image behind their
 * texture. Expected sizes come from measureText with the same font and size, so the tests do not
 * depend on fixed metrics. Ink is counted as pixels with non-zero alpha, which lets position and
 * weight be compared without reference pictures. Tests do not release the labels they create:
 * teardown drains the autorelease pool and resets the shared director, so a content scale set in
 * one test does not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/label/LabelTTF.h"
#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

class LabelTTFTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Drained before the reset, so the labels are freed while the director they were made
        // under is still as the test left it.
        AutoreleasePool::drainMain();
        Director::shared().reset();
    }

    // Measures with no box, so lines break only where the text has newlines. The result is in
    // units of the given size: for a content scale of 2 callers pass twice the label's font size.
    static Size measured(const std::string& text, float size) {
        TextStyle style;
        style.fontName = "Helvetica";
        style.fontSize = size;
        return measureText(text, style);
    }
};

// Inked pixels of the image inside [x0, x1) x [y0, y1).
int inkIn(const Image& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    // Clamped to the image, so callers may pass bounds that stick out; a range left empty counts
    // as 0.
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) count += image.pixel(x, y)[3] != 0;
    return count;
}

// Refers into the label's current texture, so copy the image before changing the label. The label
// must have a texture, which one with empty text may not.
const Image& imageOf(const LabelTTF* label) { return *label->getTexture()->image(); }

}  // namespace

TEST_F(LabelTTFTest, CreateKeepsItsSettingsReadable) {
    LabelTTF* label = LabelTTF::create("대사", "Helvetica-Bold", 18, Size(200, 60), TextHAlignment::Center,
                                       TextVAlignment::Bottom);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "대사");
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_EQ(label->getFontSize(), 18);
    EXPECT_EQ(label->getDimensions(), Size(200, 60));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    // create leaves no extra reference behind, so the pool's drain is enough to free the label.
    EXPECT_EQ(label->referenceCount(), 1u);
}

TEST_F(LabelTTFTest, ContentSizeIsTheDimensionsOrTheMeasuredText) {
    LabelTTF* own = LabelTTF::create("안녕하세요\n세계", "Helvetica", 20);
    EXPECT_EQ(own->getContentSize(), measured("안녕하세요\n세계", 20));
    EXPECT_EQ(own->getTextureRect(), Rect(Point(), own->getContentSize()));
    EXPECT_EQ(own->getTexture()->pixelsWide(), own->getContentSize().width);

    LabelTTF* boxed = LabelTTF::create("안녕", "Helvetica", 20, Size(150, 40), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(150, 40));
    EXPECT_EQ(boxed->getTextureRect(), Rect(0, 0, 150, 40));
    EXPECT_EQ(boxed->getTexture()->pixelsWide(), 150);
    EXPECT_EQ(boxed->getTexture()->pixelsHigh(), 40);
}

TEST_F(LabelTTFTest, TextureIsRasterisedAtTheContentScaleFactor) {
    // Set before create, because the label is rasterised at the factor in force then: a 100 x 30
    // box becomes 200 x 60 pixels while its content size stays 100 x 30.
    Director::shared().setContentScaleFactor(2);
    LabelTTF* boxed = LabelTTF::create("가나다", "Helvetica", 20, Size(100, 30), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(100, 30));
    EXPECT_EQ(boxed->getTexture()->pixelsWide(), 200);
    EXPECT_EQ(boxed->getTexture()->pixelsHigh(), 60);
    EXPECT_EQ(boxed->getTexture()->contentSize(), Size(100, 30));

    LabelTTF* own = LabelTTF::create("가나다", "Helvetica", 20);
    // Text is laid out at 20 * 2 = 40 and the pixel size is then halved. Measuring at 20 could
    // differ through rounding.
    const Size pixels = measured("가나다", 40);
    EXPECT_EQ(own->getContentSize(), pixels / 2);
    EXPECT_EQ(own->getTexture()->pixelsWide(), pixels.width);
}

TEST_F(LabelTTFTest, InkIsWhereTheTextIsAndNowhereElse) {
    const Size box(240, 80);
    LabelTTF* label = LabelTTF::create("한글", "Helvetica", 24, box, TextHAlignment::Right, TextVAlignment::Bottom);
    const Image& image = imageOf(label);
    ASSERT_EQ(image.width, 240);
    ASSERT_EQ(image.height, 80);
    const Size text = measured("한글", 24);
    // Allows for ink that reaches slightly past the measured box and for the fractions cut off by
    // the casts.
    const int slack = 3;
    const int x0 = static_cast<int>(box.width - text.width) - slack;
    const int y0 = static_cast<int>(box.height - text.height) - slack;
    EXPECT_GT(inkIn(image, x0, y0, image.width, image.height), 0);
    const int all = inkIn(image, 0, 0, image.width, image.height);
    // Equal counts mean that no ink lies outside the corner; the check for more than zero above
    // keeps a blank image from passing.
    EXPECT_EQ(inkIn(image, x0, y0, image.width, image.height), all);

    // Text that overflows its box is cut at the box.
    LabelTTF* full = LabelTTF::create("넘치는 긴 글이 상자를 넘어 여러 줄로 이어진다", "Helvetica", 24, Size(60, 30),
                                      TextHAlignment::Left);
    EXPECT_EQ(imageOf(full).width, 60);
    EXPECT_EQ(imageOf(full).height, 30);
    EXPECT_GT(inkIn(imageOf(full), 0, 0, 60, 30), 0);
}

TEST_F(LabelTTFTest, EachChangeRasterisesANewTexture) {
    LabelTTF* label = LabelTTF::create("하나", "Helvetica", 20);
    const Texture2D* first = label->getTexture();
    const Size before = label->getContentSize();

    label->setString("하나");
    // Setting the same string again must not rasterise, so the texture pointer stays the same.
    EXPECT_EQ(label->getTexture(), first);

    label->setString("하나 둘 셋");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, before.width);
    EXPECT_EQ(label->getContentSize(), measured("하나 둘 셋", 20));

    const Size wide = label->getContentSize();
    label->setFontSize(40);
    EXPECT_GT(label->getContentSize().height, wide.height);

    label->setDimensions(Size(300, 100));
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
    // A copy, not a reference: the next setter replaces the texture that imageOf points into.
    const Image left = imageOf(label);
    label->setHorizontalAlignment(TextHAlignment::Right);
    EXPECT_NE(imageOf(label).rgba, left.rgba);
    const Image right = imageOf(label);
    label->setVerticalAlignment(TextVAlignment::Center);
    EXPECT_NE(imageOf(label).rgba, right.rgba);
    const Image regular = imageOf(label);
    label->setFontName("Helvetica-Bold");
    // With text, size and box unchanged, heavier strokes must cover more pixels.
    EXPECT_GT(inkIn(imageOf(label), 0, 0, 300, 100), inkIn(regular, 0, 0, 300, 100));
}

TEST_F(LabelTTFTest, EmptyTextShowsNothingButKeepsItsBox) {
    LabelTTF* own = LabelTTF::create("", "Helvetica", 20);
    EXPECT_EQ(own->getContentSize(), Size(0, 0));
    // With no box and no text the size is 0 x 0, and there is no texture at all.
    EXPECT_EQ(own->getTexture(), nullptr);

    LabelTTF* boxed = LabelTTF::create("글", "Helvetica", 20, Size(80, 30), TextHAlignment::Left);
    boxed->setString("");
    EXPECT_EQ(boxed->getContentSize(), Size(80, 30));
    // Either answer is accepted for a boxed empty label: no texture, or one without ink.
    if (const Texture2D* texture = boxed->getTexture()) {
        EXPECT_EQ(inkIn(*texture->image(), 0, 0, 80, 30), 0);
    }
}

TEST_F(LabelTTFTest, SecondLabelOfTheSameFontAndSizeRasterisesNoGlyph) {
    const std::string text = "두 번째 라벨은 글리프를 다시 그리지 않는다";
    // Fills the glyph cache with this font at this size. The counters are read only afterwards, so
    // the glyphs this label rasterises do not count against the second one.
    LabelTTF::create(text, "Thonburi", 23);
    const std::size_t rasterised = GlyphCache::shared().rasterisedGlyphCount();
    const std::size_t hits = GlyphCache::shared().hitCount();
    // A different box and alignment force a new layout, so the hits must come from cached glyphs
    // and not from a reused label image.
    LabelTTF::create(text, "Thonburi", 23, Size(120, 0), TextHAlignment::Center);
    EXPECT_EQ(GlyphCache::shared().rasterisedGlyphCount(), rasterised);
    EXPECT_GT(GlyphCache::shared().hitCount(), hits);
}

TEST_F(LabelTTFTest, RenderedStringLooksLikeTheLabelsOwn) {
    Director::shared().setContentScaleFactor(2);
    LabelTTF* label = LabelTTF::create("가나다라마", "Helvetica", 20, Size(200, 40), TextHAlignment::Left,
                                       TextVAlignment::Center);
    EXPECT_EQ(label->renderString(label->getString()).rgba, imageOf(label).rgba);

    // A prefix sits exactly where it sits in the whole line.
    const Image prefix = label->renderString("가나");
    ASSERT_EQ(prefix.width, imageOf(label).width);
    ASSERT_EQ(prefix.height, imageOf(label).height);
    // Measured at 40 because the image is in pixels at scale 2. Only the columns of the first
    // syllable are compared, well left of where the prefix ends and the full line goes on.
    const int prefixWidth = static_cast<int>(measured("가", 40).width);
    EXPECT_GT(inkIn(prefix, 0, 0, prefixWidth, prefix.height), 0);
    for (int y = 0; y < prefix.height; ++y)
        for (int x = 0; x < prefixWidth; ++x)
            ASSERT_EQ(prefix.pixel(x, y)[3], imageOf(label).pixel(x, y)[3]) << x << "," << y;
}
