#pragma once

// Synthetic textures and atlases for the opacity-mask tests: PNG files and
// small plist texts written into a temporary content folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace mask_fixture {

// Alpha of pixel (x, y) of the test textures: irregular, with zero and
// non-zero runs of every length, different for each seed.
inline std::uint8_t patternAlpha(int x, int y, int seed) {
    unsigned v = static_cast<unsigned>(x * 31 + y * 17 + seed * 7) % 11u;
    return v < 5 ? 0 : static_cast<std::uint8_t>(40 + v * 20);
}

inline engine::Image patternImage(int width, int height, int seed) {
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Colour that never says anything about alpha.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 0xFF;
            p[3] = patternAlpha(x, y, seed);
        }
    return image;
}

struct Frame {
    std::string name;
    int x, y, w, h;
};

// Frames of a grid of columns x rows cells of w x h pixels, named
// "<prefix>_<index>.png" row by row.
inline std::vector<Frame> gridFrames(const std::string& prefix, int columns, int rows, int w, int h) {
    std::vector<Frame> frames;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            frames.push_back(
                Frame{prefix + "_" + std::to_string(r * columns + c) + ".png", c * w, r * h, w, h});
    return frames;
}

inline std::string atlasPlist(const std::vector<Frame>& frames, const std::string& texture) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (const Frame& f : frames) {
        text += "<key>" + f.name + "</key>\n<dict>\n<key>frame</key>\n<string>{{" + std::to_string(f.x) +
                "," + std::to_string(f.y) + "},{" + std::to_string(f.w) + "," + std::to_string(f.h) +
                "}}</string>\n<key>rotated</key>\n<false/>\n</dict>\n";
    }
    text +=
        "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key>\n<integer>2</integer>\n"
        "<key>realTextureFileName</key>\n<string>" +
        texture + "</string>\n</dict>\n</dict>\n</plist>\n";
    return text;
}

// A temporary content folder that is the only search path while it lives.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "masks_XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        dir_ = made ? made : "";
        previous_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({dir_ + "/"});
    }
    ~ContentFolder() {
        engine::FileUtils::shared().setSearchPaths(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream out(path(name), std::ios::binary);
        out << text;
    }
    void writePng(const std::string& name, const engine::Image& image) const {
        std::string error;
        ASSERT_TRUE(engine::writePngFile(path(name), image, &error)) << error;
    }
    // "<atlas>.plist" over "<atlas>.png", which holds `image`.
    void writeAtlas(const std::string& atlas, const engine::Image& image,
                    const std::vector<Frame>& frames) const {
        writePng(atlas + ".png", image);
        writeText(atlas + ".plist", atlasPlist(frames, atlas + ".png"));
    }

private:
    std::string dir_;
    std::vector<std::string> previous_;
};

}  // namespace mask_fixture
