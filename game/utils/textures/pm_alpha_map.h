#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

// One bit per pixel of a picture: set where the pixel's alpha is not 0.
// Pixel (x, y), y = 0 the top row, is bit n = y * width + x, found in byte
// n / 8 at bit n % 8 counted from the least significant bit.
class PMAlphaMap : public engine::Ref {
public:
    PMAlphaMap();
    ~PMAlphaMap() override;

    unsigned width() const { return width_; }
    void set_width(unsigned width) { width_ = width; }
    unsigned height() const { return height_; }
    void set_height(unsigned height) { height_ = height; }
    const std::vector<std::uint8_t>& map() const { return map_; }
    // Replaces (and frees) the previous buffer.
    void set_map(std::vector<std::uint8_t> map) { map_ = std::move(map); }

    // False outside the mask (x >= width or y >= height) and where the
    // buffer does not reach; otherwise the pixel's bit.
    bool CheckByXByY(unsigned x, unsigned y) const;
    // Sets the pixel's bit. A pixel outside the mask or its buffer is left
    // alone and answers false, so a bad caller cannot write past the buffer.
    bool MarkByXByY(unsigned x, unsigned y);

    // Main thread. The mask of the frame (x, y, w, h) of the image. A frame
    // that does not lie inside the image, or has no area, is a failed check:
    // the mask stays empty and the answer is false.
    bool initByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w, unsigned h);
    // Sets width w and height h and the bits of the frame; false (and an
    // empty buffer) when the frame does not fit the image.
    bool LoadAlphaMapByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w,
                                    unsigned h);

    // Main thread. Takes over bits made by BuildBitsByImageByFrame.
    bool initByBits(unsigned width, unsigned height, std::vector<std::uint8_t> bits);

    // Bytes a mask of width x height needs: (width * height + 7) / 8.
    static std::size_t ByteCount(unsigned width, unsigned height);
    // Whether (x, y, w, h) has an area and lies inside the image.
    static bool FrameFitsImage(const engine::Image& image, unsigned x, unsigned y, unsigned w, unsigned h);
    // Thread-safe: plain data in, plain bits out, no engine object touched.
    // The bits of frame (x, y, w, h) in the layout above; false (bits
    // emptied) when the frame does not fit the image.
    static bool BuildBitsByImageByFrame(const engine::Image& image, unsigned x, unsigned y, unsigned w,
                                        unsigned h, std::vector<std::uint8_t>& bits);

private:
    unsigned width_ = 0;
    unsigned height_ = 0;
    std::vector<std::uint8_t> map_;
};
