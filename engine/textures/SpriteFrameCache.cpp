/*
 * Turns atlas plists into named sprite frames over a texture and finds them again by name or
 * alias. A load resolves the plist to a key, parses it, picks and loads the texture, converts each
 * frame from pixels to points and stores it with the key as its source. Frames, aliases and the
 * set of loaded plists must stay in step: single frames leave through eraseFrame, which updates
 * all three. Reference counts decide what the clean-up methods may drop, so an extra reference
 * held here would make frames look used.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/image/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Takes whichever type the plist stored the number as. A missing key or another type gives 0, and
// so does text that atof cannot read.
float number(const PlistValue* v) {
    if (!v) return 0;
    switch (v->type) {
        case PlistValue::Type::Integer:
            return static_cast<float>(v->integer);
        case PlistValue::Type::Real:
            return static_cast<float>(v->real);
        case PlistValue::Type::String:
            return static_cast<float>(std::atof(v->text.c_str()));
        default:
            return 0;
    }
}

// Text must be exactly "true" or "1" to count as set; a missing key or another type means false.
bool flag(const PlistValue* v) {
    if (!v) return false;
    switch (v->type) {
        case PlistValue::Type::Boolean:
            return v->boolean;
        case PlistValue::Type::Integer:
            return v->integer != 0;
        case PlistValue::Type::String:
            return v->text == "true" || v->text == "1";
        default:
            return false;
    }
}

// Keeps the trailing slash, so a file name can be appended directly; a path without a slash gives
// an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder, not to an extension: "a.b/c" becomes
// "a.b/c.png", while "a/c.plist" becomes "a/c.png".
std::string withPngExtension(const std::string& path) {
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// One frame as the atlas states it, still in texture pixels. An originalSize left at zero makes
// SpriteFrame fall back to the rectangle's size.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Point offset;
    Size originalSize;
};

// Every atlas format in pixels: 0 (separate numbers), 1 and 2 ("frame",
// "offset", "rotated", "sourceSize") and 3 ("textureRect" and friends). The
// format is told by the keys, so a missing or wrong "format" does no harm.
bool readGeometry(const PlistValue& frame, FrameGeometry& g) {
    if (const PlistValue* textureRect = frame.find("textureRect")) {
        g.rect = rectFromString(textureRect->text);
        // The sprite size replaces only the size of the rectangle; the origin from "textureRect"
        // stays.
        if (const PlistValue* spriteSize = frame.find("spriteSize"))
            g.rect.size = sizeFromString(spriteSize->text);
        g.rotated = flag(frame.find("textureRotated"));
        g.offset = pointFromString(frame.stringFor("spriteOffset"));
        g.originalSize = sizeFromString(frame.stringFor("spriteSourceSize"));
        return true;
    }
    if (const PlistValue* rect = frame.find("frame")) {
        g.rect = rectFromString(rect->text);
        g.rotated = flag(frame.find("rotated"));
        g.offset = pointFromString(frame.stringFor("offset"));
        g.originalSize = sizeFromString(frame.stringFor("sourceSize"));
        return true;
    }
    // The separate numbers carry no rotation, so rotated keeps its default of false. An original
    // size stored as -32 is read as 32.
    if (frame.find("x")) {
        g.rect = Rect(number(frame.find("x")), number(frame.find("y")), number(frame.find("width")),
                      number(frame.find("height")));
        g.offset = Point(number(frame.find("offsetX")), number(frame.find("offsetY")));
        g.originalSize = Size(std::fabs(number(frame.find("originalWidth"))),
                              std::fabs(number(frame.find("originalHeight"))));
        return true;
    }
    return false;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Never destroyed, like the texture cache its frames point into.
    static auto* cache = new SpriteFrameCache;
    return *cache;
}

// Keyed by full path, so different names that resolve to the same file share one record. A name
// that does not resolve is its own key.
std::string SpriteFrameCache::plistKey(const std::string& plist) const {
    std::string path = FileUtils::shared().fullPathForFilename(plist);
    return path.empty() ? plist : path;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return loadFile(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return loadFile(plist, &textureFile);
}

// A null textureFile means that the plist names its texture. When the plist already counts as
// loaded, the call succeeds at once and a texture file passed with it is not looked at.
bool SpriteFrameCache::loadFile(const std::string& plist, const std::string* textureFile) {
    std::string key = plistKey(plist);
    if (loadedPlists_.count(key)) return true;

    std::string bytes;
    if (!FileUtils::shared().getFileData(plist, bytes)) return false;
    PlistValue atlas;
    std::string error;
    if (!parsePlist(bytes.data(), bytes.size(), atlas, &error)) {
        log("cannot read sprite frames %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    const PlistValue* frames = atlas.find("frames");
    if (!frames || !frames->isDictionary()) {
        log("sprite frames %s hold no \"frames\" dictionary", plist.c_str());
        return false;
    }

    std::string textureName;
    if (textureFile) {
        textureName = *textureFile;
    } else {
        const PlistValue* metadata = atlas.find("metadata");
        std::string named = metadata ? metadata->stringFor("textureFileName") : std::string();
        if (named.empty() && metadata) named = metadata->stringFor("realTextureFileName");
        if (named.empty()) {
            // Built from the resolved key rather than the name passed in, so the image is looked
            // for beside the plist.
            textureName = withPngExtension(key);
        } else if (named[0] == '/') {
            textureName = named;
        } else {
            // Next to the plist first, then wherever the content folders say.
            std::string beside = directoryOf(key) + named;
            textureName = FileUtils::shared().isFileExist(beside) ? beside : named;
        }
    }
    Texture2D* texture = TextureCache::shared().addImage(textureName);
    if (!texture) {
        log("cannot load texture %s for sprite frames %s", textureName.c_str(), plist.c_str());
        return false;
    }

    addSpriteFramesWithPlist(atlas, texture, key);
    // Recorded only after the frames are in: each failure above returns before this, so a later
    // call tries the file again.
    loadedPlists_.insert(key);
    return true;
}

void SpriteFrameCache::addSpriteFramesWithPlist(const PlistValue& atlas, Texture2D* texture,
                                                const std::string& source) {
    const PlistValue* frames = atlas.find("frames");
    if (!texture || !frames) return;
    // Atlases are measured in texture pixels; frames are in points.
    float scale = texture->contentScale();
    for (const PlistEntry& e : frames->dictionary) {
        // Skips the whole entry, its aliases included, when the name is taken. This also lets a
        // reload of a partly dropped atlas fill in just the missing frames.
        if (frames_.count(e.key)) continue;
        FrameGeometry g;
        if (!e.value.isDictionary() || !readGeometry(e.value, g)) {
            log("sprite frame %s has no rectangle", e.key.c_str());
            continue;
        }
        // With a content scale of 2, a 64 by 32 pixel frame at (10, 20) becomes 32 by 16 points at
        // (5, 10).
        Rect rect(g.rect.origin / scale, g.rect.size / scale);
        // Adopted rather than autoreleased as in SpriteFrame::create, so that once this local goes
        // the cache's reference is the only one left, which the count of 1 in
        // removeUnusedSpriteFrames relies on.
        auto frame = RefPtr<SpriteFrame>::adopt(
            new SpriteFrame(texture, rect, g.rotated, g.offset / scale, g.originalSize / scale));
        addFrame(e.key, frame.get(), source);

        const PlistValue* aliases = e.value.find("aliases");
        if (!aliases) continue;
        for (const PlistValue& alias : aliases->array) {
            if (!alias.isString() || alias.text.empty()) continue;
            // An alias never displaces a frame or an earlier alias. A frame of that name added
            // later does win, since addFrame erases the alias.
            if (frames_.count(alias.text) || aliases_.count(alias.text)) {
                log("sprite frame alias %s is already taken", alias.text.c_str());
                continue;
            }
            aliases_[alias.text] = e.key;
        }
    }
}

// A real frame takes precedence over an alias of the same name, so that alias goes first. Aliases
// that point to a replaced frame stay and now lead to the new one, because they store the name and
// not the frame.
void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame, const std::string& source) {
    aliases_.erase(name);
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        // The atlas that supplied the old frame is no longer complete, so it stops counting as
        // loaded.
        if (!it->second.source.empty()) loadedPlists_.erase(it->second.source);
        it->second = Entry{frame, source};
    } else {
        frames_.emplace(name, Entry{frame, source});
    }
}

// The empty source keeps the frame out of every removal by atlas.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    addFrame(name, frame, std::string());
}

// The aliases must go before the frame, because the comparison reads the name stored in the map
// node. Only this iterator becomes invalid, so callers that loop take the next one beforehand.
void SpriteFrameCache::eraseFrame(std::map<std::string, Entry>::iterator it) {
    if (!it->second.source.empty()) loadedPlists_.erase(it->second.source);
    for (auto a = aliases_.begin(); a != aliases_.end();) {
        if (a->second == it->first)
            a = aliases_.erase(a);
        else
            ++a;
    }
    frames_.erase(it);
}

// A frame's own name is tried before the aliases. An alias that leads to no frame is itself
// dropped.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto alias = aliases_.find(name);
        if (alias == aliases_.end()) return;
        it = frames_.find(alias->second);
        if (it == frames_.end()) {
            aliases_.erase(alias);
            return;
        }
    }
    eraseFrame(it);
}

// The loaded set has to be cleared too, or a later load would return early and restore nothing.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    aliases_.clear();
    loadedPlists_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        auto next = std::next(it);
        // A count of 1 is the cache's own reference.
        if (it->second.frame->referenceCount() == 1) eraseFrame(it);
        it = next;
    }
}

std::size_t SpriteFrameCache::removeUnusedAtlases() {
    // Sprites hold the texture, not the frame they show, so an atlas is in
    // use while its texture is held by anything but the texture cache and
    // the frames here, or while any of its frames is held outside (an
    // animation). One in use stays whole: a partly dropped atlas would leave
    // look-ups of its other frames failing.
    std::map<const Texture2D*, std::size_t> framesOn;
    // Each cached frame holds one reference to its texture, whichever atlas or call added it, so
    // these counts span all sources.
    for (const auto& entry : frames_) ++framesOn[entry.second.frame->texture()];
    auto textureInUse = [&](Texture2D* t) {
        if (!t) return false;
        // The texture cache's reference is counted only if it holds this very texture under the
        // key. With three cached frames that makes 4 expected references, and a fifth means an
        // outside holder.
        std::size_t cacheRefs = TextureCache::shared().textureForKey(t->key()) == t ? 1 : 0;
        return t->referenceCount() > cacheRefs + framesOn[t];
    };
    // One frame in use marks its whole source. All sources are judged before anything is erased,
    // because erasing lowers the reference counts while framesOn keeps the old numbers, which
    // could hide an outside holder.
    std::set<std::string> used;
    std::set<std::string> sources;
    for (const auto& entry : frames_) {
        const std::string& source = entry.second.source;
        if (source.empty()) continue;
        sources.insert(source);
        if (entry.second.frame->referenceCount() > 1 || textureInUse(entry.second.frame->texture()))
            used.insert(source);
    }
    std::size_t removed = 0;
    for (const std::string& source : sources) {
        if (used.count(source)) continue;
        for (auto it = frames_.begin(); it != frames_.end();) {
            auto next = std::next(it);
            if (it->second.source == source) eraseFrame(it);
            it = next;
        }
        loadedPlists_.erase(source);
        ++removed;
    }
    return removed;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string key = plistKey(plist);
    for (auto it = frames_.begin(); it != frames_.end();) {
        auto next = std::next(it);
        if (it->second.source == key) eraseFrame(it);
        it = next;
    }
    // Needed even after the loop: a plist whose names were all taken added no frames, yet counts
    // as loaded.
    loadedPlists_.erase(key);
}

// One alias step is enough, since aliases store frame names. The pointer stays owned by the cache,
// so a caller that keeps it past a removal needs its own reference.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        auto alias = aliases_.find(name);
        if (alias == aliases_.end()) return nullptr;
        it = frames_.find(alias->second);
        if (it == frames_.end()) return nullptr;
    }
    return it->second.frame.get();
}

bool SpriteFrameCache::isPlistLoaded(const std::string& plist) const {
    return loadedPlists_.count(plistKey(plist)) > 0;
}

}  // namespace engine
