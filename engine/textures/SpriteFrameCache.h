#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/base/Ref.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

struct PlistValue;

// The process-wide sprite frames by name, loaded from atlas plists. Main
// thread only. A name already in the cache keeps its frame when another
// atlas brings the same name; addSpriteFrame replaces it.
class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of the atlas. The texture is the plist's "metadata"
    // "textureFileName" (else "realTextureFileName"), looked for next to the
    // plist first; without one, the plist's own name with ".png". A plist
    // already loaded adds nothing. False and a log line when the plist or
    // its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Frames of an already read atlas over `texture`; `source` names the
    // atlas for removeSpriteFramesFromFile (may be empty).
    void addSpriteFramesWithPlist(const PlistValue& atlas, Texture2D* texture,
                                  const std::string& source = {});

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Removes the frame a name (or one of its aliases) stands for, with all
    // of its aliases.
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    // Drops every atlas that nothing uses: none of its frames is held outside
    // the cache and its texture is held by nothing but the texture cache and
    // these frames (a sprite holds the texture it shows). It loads again from
    // its file on the next addSpriteFramesWithFile. Frames added one by one
    // stay. Returns how many atlases went.
    std::size_t removeUnusedAtlases();
    // Removes exactly the frames that this plist added and that are still
    // in the cache under their names.
    void removeSpriteFramesFromFile(const std::string& plist);

    // Null when absent.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool isPlistLoaded(const std::string& plist) const;
    // What the cache holds: frames (aliases not counted) and atlases loaded
    // whole.
    std::size_t frameCount() const { return frames_.size(); }
    std::size_t atlasCount() const { return loadedPlists_.size(); }

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string source;  // the plist that added it; empty for addSpriteFrame
    };

    SpriteFrameCache() = default;
    std::string plistKey(const std::string& plist) const;
    bool loadFile(const std::string& plist, const std::string* textureFile);
    // Erases a frame with its aliases; a plist that loses a frame so no
    // longer counts as loaded, so that loading it again restores the frame.
    void eraseFrame(std::map<std::string, Entry>::iterator it);
    void addFrame(const std::string& name, SpriteFrame* frame, const std::string& source);

    std::map<std::string, Entry> frames_;
    std::map<std::string, std::string> aliases_;  // alias -> frame name
    std::set<std::string> loadedPlists_;          // full paths
};

}  // namespace engine
