/*
 * One RawPng description drives two separate paths: encode packs its samples into rows and runs
 * them through libpng, while expectedRgba converts the same samples straight to pixels. A test
 * decodes the bytes from the first and compares them with the second. Size, colour type, bit depth
 * and palette have to be set before fillPattern, which derives the samples from them.
 */
#pragma once

// Writes PNG test data of any colour type, bit depth and interlacing with
// libpng's own encoder, and works out the RGBA8888 pixels a decoder must
// give for it, so tests carry no binary fixtures.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace png_fixture {

// The samples must number width * height * channels; the functions below index them without
// checking. The default is 8-bit RGBA without interlacing.
struct RawPng {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    // Row-major, channelsOf(colorType) samples a pixel, each below
    // 1 << bitDepth; palette images hold indices.
    std::vector<std::uint16_t> samples;
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // tRNS of a palette image
    bool hasColorKey = false;            // tRNS of a grey or RGB image
    png_color_16 colorKey{};
};

// A palette pixel is a single index, so it counts as one channel although it decodes to four. RGBA
// falls to the default.
inline int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

// Repeatable samples that use the whole range; 16-bit ones often end in
// 0xFF, where keeping the high byte and rounding differ.
inline std::uint16_t patternSample(int x, int y, int c, int bitDepth) {
    // Different factors for x, y and channel make swapped axes or channels likely to show up as
    // wrong values.
    unsigned v = static_cast<unsigned>(x * 37 + y * 101 + c * 53 + 11);
    if (bitDepth == 16) {
        // The multiplication wraps on purpose and the upper bits are kept, which spreads small
        // inputs over the 16-bit range. Pixel (0, 0), channel 0 starts as 11, becomes 0xCC62, and
        // then 0xCCFF because x + y is even.
        v = (v * 2654435761u) >> 16;
        if ((x + y) % 2 == 0) v |= 0xFF;
        return static_cast<std::uint16_t>(v & 0xFFFF);
    }
    // The remainder keeps the sample below 1 << bitDepth, as packRow needs: a larger one would
    // spill into the neighbouring pixel's bits.
    return static_cast<std::uint16_t>(v % (1u << bitDepth));
}

// Replaces existing samples, so it must be called again after a change of size. A palette image
// needs a palette that is not empty, as its size is the divisor.
inline void fillPattern(RawPng& png) {
    int channels = channelsOf(png.colorType);
    png.samples.clear();
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Indices step along the row and shift by two per line: with five entries, pixel
                // (3, 1) gets (3 + 2) % 5 = 0.
                if (png.colorType == PNG_COLOR_TYPE_PALETTE)
                    png.samples.push_back(static_cast<std::uint16_t>((x + 2 * y) % png.palette.size()));
                else
                    png.samples.push_back(patternSample(x, y, c, png.bitDepth));
            }
}

// Gives the full row even for interlaced images, since libpng picks out the pixels of each pass
// itself.
inline std::vector<png_byte> packRow(const RawPng& png, int y) {
    int channels = channelsOf(png.colorType);
    std::size_t count = static_cast<std::size_t>(png.width) * channels;
    // Rounds up to whole bytes: five 1-bit samples need (5 + 7) / 8 = 1 byte. The zero fill
    // matters because the low depths are ORed in.
    std::vector<png_byte> row((count * png.bitDepth + 7) / 8, 0);
    const std::uint16_t* s = &png.samples[static_cast<std::size_t>(y) * count];
    for (std::size_t i = 0; i < count; ++i) {
        if (png.bitDepth == 16) {
            // PNG stores 16-bit samples with the high byte first, whatever the byte order of the
            // machine.
            row[2 * i] = static_cast<png_byte>(s[i] >> 8);
            row[2 * i + 1] = static_cast<png_byte>(s[i] & 0xFF);
        } else if (png.bitDepth == 8) {
            row[i] = static_cast<png_byte>(s[i]);
        } else {
            // The leftmost pixel takes the highest bits. At depth 2, sample 1 starts at bit 2 and
            // is shifted by 8 - 2 - 2 = 4, so the samples 0, 1, 2, 3 pack to 0x1B.
            std::size_t bit = i * png.bitDepth;
            int shift = 8 - png.bitDepth - static_cast<int>(bit % 8);
            row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (s[i] << shift));
        }
    }
    return row;
}

namespace detail {

struct Output {
    std::vector<std::uint8_t>* bytes;
};

// libpng hands over the file in pieces, so each call appends to what is already there.
inline void write(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    out->bytes->insert(out->bytes->end(), data, data + length);
}
// Nothing is buffered here, but libpng would use its own stdio flush if it were given no function.
inline void flush(png_structp) {}

// Rows and bytes live with the caller: an error's longjmp must not cross
// objects with destructors.
inline bool encodeWith(png_structp p, png_infop info, const RawPng& png,
                       std::vector<std::vector<png_byte>>& rows, std::vector<png_bytep>& pointers,
                       Output& out) {
    // Has to come before the other libpng calls: an error in one of them jumps back here and makes
    // the function return false.
    if (setjmp(png_jmpbuf(p))) return false;
    png_set_write_fn(p, &out, write, flush);
    png_set_IHDR(p, info, png.width, png.height, png.bitDepth, png.colorType,
                 png.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!png.palette.empty())
        png_set_PLTE(p, info, const_cast<png_colorp>(png.palette.data()),
                     static_cast<int>(png.palette.size()));
    if (!png.paletteAlpha.empty())
        png_set_tRNS(p, info, const_cast<png_bytep>(png.paletteAlpha.data()),
                     static_cast<int>(png.paletteAlpha.size()), nullptr);
    // The same call sets both kinds of transparency; a colour key goes in the last argument, with
    // no alpha table.
    if (png.hasColorKey) png_set_tRNS(p, info, nullptr, 0, const_cast<png_color_16p>(&png.colorKey));
    png_write_info(p, info);
    // The rows are all kept until the end because libpng walks through the whole image once per
    // pass when it is interlaced.
    for (int y = 0; y < png.height; ++y) rows.push_back(packRow(png, y));
    for (auto& r : rows) pointers.push_back(r.data());
    png_write_image(p, pointers.data());
    png_write_end(p, nullptr);
    return true;
}

}  // namespace detail

// The PNG file bytes; empty when libpng refuses the description.
inline std::vector<std::uint8_t> encode(const RawPng& png) {
    std::vector<std::uint8_t> bytes;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    detail::Output out{&bytes};
    // The short circuit skips encoding when either structure could not be created. The cleanup
    // below runs in both cases.
    bool ok = p && info && detail::encodeWith(p, info, png, rows, pointers, out);
    png_destroy_write_struct(&p, info ? &info : nullptr);
    // An error can strike after the header has been written, so the partial output is dropped to
    // keep empty meaning failure.
    if (!ok) bytes.clear();
    return bytes;
}

// Low depths are stretched so that the largest sample becomes 255: at depth 2, sample 1 gives 1 *
// 255 / 3 = 85. The division is exact for depths 1, 2, 4 and 8. 16-bit samples are cut to the high
// byte, not rounded.
inline std::uint8_t to8(std::uint16_t sample, int bitDepth) {
    if (bitDepth == 16) return static_cast<std::uint8_t>(sample >> 8);
    return static_cast<std::uint8_t>(sample * 255 / ((1 << bitDepth) - 1));
}

// What a decoder into RGBA8888 must make of the description.
inline engine::Image expectedRgba(const RawPng& png) {
    engine::Image img;
    img.width = png.width;
    img.height = png.height;
    int channels = channelsOf(png.colorType);
    for (int i = 0; i < png.width * png.height; ++i) {
        const std::uint16_t* s = &png.samples[static_cast<std::size_t>(i) * channels];
        std::uint8_t r, g, b, a = 255;
        switch (png.colorType) {
            case PNG_COLOR_TYPE_PALETTE:
                r = png.palette[s[0]].red;
                g = png.palette[s[0]].green;
                b = png.palette[s[0]].blue;
                // The alpha table may be shorter than the palette; entries past its end keep the
                // 255 set above.
                if (s[0] < png.paletteAlpha.size()) a = png.paletteAlpha[s[0]];
                break;
            case PNG_COLOR_TYPE_GRAY:
                r = g = b = to8(s[0], png.bitDepth);
                // The key is compared with the raw sample, before scaling, so two 16-bit greys
                // that share a high byte are still told apart.
                if (png.hasColorKey && s[0] == png.colorKey.gray) a = 0;
                break;
            case PNG_COLOR_TYPE_GRAY_ALPHA:
                r = g = b = to8(s[0], png.bitDepth);
                a = to8(s[1], png.bitDepth);
                break;
            case PNG_COLOR_TYPE_RGB:
                r = to8(s[0], png.bitDepth);
                g = to8(s[1], png.bitDepth);
                b = to8(s[2], png.bitDepth);
                // A pixel turns transparent only when its three channels all match the key.
                if (png.hasColorKey && s[0] == png.colorKey.red && s[1] == png.colorKey.green &&
                    s[2] == png.colorKey.blue)
                    a = 0;
                break;
            default:
                r = to8(s[0], png.bitDepth);
                g = to8(s[1], png.bitDepth);
                b = to8(s[2], png.bitDepth);
                a = to8(s[3], png.bitDepth);
                break;
        }
        img.rgba.insert(img.rgba.end(), {r, g, b, a});
    }
    return img;
}

// Up to five entries the red and green values stay within a byte; entry 1 is {65, 220, 97}.
inline std::vector<png_color> rainbowPalette(int entries) {
    std::vector<png_color> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(png_color{static_cast<png_byte>(i * 60 + 5), static_cast<png_byte>(250 - i * 30),
                                    static_cast<png_byte>((i * 97) % 256)});
    return palette;
}

}  // namespace png_fixture
