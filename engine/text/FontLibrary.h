#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// A face's vertical metrics at one pixel size, in pixels.
struct FaceMetrics {
    float ascender = 0;   // baseline to the top of the line
    float descender = 0;  // baseline to the bottom, negative below
    float lineHeight = 0; // baseline to baseline
};

// One loaded font file (one face of it). Owned by its FontLibrary.
class FontFace {
public:
    FontFace(FT_FaceRec_* face, std::string path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int faceIndex() const { return index_; }
    // Unique across every library of the process, so glyph caches never
    // mix up two faces.
    unsigned int id() const { return id_; }
    // 0 when the face has no glyph for the code point.
    unsigned int glyphIndex(char32_t cp) const;
    bool hasGlyph(char32_t cp) const { return glyphIndex(cp) != 0; }

    FaceMetrics metrics(float pixelSize);
    // Sets the size the next glyph load uses; false when the face cannot
    // take it.
    bool selectSize(float pixelSize);
    FT_FaceRec_* handle() const { return face_; }

private:
    FT_FaceRec_* face_;
    std::string path_;
    int index_;
    unsigned int id_;
    long selectedSize_ = 0;  // 26.6
    std::map<long, FaceMetrics> metrics_;
};

// The faces a font name draws from, in order: each code point comes from
// the first face that has it.
struct FontChain {
    std::vector<FontFace*> faces;
    FontFace* primary() const { return faces.empty() ? nullptr : faces.front(); }
};

// Where a code point is drawn from. A glyph index of 0 is the face's
// missing-glyph box, used only when no installed font has the code point.
struct GlyphSource {
    FontFace* face = nullptr;
    unsigned int glyphIndex = 0;
};

// Font names to installed font files, through fontconfig. The system font
// names map to the Hangul-covering family in the matching weight; any other
// name falls back like "Helvetica"; a name ending in ".ttf", ".otf" or
// ".ttc" loads that file (absolute, or found in the content folders).
// Main thread only.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The library labels use.
    static FontLibrary& shared();

    // Never null; the chain is empty only when no font can be loaded at all.
    const FontChain* chain(const std::string& fontName);
    // The file of the name's own face, empty when there is none.
    std::string fontFile(const std::string& fontName);

    // The chain's first face that has the code point; failing that a face
    // fontconfig finds for it; failing that the chain's replacement
    // character or missing-glyph box.
    GlyphSource glyphFor(const FontChain& chain, char32_t cp);

private:
    enum class Weight { Regular, Bold, Light };

    const FontChain* systemChain(Weight weight);
    FontFace* matchFace(const char* family, Weight weight, bool korean);
    FontFace* faceForCodepoint(char32_t cp);
    FontFace* loadFace(const std::string& path, int index);

    FT_LibraryRec_* library_ = nullptr;
    // Keyed by "path#index"; null records a file that failed to load.
    std::unordered_map<std::string, std::unique_ptr<FontFace>> faces_;
    std::map<Weight, std::unique_ptr<FontChain>> systemChains_;
    std::unordered_map<std::string, std::unique_ptr<FontChain>> fileChains_;
    std::unordered_map<char32_t, FontFace*> codepointFallback_;
};

}  // namespace engine
