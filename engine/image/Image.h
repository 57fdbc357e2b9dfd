#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: RGBA8888, top row first, 4 bytes a pixel, not
// premultiplied. A plain value: safe to make and pass on worker threads.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// PNG of any colour type (palette, grey, grey-alpha, RGB, RGBA, 16-bit,
// interlaced) into RGBA8888. Thread-safe; touches no engine object and
// reports failures through `error`, never through the log or a message box.
bool decodePng(const void* data, std::size_t size, Image& out, std::string* error = nullptr);
bool loadPngFile(const std::string& path, Image& out, std::string* error = nullptr);
// Writes RGBA8888 pixels (top row first) as a PNG file.
bool writePngFile(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
