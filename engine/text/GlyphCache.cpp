/*
 * Rasterises glyphs through FreeType on first request and serves later requests from a map. On a
 * miss glyph() calls rasterise(), and whatever comes back is stored, so a glyph that failed to
 * load stays empty until clear().
 */
#include "engine/text/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

#include "engine/text/FontLibrary.h"

namespace engine {

namespace {

Glyph rasterise(FontFace& face, float pixelSize, unsigned int glyphIndex) {
    Glyph g;
    if (!face.selectSize(pixelSize)) return g;
    FT_Face ft = face.handle();
    if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = ft->glyph;
    g.advance = slot->advance.x / 64.0f;
    const FT_Bitmap& bm = slot->bitmap;
    // A space ends here: its advance is set but its coverage stays empty.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
    // The pitch may be padded or negative (bottom row first).
    for (int row = 0; row < g.height; ++row) {
        // With a height of 3 and a pitch of -8, row 0 is copied from byte 16 and row 2 from byte
        // 0.
        const unsigned char* src = bm.pitch >= 0 ? bm.buffer + row * bm.pitch
                                                 : bm.buffer + (g.height - 1 - row) * -bm.pitch;
        std::memcpy(&g.coverage[static_cast<std::size_t>(row) * g.width], src, g.width);
    }
    return g;
}

}  // namespace

std::size_t GlyphCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = k.face;
    h = h * 1000003u ^ static_cast<std::size_t>(k.size);
    h = h * 1000003u ^ k.index;
    return h;
}

GlyphCache& GlyphCache::shared() {
    static GlyphCache cache;
    return cache;
}

const Glyph& GlyphCache::glyph(FontFace& face, float pixelSize, unsigned int glyphIndex) {
    // The rounding matches FontFace::selectSize(), so sizes that select the same face size share
    // an entry.
    const Key key{face.id(), std::lround(pixelSize * 64.0f), glyphIndex};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        ++hits_;
        return found->second;
    }
    ++rasterised_;
    // Map elements do not move on a rehash, so references handed out earlier survive this
    // insertion.
    return glyphs_.emplace(key, rasterise(face, pixelSize, glyphIndex)).first->second;
}

void GlyphCache::clear() {
    glyphs_.clear();
    rasterised_ = 0;
    hits_ = 0;
}

}  // namespace engine
