/*
 * Turns font names and code points into FreeType faces, with fontconfig picking the installed
 * files. A name becomes an ordered chain of faces in chain(), and glyphFor() walks that chain
 * before it asks fontconfig for another face. Both routes end in loadFace(), whose map owns the
 * faces; the chains and the code point map hold plain pointers into it. Results are cached,
 * failures included, and stay until the library is destroyed.
 */
#include "engine/text/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

// The family that covers Hangul; the game's texts are Korean.
constexpr const char* kHangulFamily = "NanumGothic";
constexpr const char* kLatinFamily = "DejaVu Sans";
constexpr const char* kGenericFamily = "sans";

// fontconfig's default configuration, loaded once and freed at exit so leak
// checkers see a clean process. Every library shares it.
void startFontconfig() {
    struct Session {
        Session() { FcInit(); }
        ~Session() { FcFini(); }
    };
    // For the shared library this finishes constructing inside the FontLibrary constructor, before
    // the library itself does. Statics are destroyed in reverse, so the library goes first at exit
    // and FcFini runs after it.
    static Session session;
}

// Ids start at 1 and are not handed out again when a face is destroyed, so glyphs cached under an
// old id are not taken for a newer face's. The plain counter relies on the main-thread rule.
unsigned int nextFaceId() {
    static unsigned int next = 0;
    return ++next;
}

// Sizes are counted in 64ths of a pixel, rounded to the nearest: 12.3 pixels is 787.2 units, so
// 787. Sizes that round alike share one metrics entry.
long toFixed26_6(float pixels) { return std::lround(pixels * 64.0f); }

bool endsWithFontExtension(const std::string& name) {
    // Without this, size() - 4 would wrap around for a shorter name.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    // The parameter is unsigned char because tolower is undefined for negative char values, which
    // bytes of a UTF-8 name can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Frees a fontconfig object at the end of a scope.
template <class T, void (*Destroy)(T*)>
struct FcHolder {
    T* p;
    explicit FcHolder(T* q) : p(q) {}
    ~FcHolder() {
        if (p) Destroy(p);
    }
    // A copy would destroy the same object twice.
    FcHolder(const FcHolder&) = delete;
    FcHolder& operator=(const FcHolder&) = delete;
};
using PatternHolder = FcHolder<FcPattern, FcPatternDestroy>;
using FontSetHolder = FcHolder<FcFontSet, FcFontSetDestroy>;
using CharSetHolder = FcHolder<FcCharSet, FcCharSetDestroy>;

bool fileOf(FcPattern* font, std::string& path, int& index) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    // The string belongs to the pattern, which the callers' holders free at the end of their
    // scope, so it is copied out.
    path = reinterpret_cast<const char*>(file);
    index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return true;
}

}  // namespace

// ---- FontFace

FontFace::FontFace(FT_FaceRec_* face, std::string path, int index)
    : face_(face), path_(std::move(path)), index_(index), id_(nextFaceId()) {}

// Closes the handle passed to the constructor, which must happen while the FreeType library it
// came from is still open.
FontFace::~FontFace() { FT_Done_Face(face_); }

unsigned int FontFace::glyphIndex(char32_t cp) const { return FT_Get_Char_Index(face_, cp); }

bool FontFace::selectSize(float pixelSize) {
    const long size = toFixed26_6(pixelSize);
    // Besides zero and negative sizes this refuses tiny ones that round to nothing: 0.005 pixels
    // is 0.32 units, so 0. It also keeps 0 free to mean that no size has been selected yet.
    if (size <= 0) return false;
    // The FreeType face remembers its size, so skipping is right only while every size change goes
    // through this method.
    if (size == selectedSize_) return true;
    // At 72 dpi a point equals a pixel, so the value can be passed as it is; a width of 0 means
    // the same as the height. The size is recorded only after success, so a refused one is tried
    // again next time.
    if (FT_Set_Char_Size(face_, 0, size, 72, 72) != 0) return false;
    selectedSize_ = size;
    return true;
}

// Only a miss selects the size on the face. A caller about to load glyphs must call selectSize()
// itself, as rasterise() does.
FaceMetrics FontFace::metrics(float pixelSize) {
    const long size = toFixed26_6(pixelSize);
    auto found = metrics_.find(size);
    if (found != metrics_.end()) return found->second;
    FaceMetrics m;
    if (selectSize(pixelSize)) {
        const FT_Size_Metrics& sm = face_->size->metrics;
        m.ascender = sm.ascender / 64.0f;
        m.descender = sm.descender / 64.0f;
        m.lineHeight = sm.height / 64.0f;
        // Some fonts leave the line gap out of the height.
        m.lineHeight = std::max(m.lineHeight, m.ascender - m.descender);
    }
    // A size the face refuses is stored too, with all metrics zero.
    metrics_.emplace(size, m);
    return m;
}

// ---- FontLibrary

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) {
        // With a null library loadFace() yields no faces, so chains come out empty, and the
        // destructor has nothing to close.
        library_ = nullptr;
        log("text: FreeType could not start");
    }
    startFontconfig();
}

FontLibrary::~FontLibrary() {
    fileChains_.clear();
    systemChains_.clear();
    codepointFallback_.clear();
    // The faces must be closed before the library: FT_Done_FreeType also frees faces still open,
    // and ~FontFace would then close them again.
    faces_.clear();
    if (library_) FT_Done_FreeType(library_);
}

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontFace* FontLibrary::loadFace(const std::string& path, int index) {
    const std::string key = path + "#" + std::to_string(index);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    std::unique_ptr<FontFace> face;
    FT_Face ft = nullptr;
    if (library_ && FT_New_Face(library_, path.c_str(), index, &ft) == 0) {
        // Only outline fonts can be drawn at any size.
        if (FT_IS_SCALABLE(ft)) {
            FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
            face = std::make_unique<FontFace>(ft, path, index);
        } else {
            // No FontFace took over this handle, so it has to be closed here.
            FT_Done_Face(ft);
        }
    }
    // Taken before the move below. The face stays at its heap address when the map rehashes, so
    // the pointer remains good.
    FontFace* result = face.get();
    faces_.emplace(key, std::move(face));
    return result;
}

// fontconfig answers with the closest font, not necessarily the family asked for, so a missing
// family usually still gives a face. The result is null when nothing matches, the match names no
// file, or the file does not load.
FontFace* FontLibrary::matchFace(const char* family, Weight weight, bool korean) {
    PatternHolder pattern(FcPatternCreate());
    if (!pattern.p) return nullptr;
    FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    const int fcWeight = weight == Weight::Bold    ? FC_WEIGHT_BOLD
                         : weight == Weight::Light ? FC_WEIGHT_LIGHT
                                                   : FC_WEIGHT_REGULAR;
    FcPatternAddInteger(pattern.p, FC_WEIGHT, fcWeight);
    FcPatternAddInteger(pattern.p, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
    // Without the family installed, a Korean font is the next best.
    if (korean) FcPatternAddString(pattern.p, FC_LANG, reinterpret_cast<const FcChar8*>("ko"));
    // FcFontMatch expects both substitutions first: the configured rules, then defaults for
    // whatever is still unset.
    FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
    FcDefaultSubstitute(pattern.p);
    FcResult result = FcResultNoMatch;
    PatternHolder match(FcFontMatch(nullptr, pattern.p, &result));
    std::string path;
    int index = 0;
    if (!match.p || !fileOf(match.p, path, index)) return nullptr;
    return loadFace(path, index);
}

const FontChain* FontLibrary::systemChain(Weight weight) {
    auto found = systemChains_.find(weight);
    if (found != systemChains_.end()) return found->second.get();
    auto chain = std::make_unique<FontChain>();
    // Different queries may end at the same file, for which loadFace() returns the same pointer,
    // so comparing pointers is enough to keep duplicates out.
    auto add = [&chain](FontFace* face) {
        if (face && std::find(chain->faces.begin(), chain->faces.end(), face) == chain->faces.end())
            chain->faces.push_back(face);
    };
    add(matchFace(kHangulFamily, weight, true));
    add(matchFace(kLatinFamily, weight, false));
    add(matchFace(kGenericFamily, Weight::Regular, false));
    if (chain->faces.empty()) log("text: no usable font is installed");
    const FontChain* result = chain.get();
    systemChains_.emplace(weight, std::move(chain));
    return result;
}

const FontChain* FontLibrary::chain(const std::string& fontName) {
    if (endsWithFontExtension(fontName)) {
        auto found = fileChains_.find(fontName);
        if (found != fileChains_.end()) return found->second.get();
        const std::string path = FileUtils::shared().fullPathForFilename(fontName);
        FontFace* own = path.empty() ? nullptr : loadFace(path, 0);
        if (!own) log("text: font file %s cannot be loaded, the default font is used", fontName.c_str());
        auto chain = std::make_unique<FontChain>();
        if (own) chain->faces.push_back(own);
        // The regular system faces follow the file's own, so characters it lacks can still be
        // drawn. If the file did not load, they make up the whole chain.
        for (FontFace* face : systemChain(Weight::Regular)->faces)
            if (face != own) chain->faces.push_back(face);
        const FontChain* result = chain.get();
        fileChains_.emplace(fontName, std::move(chain));
        return result;
    }
    static const std::pair<const char*, Weight> kSystemNames[] = {
        {"Helvetica", Weight::Regular},
        {"Helvetica-Bold", Weight::Bold},
        {"Helvetica-Light", Weight::Light},
        {"Thonburi", Weight::Regular},
    };
    // The comparison is exact and case-sensitive: "Helvetica-bold" matches no entry and gets the
    // regular chain.
    for (const auto& [name, weight] : kSystemNames)
        if (fontName == name) return systemChain(weight);
    return systemChain(Weight::Regular);
}

std::string FontLibrary::fontFile(const std::string& fontName) {
    const FontFace* face = chain(fontName)->primary();
    return face ? face->path() : std::string();
}

FontFace* FontLibrary::faceForCodepoint(char32_t cp) {
    auto found = codepointFallback_.find(cp);
    if (found != codepointFallback_.end()) return found->second;
    FontFace* result = nullptr;
    PatternHolder pattern(FcPatternCreate());
    CharSetHolder wanted(FcCharSetCreate());
    if (pattern.p && wanted.p) {
        FcCharSetAddChar(wanted.p, cp);
        FcPatternAddCharSet(pattern.p, FC_CHARSET, wanted.p);
        FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
        FcDefaultSubstitute(pattern.p);
        FcResult res = FcResultNoMatch;
        // FcFalse turns trimming off, so fonts that add no coverage beyond earlier ones stay in
        // the list as further candidates.
        FontSetHolder fonts(FcFontSort(nullptr, pattern.p, FcFalse, nullptr, &res));
        // Candidates come best match first. Each is loaded and asked for the glyph itself, because
        // fontconfig's character set alone does not prove that the face opens and maps the code
        // point.
        for (int i = 0; fonts.p && i < fonts.p->nfont && !result; ++i) {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(fonts.p->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                !FcCharSetHasChar(has, cp))
                continue;
            std::string path;
            int index = 0;
            if (!fileOf(fonts.p->fonts[i], path, index)) continue;
            FontFace* face = loadFace(path, index);
            if (face && face->hasGlyph(cp)) result = face;
        }
    }
    // Null is stored as well, so a character without a font costs only one search.
    codepointFallback_.emplace(cp, result);
    return result;
}

GlyphSource FontLibrary::glyphFor(const FontChain& chain, char32_t cp) {
    for (FontFace* face : chain.faces)
        if (unsigned int index = face->glyphIndex(cp)) return {face, index};
    if (FontFace* face = faceForCodepoint(cp)) return {face, face->glyphIndex(cp)};
    for (FontFace* face : chain.faces)
        if (unsigned int index = face->glyphIndex(0xFFFD)) return {face, index};
    // An empty chain gives a null face here, so callers must test it, as layoutText() does.
    return {chain.primary(), 0};
}

}  // namespace engine
