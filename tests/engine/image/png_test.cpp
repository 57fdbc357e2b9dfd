/*
 * Checks the PNG decoder and writer against images whose pixels are known. The parameterised test
 * turns each table row into a RawPng, encodes it, decodes it with decodePng and compares it with
 * the fixture's reference pixels; further tests use literal values. The failure tests cut, damage
 * or hand-build byte streams and expect an error text and an emptied Image. The file tests write
 * and read through a temporary folder.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "png_fixture.h"
#include "support/PlatformCapture.h"
#include "support/TempDir.h"

using namespace engine;
using png_fixture::RawPng;

namespace {

struct ColourCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
    int paletteEntries;   // palette images only
    int transparentUpTo;  // palette entries given a tRNS alpha
    bool colorKey;        // tRNS colour key on a grey or RGB image
};

// Covers each pairing of colour type and bit depth that PNG allows, then adds transparency and
// interlacing to some of them. The names become part of the test names, so they must be unique and
// hold only letters, digits and underscores.
const ColourCase kColourCases[] = {
    {"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false, 5, 0, false},
    {"Palette4WithTrns", PNG_COLOR_TYPE_PALETTE, 4, false, 5, 3, false},
    {"Palette2WithTrnsInterlaced", PNG_COLOR_TYPE_PALETTE, 2, true, 4, 2, false},
    {"Palette1", PNG_COLOR_TYPE_PALETTE, 1, false, 2, 0, false},
    {"Grey1", PNG_COLOR_TYPE_GRAY, 1, false, 0, 0, false},
    {"Grey2", PNG_COLOR_TYPE_GRAY, 2, false, 0, 0, false},
    {"Grey4", PNG_COLOR_TYPE_GRAY, 4, false, 0, 0, false},
    {"Grey8", PNG_COLOR_TYPE_GRAY, 8, false, 0, 0, false},
    {"Grey8WithColorKey", PNG_COLOR_TYPE_GRAY, 8, false, 0, 0, true},
    {"Grey16", PNG_COLOR_TYPE_GRAY, 16, false, 0, 0, false},
    {"Grey16Interlaced", PNG_COLOR_TYPE_GRAY, 16, true, 0, 0, false},
    {"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 0, 0, false},
    {"GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 0, 0, false},
    {"Rgb8", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, false},
    {"Rgb8WithColorKey", PNG_COLOR_TYPE_RGB, 8, false, 0, 0, true},
    {"Rgb16", PNG_COLOR_TYPE_RGB, 16, false, 0, 0, false},
    {"Rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, 0, false},
    {"Rgba8Interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, 0, 0, false},
    {"Rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 0, 0, false},
};

// GoogleTest finds this by argument lookup and shows the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

RawPng describe(const ColourCase& c) {
    RawPng png;
    // Odd sizes leave padding bits at row ends; 9 x 9 puts pixels in every
    // interlace pass.
    png.width = c.interlaced ? 9 : 5;
    // At 5 x 3, a 1-bit row fills five of its eight bits and a 4-bit row ends in half a byte.
    png.height = c.interlaced ? 9 : 3;
    png.colorType = c.colorType;
    png.bitDepth = c.bitDepth;
    png.interlaced = c.interlaced;
    // The palette has to be there before fillPattern, which takes each index modulo its size.
    if (c.paletteEntries) png.palette = png_fixture::rainbowPalette(c.paletteEntries);
    // Gives alphas 0, 70, 140 and so on, so both full and partial transparency are met. Later
    // palette entries get none.
    for (int i = 0; i < c.transparentUpTo; ++i) png.paletteAlpha.push_back(static_cast<png_byte>(i * 70));
    png_fixture::fillPattern(png);
    if (c.colorKey) {
        // The key is the colour of pixel (1, 0), so at least one pixel turns transparent.
        int channels = png_fixture::channelsOf(c.colorType);
        // One pixel takes channels samples, so this offset skips pixel (0, 0) and lands on its
        // right neighbour.
        const std::uint16_t* s = &png.samples[channels];
        // The fields of png_color_16 run index, red, green, blue, gray, which is why the RGB key
        // below has a zero at each end.
        png.hasColorKey = true;
        if (c.colorType == PNG_COLOR_TYPE_GRAY)
            png.colorKey.gray = s[0];
        else
            png.colorKey = png_color_16{0, s[0], s[1], s[2], 0};
    }
    return png;
}

class PngColourTypes : public ::testing::TestWithParam<ColourCase> {};

}  // namespace

TEST_P(PngColourTypes, DecodesToRgba8888TopRowFirst) {
    RawPng png = describe(GetParam());
    std::vector<std::uint8_t> bytes = png_fixture::encode(png);
    // Encode returns no bytes on failure; stopping here keeps a fixture problem from looking like
    // a decoder fault.
    ASSERT_FALSE(bytes.empty());

    Image decoded;
    std::string error;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), decoded, &error)) << error;
    Image expected = png_fixture::expectedRgba(png);
    EXPECT_EQ(decoded.width, expected.width);
    EXPECT_EQ(decoded.height, expected.height);
    // Must hold before the loop, which indexes both images by the expected size.
    ASSERT_EQ(decoded.rgba.size(), expected.rgba.size());
    // Compares channel by channel rather than as whole vectors, so that a failure names the pixel.
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(decoded.pixel(x, y)[c], expected.pixel(x, y)[c])
                    << "pixel " << x << "," << y << " channel " << c;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PngColourTypes, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                             return std::string(info.param.name);
                         });

// Literal values, so that the fixture's own reference conversion cannot
// hide a shared mistake.
TEST(PngDecode, LowDepthGreySpreadsOverTheFullRangeAndSixteenBitKeepsTheHighByte) {
    RawPng grey2;
    grey2.width = 4;
    grey2.height = 1;
    grey2.colorType = PNG_COLOR_TYPE_GRAY;
    grey2.bitDepth = 2;
    // The four samples fill exactly one byte and use each value that two bits can hold.
    grey2.samples = {0, 1, 2, 3};
    auto bytes = png_fixture::encode(grey2);
    Image img;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), img));
    // Steps of 255 / 3 = 85, so the darkest grey stays 0 and the lightest reaches full white.
    const int greys[] = {0, 85, 170, 255};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(img.pixel(x, 0)[0], greys[x]);
        EXPECT_EQ(img.pixel(x, 0)[2], greys[x]);
        EXPECT_EQ(img.pixel(x, 0)[3], 255);
    }

    RawPng rgba16;
    rgba16.width = 1;
    rgba16.height = 2;
    rgba16.bitDepth = 16;
    // The colour type is left at the RGBA default, so these are two pixels. 0x12FF must give 0x12,
    // where rounding would give 0x13; likewise 0x00FF gives 0 and not 1.
    rgba16.samples = {0x12FF, 0x8000, 0x00FF, 0xFFFF, 0x0001, 0xFF00, 0x7F80, 0x0000};
    bytes = png_fixture::encode(rgba16);
    // The image from the first half is reused, so the decoder has to replace its size and pixels,
    // not add to them.
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), img));
    EXPECT_EQ(std::vector<std::uint8_t>(img.rgba.begin(), img.rgba.end()),
              (std::vector<std::uint8_t>{0x12, 0x80, 0x00, 0xFF, 0x00, 0xFF, 0x7F, 0x00}));
}

TEST(PngDecode, PaletteTrnsShorterThanPaletteLeavesLaterEntriesOpaque) {
    RawPng png;
    png.width = 3;
    png.height = 1;
    png.colorType = PNG_COLOR_TYPE_PALETTE;
    png.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // Two alphas for three entries. The samples run backwards through the palette, so the
    // uncovered entry comes first with 255, followed by 128 and 0.
    png.paletteAlpha = {0, 128};
    png.samples = {2, 1, 0};
    auto bytes = png_fixture::encode(png);
    Image img;
    ASSERT_TRUE(decodePng(bytes.data(), bytes.size(), img));
    EXPECT_EQ(std::vector<std::uint8_t>(img.rgba.begin(), img.rgba.end()),
              (std::vector<std::uint8_t>{70, 80, 90, 255, 40, 50, 60, 128, 10, 20, 30, 0}));
}

TEST(PngDecode, TruncatedCorruptAndForeignDataFailWithAnErrorText) {
    // Starts from the plain 8-bit palette case and enlarges it. The samples made for 5 x 3 no
    // longer fit the new size, hence the second fillPattern.
    RawPng png = describe(kColourCases[0]);
    png.width = 40;
    png.height = 30;
    png_fixture::fillPattern(png);
    const std::vector<std::uint8_t> good = png_fixture::encode(png);
    // Keeps the fixed cuts inside the file and the subtractions below from wrapping.
    ASSERT_GT(good.size(), 100u);

    std::vector<std::vector<std::uint8_t>> bad;
    // The cuts follow the PNG layout: 8 bytes of signature, and 33 with the header chunk. The last
    // 12 bytes are the end chunk, so size - 12 drops it whole, size - 13 also clips the chunk
    // before it, and size - 1 loses only the final checksum byte.
    for (std::size_t cut : {std::size_t(0), std::size_t(7), std::size_t(8), std::size_t(20), std::size_t(33),
                            good.size() / 2, good.size() - 13, good.size() - 12, good.size() - 1})
        bad.emplace_back(good.begin(), good.begin() + cut);
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x5A;  // inside the image data: its CRC no longer matches
    bad.push_back(flipped);
    std::vector<std::uint8_t> garbage(300);
    // A fixed formula keeps the run repeatable. The first byte is 7, which already differs from a
    // PNG signature.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131 + 7);
    bad.push_back(garbage);
    // Gets past the signature check, so the failure has to come from reading the chunks.
    std::vector<std::uint8_t> signatureThenGarbage(good.begin(), good.begin() + 8);
    signatureThenGarbage.insert(signatureThenGarbage.end(), garbage.begin(), garbage.end());
    bad.push_back(signatureThenGarbage);

    testing_support::PlatformCapture capture;
    for (std::size_t i = 0; i < bad.size(); ++i) {
        Image img;
        // The image starts out filled, so the empty checks below prove that a failed decode clears
        // old content.
        img.width = 7;
        img.height = 7;
        img.rgba.assign(7 * 7 * 4, 1);
        std::string error;
        EXPECT_FALSE(decodePng(bad[i].data(), bad[i].size(), img, &error)) << "case " << i;
        EXPECT_FALSE(error.empty()) << "case " << i;
        EXPECT_TRUE(img.empty()) << "case " << i;
        EXPECT_TRUE(img.rgba.empty()) << "case " << i;
    }
    Image none;
    // Null data with size zero is refused as well, here without an error string, which is
    // optional.
    EXPECT_FALSE(decodePng(nullptr, 0, none));
    EXPECT_TRUE(capture.logs().empty());
    EXPECT_TRUE(capture.boxes().empty());
}

namespace {

// Works bit by bit without a table. The bracket at the end of the inner line is all ones when the
// low bit is set and zero otherwise, so the constant is mixed in only for a set bit. Both the
// start value and the result are inverted, as PNG chunk checksums require.
std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// Takes the top byte first: 16000 is 0x3E80 and is written as 00 00 3E 80.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body, which is why
// those two are joined first. The type must have at least four characters, as exactly four are
// read.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    putBigEndian(out, static_cast<std::uint32_t>(body.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, crc32Of(typed.data(), typed.size()));
}

}  // namespace

// A valid header claiming 16000 x 16000 RGBA over a few bytes of data
// would need a gigabyte of pixels before running out of input.
TEST(PngDecode, HeaderTooLargeForItsDataFailsBeforeAllocatingPixels) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, 16000);
    putBigEndian(header, 16000);
    // Together with width and height this makes the 13 bytes of a header: depth 8, RGBA, then
    // default compression, default filter and no interlacing.
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    putChunk(bytes, "IHDR", header);
    // The checksum is right for these four bytes, so the chunk is well formed and only the amount
    // of data is at odds with the size.
    putChunk(bytes, "IDAT", {0x78, 0x9C, 0x63, 0x00});
    putChunk(bytes, "IEND", {});

    Image img;
    std::string error;
    EXPECT_FALSE(decodePng(bytes.data(), bytes.size(), img, &error));
    // The wording is pinned because a decoder that ran out of input later would fail too, but with
    // another message.
    EXPECT_NE(error.find("too short"), std::string::npos) << error;
    EXPECT_TRUE(img.empty());
}

namespace {

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
    void TearDown() override {
    }
    // Must stay ahead of dir_, whose initialiser calls it.
    testing_support::TempDir temp_{"png_test"};
    std::string dir_ = temp_.path();
};

}  // namespace

TEST_F(PngFileTest, WrittenFileDecodesToTheSamePixels) {
    Image image;
    image.width = 7;
    image.height = 3;
    // Makes 21 pixels, each with its own red, green and blue; every third one has alpha 0. Pixel 3
    // is {33, 252, 10, 0}, for example.
    for (int i = 0; i < image.width * image.height; ++i)
        // Colour under zero alpha survives: pixels are not premultiplied.
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(i * 11), static_cast<std::uint8_t>(255 - i),
                           static_cast<std::uint8_t>(i * 3 + 1), static_cast<std::uint8_t>(i % 3 ? 255 : 0)});
    std::string path = dir_ + "/round.png";
    std::string error;
    ASSERT_TRUE(writePngFile(path, image, &error)) << error;

    Image back;
    ASSERT_TRUE(loadPngFile(path, back, &error)) << error;
    EXPECT_EQ(back.width, image.width);
    EXPECT_EQ(back.height, image.height);
    // PNG is lossless, so the bytes have to match exactly, including the colour of fully
    // transparent pixels.
    EXPECT_EQ(back.rgba, image.rgba);
}

TEST_F(PngFileTest, BadImagesAndPathsFailWithoutLeavingAFile) {
    Image mismatched;
    mismatched.width = 4;
    mismatched.height = 4;
    // One byte short of the 64 that a 4 x 4 image needs.
    mismatched.rgba.assign(4 * 4 * 4 - 1, 0);
    std::string error;
    EXPECT_FALSE(writePngFile(dir_ + "/short.png", mismatched, &error));
    EXPECT_FALSE(error.empty());
    // A nonzero result from access means the file does not exist, so the refusal left nothing on
    // disk.
    EXPECT_NE(access((dir_ + "/short.png").c_str(), F_OK), 0);

    EXPECT_FALSE(writePngFile(dir_ + "/empty.png", Image(), &error));

    Image ok;
    ok.width = 1;
    ok.height = 1;
    ok.rgba = {1, 2, 3, 4};
    // Clears the text of the earlier failures; otherwise the check below would pass on a stale
    // message.
    error.clear();
    EXPECT_FALSE(writePngFile(dir_ + "/no/such/folder/x.png", ok, &error));
    EXPECT_FALSE(error.empty());

    Image img;
    error.clear();
    EXPECT_FALSE(loadPngFile(dir_ + "/missing.png", img, &error));
    EXPECT_FALSE(error.empty());
    // The stream closes at the end of the statement, so the text is on disk before the load. This
    // path exists but holds no PNG, unlike the missing one above.
    std::ofstream(dir_ + "/text.png") << "not a picture";
    EXPECT_FALSE(loadPngFile(dir_ + "/text.png", img, &error));
}
