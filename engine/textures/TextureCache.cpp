/*
 * Loads PNG textures on demand and hands out one shared copy per key, next to textures built from
 * pixels in memory. Both addImage overloads end in one map whose references keep the textures
 * alive, while callers get raw pointers. Look-ups and removals by key go through keyFor, which
 * turns a file name into the full path the file was stored under. The clean-up passes read the
 * reference count to tell whether anything besides the map still holds a texture.
 */
#include "engine/textures/TextureCache.h"

#include <memory>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"

namespace engine {

TextureCache& TextureCache::shared() {
    // Never destroyed: releasing textures at exit would call the renderer's
    // GL deleter after it and its context are gone.
    static auto* cache = new TextureCache;
    return *cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    // An exact key wins before any file search, so made textures and full paths are found
    // directly. A name that resolves to no file comes back unchanged and simply misses in the map.
    if (textures_.count(name)) return name;
    std::string path = FileUtils::shared().fullPathForFilename(name);
    return path.empty() ? name : path;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) {
        log("texture file name is empty");
        return nullptr;
    }
    // A made texture stored under this very name is returned here, ahead of a file of that name.
    if (Texture2D* cached = textureForKey(name)) return cached;
    std::string path = FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) {
        log("texture file %s not found", name.c_str());
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    std::string error;
    if (!loadPngFile(path, *image, &error)) {
        log("cannot decode texture %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // The file brings the pixels back after they are given up.
    Texture2D::Source source = [path](Image& out) { return loadPngFile(path, out); };
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D(std::move(image), contentScale_, path, std::move(source)));
    // Taken before the move, which leaves the smart pointer empty.
    Texture2D* raw = texture.get();
    textures_[path] = std::move(texture);
    return raw;
}

Texture2D* TextureCache::addImage(const std::string& key, Image image) {
    if (key.empty() || image.empty()) {
        log("cannot cache a texture without a key or pixels (key \"%s\")", key.c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const Image>(std::move(image));
    // Built without a source, which is what keeps it out of removeUnusedFileTextures.
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D(std::move(shared), contentScale_, key));
    Texture2D* raw = texture.get();
    textures_[key] = std::move(texture);
    return raw;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = textures_.find(keyFor(key));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The map is ordered by key, so finding a texture by pointer takes a linear scan. It must end
    // at the erase, which invalidates the iterator.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (key.empty()) return;
    textures_.erase(keyFor(key));
}

void TextureCache::removeAllTextures() {
    // Swapped out first: a texture's deleter may call back into the cache.
    std::map<std::string, RefPtr<Texture2D>> old;
    old.swap(textures_);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the map's own reference. Erasing yields the next entry, so the loop
        // advances by hand only when it keeps one.
        if (it->second->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

std::size_t TextureCache::removeUnusedFileTextures() {
    std::size_t removed = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1 && it->second->hasSource()) {
            it = textures_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

TextureCache::Usage TextureCache::usage() const {
    Usage u;
    for (const auto& entry : textures_) {
        ++u.textures;
        u.pixelBytes += entry.second->pixelBytes();
        u.uploadedBytes += entry.second->uploadedBytes();
    }
    return u;
}

void TextureCache::setContentScaleFactor(float scale) {
    // Zero, negative and NaN scales fail this test and leave the old factor in place.
    if (scale > 0) contentScale_ = scale;
}

}  // namespace engine
