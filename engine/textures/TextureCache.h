#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// The process-wide textures by name. Main thread only. Image files are
// keyed by their full path, so every spelling of one file shares a texture;
// the look-ups accept the name as given or that path. Returned textures
// belong to the cache (not autoreleased); retain one to keep it past a
// removal. A texture from a file gives up its decoded pixels once uploaded
// (they come back from the file when needed); the director drops the file
// textures nobody uses once a scene has gone.
class TextureCache {
public:
    static TextureCache& shared();

    // The texture of a PNG asset found through FileUtils, decoded on first
    // use; null and a log line when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // A texture of made pixels under `key`, which keeps its pixels (they are
    // the only copy). A key already in use gets the new pixels: the cache
    // drops its old texture, whose holders keep it. Null and a log line for
    // an empty key or image.
    Texture2D* addImage(const std::string& key, Image image);

    // Null when not cached.
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    // Drops the textures from files that only the cache holds (they load
    // again on their next use); made textures stay. Returns how many went.
    std::size_t removeUnusedFileTextures();
    std::size_t count() const { return textures_.size(); }

    // What the cache holds: its textures, their CPU copies and what has been
    // uploaded of them, in bytes.
    struct Usage {
        std::size_t textures = 0;
        std::size_t pixelBytes = 0;
        std::size_t uploadedBytes = 0;
    };
    Usage usage() const;

    // Pixels per point for textures made from now on; the director sets it.
    void setContentScaleFactor(float scale);
    float contentScaleFactor() const { return contentScale_; }

private:
    TextureCache() = default;
    // The cache key under which `name` is or would be stored.
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    float contentScale_ = 1;
};

}  // namespace engine
