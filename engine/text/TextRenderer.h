#pragma once

#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/image/Image.h"
#include "engine/text/TextLayout.h"

namespace engine {

// The laid-out text as white pixels with the glyph coverage in alpha (not
// premultiplied), sized to the layout's box rounded up to whole pixels;
// glyph parts outside the box are cut off. An empty box gives an empty
// image.
Image rasteriseLayout(const TextLayout& layout);
// Draws the layout's glyphs from firstGlyph on into an image of the
// layout's box, over what it holds: a text that grew at its end is drawn by
// adding its new glyphs to the image of the shorter text, with the same
// pixels as rasterising it whole.
void drawGlyphs(const TextLayout& layout, std::size_t firstGlyph, Image& image);

// Sets and rasterises a text in one go, everything in pixels: a label's own
// font, size and box times the content scale factor give the label's own
// look for any text.
Image renderTextToImage(std::string_view text, const std::string& fontName, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

}  // namespace engine
