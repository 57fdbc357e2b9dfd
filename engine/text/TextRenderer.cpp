/*
 * Turns a finished TextLayout into an RGBA image of white pixels whose alpha carries the glyph
 * coverage. renderTextToImage packs its arguments into a TextStyle, has layoutText place the
 * glyphs and hands the result to rasteriseLayout, which sizes and clears the image before
 * drawGlyphs blends the glyphs in. drawGlyphs writes alpha alone, so the image given to it must
 * already hold the white colour.
 */
#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/text/GlyphCache.h"

namespace engine {

namespace {

// The largest texture side the renderer is asked to take.
constexpr int kMaxImageSide = 8192;

// An extent of 10.2 takes 11 pixels, so a partly covered last column or row is kept. Zero,
// negative and NaN extents fail the test and give 0.
int pixelsFor(float extent) {
    if (!(extent > 0)) return 0;
    return static_cast<int>(std::min(std::ceil(extent), static_cast<float>(kMaxImageSide)));
}

}  // namespace

void drawGlyphs(const TextLayout& layout, std::size_t firstGlyph, Image& image) {
    if (image.empty()) return;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (std::size_t i = firstGlyph; i < layout.glyphs.size(); ++i) {
        const PlacedGlyph& placed = layout.glyphs[i];
        const Glyph& g = *placed.glyph;
        const int x0 = static_cast<int>(std::lround(placed.x)) + g.left;
        const int y0 = static_cast<int>(std::lround(placed.baseline)) - g.top;
        // Clips the glyph to the image up front, so the loops need no bounds test: with x0 = -3
        // the columns start at 3, and a glyph wholly outside gets an empty range.
        const int fromCol = std::max(0, -x0), toCol = std::min(g.width, image.width - x0);
        const int fromRow = std::max(0, -y0), toRow = std::min(g.height, image.height - y0);
        for (int row = fromRow; row < toRow; ++row) {
            const std::uint8_t* src = &g.coverage[static_cast<std::size_t>(row) * g.width];
            std::uint8_t* dst = &image.rgba[(y0 + row) * rowBytes];
            for (int col = fromCol; col < toCol; ++col) {
                const unsigned int c = src[col];
                if (!c) continue;
                // Overlapping glyphs add up as coverage does ("over").
                std::uint8_t& a = dst[(x0 + col) * 4 + 3];
                // Covers a share of what is still uncovered, with 127 added for rounding: 128 over
                // 128 gives 128 + 64 = 192, and the sum cannot pass 255.
                a = static_cast<std::uint8_t>(a + (c * (255u - a) + 127u) / 255u);
            }
        }
    }
}

Image rasteriseLayout(const TextLayout& layout) {
    Image image;
    image.width = pixelsFor(layout.boxSize.width);
    image.height = pixelsFor(layout.boxSize.height);
    if (image.empty()) {
        image.width = image.height = 0;
        return image;
    }
    // Transparent white, so filtering at glyph edges never darkens them.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * image.height);
    for (std::size_t i = 0; i < rowBytes; i += 4) {
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
        image.rgba[i + 3] = 0;
    }
    for (int row = 1; row < image.height; ++row)
        std::memcpy(&image.rgba[row * rowBytes], image.rgba.data(), rowBytes);
    drawGlyphs(layout, 0, image);
    return image;
}

Image renderTextToImage(std::string_view text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlignment = hAlignment;
    style.vAlignment = vAlignment;
    return rasteriseLayout(layoutText(text, style));
}

}  // namespace engine
