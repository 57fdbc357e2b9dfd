/*
 * Checks how font names and font file paths resolve to faces, and which face supplies the glyph
 * for a character. Each test asks the library for a chain of faces, then looks up code points
 * along that chain. The faces depend on the fonts installed, so the tests compare paths, face
 * pointers and nonzero glyph indices instead of fixed values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "support/PlatformCapture.h"

using namespace engine;

namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    FontLibrary fonts;
};

}  // namespace

TEST_F(FontLibraryTest, SystemFontNamesResolveToInstalledFiles) {
    for (const char* name : {"Helvetica", "Helvetica-Bold", "Helvetica-Light", "Thonburi", "Hevetica"}) {
        const std::string file = fonts.fontFile(name);
        EXPECT_FALSE(file.empty()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << name << " -> " << file;
    }
}

TEST_F(FontLibraryTest, UnknownNamesFallBackToTheHelveticaFace) {
    const FontChain* helvetica = fonts.chain("Helvetica");
    ASSERT_NE(helvetica->primary(), nullptr);
    // Comparing chain pointers is stricter than comparing files: an unknown name has to share
    // Helvetica's chain, not get an equal copy of it.
    for (const char* name : {"Hevetica", "NoSuchFont", ""}) EXPECT_EQ(fonts.chain(name), helvetica) << name;
}

TEST_F(FontLibraryTest, BoldNameTakesAnotherFaceThanTheRegular) {
    EXPECT_NE(fonts.fontFile("Helvetica-Bold"), fonts.fontFile("Helvetica"));
}

TEST_F(FontLibraryTest, KoreanTextHasNoMissingGlyph) {
    const std::u32string text = decodeUtf8("다람쥐 헌 쳇바퀴에 타고파. 안녕하세요, 세계! 123 ABC ㄱㅎㅏ");
    for (const char* name : {"Helvetica", "Helvetica-Bold", "Helvetica-Light", "Thonburi"}) {
        const FontChain* chain = fonts.chain(name);
        for (char32_t cp : text) {
            const GlyphSource src = fonts.glyphFor(*chain, cp);
            ASSERT_NE(src.face, nullptr);
            // Glyph index 0 is a font's missing-glyph shape, so a nonzero index means the chosen
            // face really has the character.
            EXPECT_NE(src.glyphIndex, 0u) << name << " U+" << std::hex << static_cast<unsigned>(cp);
        }
    }
}

TEST_F(FontLibraryTest, EachCodePointComesFromTheFirstFaceThatHasIt) {
    const FontChain* chain = fonts.chain("Helvetica");
    const GlyphSource hangul = fonts.glyphFor(*chain, U'\uD55C');
    EXPECT_EQ(hangul.face, chain->primary());
    // Find a character the Hangul face lacks but a later face has.
    for (char32_t cp = 0xA0; cp < 0x300; ++cp) {
        // The first code point from U+00A0 to U+02FF that the primary face lacks decides the test;
        // the loop returns after checking it.
        if (chain->primary()->hasGlyph(cp)) continue;
        const GlyphSource src = fonts.glyphFor(*chain, cp);
        ASSERT_NE(src.face, nullptr);
        EXPECT_NE(src.face, chain->primary());
        EXPECT_TRUE(src.face->hasGlyph(cp));
        return;
    }
    GTEST_SKIP() << "the Hangul face covers all of Latin-1 and Latin Extended";
}

TEST_F(FontLibraryTest, FontFilePathLoadsThatFile) {
    const FontChain* helvetica = fonts.chain("Helvetica");
    ASSERT_GE(helvetica->faces.size(), 2u);
    const std::string other = helvetica->faces[1]->path();
    // If both paths were equal, the check below would pass even when the requested path was
    // ignored.
    ASSERT_NE(other, helvetica->primary()->path());
    const FontChain* chain = fonts.chain(other);
    EXPECT_EQ(chain->primary()->path(), other);
    // The file's missing characters still come from the Hangul face.
    EXPECT_NE(fonts.glyphFor(*chain, U'\uD55C').glyphIndex, 0u);
}

TEST_F(FontLibraryTest, MissingFontFileFallsBackToTheDefaultFace) {
    testing_support::PlatformCapture capture;
    EXPECT_EQ(fonts.fontFile("/no/such/dir/Missing.ttf"), fonts.fontFile("Helvetica"));
    EXPECT_TRUE(capture.logged("Missing.ttf"));
}

TEST_F(FontLibraryTest, LineHeightScalesWithThePixelSize) {
    FontFace* face = fonts.chain("Helvetica")->primary();
    const FaceMetrics small = face->metrics(12);
    const FaceMetrics large = face->metrics(48);
    EXPECT_GT(small.lineHeight, 0);
    // A descender below the baseline is negative, so the subtraction adds the parts above and
    // below it.
    EXPECT_GE(small.lineHeight, small.ascender - small.descender);
    // 48 / 12 = 4; the tolerance leaves room for metrics that don't scale exactly.
    EXPECT_NEAR(large.lineHeight / small.lineHeight, 4.0, 0.4);
}
