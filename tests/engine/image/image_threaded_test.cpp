/*
 * Runs the PNG and plist readers on eight threads at once and checks that each result matches one
 * known beforehand. The test encodes three kinds of picture, writes one picture and one plist to a
 * temporary directory, then lets the threads loop over shared inputs they do not change. Each
 * thread counts its own failures, and the main thread checks the counts after joining.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Plist.h"
#include "png_fixture.h"
#include "support/TempDir.h"

using namespace engine;
using png_fixture::RawPng;

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 20;

struct Outcome {
    int mismatches = 0;
    int unexpectedSuccesses = 0;
    std::string firstError;
};

std::string atlasText() {
    std::string text = "<plist><dict><key>frames</key><dict>";
    // Frame i sits at x = i, so f39 carries {{39,0},{4,4}}, the value the threads look for.
    for (int i = 0; i < 40; ++i)
        text += "<key>f" + std::to_string(i) + "</key><dict><key>frame</key><string>{{" + std::to_string(i) +
                ",0},{4,4}}</string><key>rotated</key><false/></dict>";
    text += "</dict><key>metadata</key><dict><key>realTextureFileName</key><string>sheet.png</string></dict>";
    return text + "</dict></plist>";
}

}  // namespace

// Worker threads decode and read plists at once, as the mask builder does:
// no decoder or reader state may be shared between calls.
TEST(ImageReadersThreaded, DecodeAndParseOnManyThreadsAtOnce) {
    testing_support::TempDir temp("image_threaded_test");
    const std::string dir = temp.path();

    std::vector<RawPng> kinds(3);
    kinds[0].colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    kinds[1].colorType = PNG_COLOR_TYPE_PALETTE;
    kinds[1].bitDepth = 4;
    kinds[1].interlaced = true;
    kinds[1].palette = png_fixture::rainbowPalette(6);
    kinds[1].paletteAlpha = {0, 90};
    kinds[2].colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    kinds[2].bitDepth = 16;
    std::vector<std::vector<std::uint8_t>> encoded;
    std::vector<Image> expected;
    for (RawPng& png : kinds) {
        // At 4 bits a pixel, 33 pixels take 16.5 bytes, so the palette rows end in the middle of a
        // byte.
        png.width = 33;
        png.height = 17;
        png_fixture::fillPattern(png);
        encoded.push_back(png_fixture::encode(png));
        ASSERT_FALSE(encoded.back().empty());
        expected.push_back(png_fixture::expectedRgba(png));
    }
    const std::string pngPath = dir + "/sheet.png";
    ASSERT_TRUE(writePngFile(pngPath, expected[0]));
    const std::vector<std::uint8_t> truncated(encoded[0].begin(), encoded[0].begin() + encoded[0].size() / 2);

    const std::string plistText = atlasText();
    const std::string plistPath = dir + "/sheet.plist";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // thread opens it.
    std::ofstream(plistPath) << plistText;

    // Sized before the threads start, since each holds a reference to its element and a regrowth
    // would break it.
    std::vector<Outcome> outcomes(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            Outcome& out = outcomes[t];
            auto miss = [&](const std::string& what) {
                if (out.mismatches++ == 0) out.firstError = what;
            };
            for (int round = 0; round < kRounds; ++round) {
                // Neighbouring threads start on different kinds; thread 2 in round 2 takes 4 % 3 =
                // 1, the palette picture.
                std::size_t k = static_cast<std::size_t>(t + round) % encoded.size();
                Image img;
                std::string error;
                if (!decodePng(encoded[k].data(), encoded[k].size(), img, &error) ||
                    img.rgba != expected[k].rgba)
                    miss("decode kind " + std::to_string(k) + ": " + error);
                if (!loadPngFile(pngPath, img, &error) || img.rgba != expected[0].rgba)
                    miss("load file: " + error);
                if (decodePng(truncated.data(), truncated.size(), img, &error)) ++out.unexpectedSuccesses;

                PlistValue atlas;
                bool parsed = (round % 2 == 0) ? parsePlist(plistText.data(), plistText.size(), atlas, &error)
                                               : readPlistFile(plistPath, atlas, &error);
                const PlistValue* frames = atlas.find("frames");
                // The size check comes before the index 39, which would otherwise read past the
                // end of a short list.
                if (!parsed || !frames || frames->dictionary.size() != 40 ||
                    frames->dictionary[39].value.stringFor("frame") != "{{39,0},{4,4}}")
                    miss("plist: " + error);
                // The 13 characters leave both elements open, so the parse must fail.
                if (parsePlist("<plist><dict>", 13, atlas, &error)) ++out.unexpectedSuccesses;
            }
        });
    }
    for (std::thread& th : threads) th.join();

    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(outcomes[t].mismatches, 0) << "thread " << t << ": " << outcomes[t].firstError;
        EXPECT_EQ(outcomes[t].unexpectedSuccesses, 0) << "thread " << t;
    }
}
