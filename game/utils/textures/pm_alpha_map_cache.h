#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "utils/textures/pm_alpha_map.h"
#include "utils/textures/pm_alpha_map_builder.h"

// The process-wide opacity masks by name: atlas frame names (the entries of
// an atlas plist's "frames") or image file names. Main thread only; the
// background work happens in PMAlphaMapBuilder, whose results come back to
// the main thread through a scheduled poll before anything here changes.
class PMAlphaMapCache : public engine::Ref {
public:
    PMAlphaMapCache();
    // Cancels every outstanding request: no callback comes after it.
    ~PMAlphaMapCache() override;

    // Makes the empty mask dictionary.
    bool init();
    static PMAlphaMapCache* SharedCache();

    engine::Dictionary* alpha_map_dic() const { return alpha_map_dic_.get(); }
    void set_alpha_map_dic(engine::Dictionary* dic) { alpha_map_dic_ = dic; }

    // Null when no mask has that name.
    PMAlphaMap* GetAlphaMapByName(const char* name) const;

    // Builds the mask of every frame of the atlas "<atlas_name>.plist" in the
    // background. Once all of them are in the cache, target->callback() is
    // called on the main thread, from a scheduler tick (never from inside
    // this call). The target is not retained: a target that may go before
    // its callback comes must cancel first (CancelAlphaMapRequestsByTarget,
    // or CancelSharedRequestsByTarget from its destructor).
    // A missing atlas, a missing or undecodable texture and an atlas
    // without frames end the request here, without a callback.
    void AddAlphaMapByAtlasNameAsync(const char* atlas_name, engine::Ref* target,
                                     engine::VoidHandler callback);
    // Ends every outstanding request of the target: its callbacks never
    // come and its masks are not merged. Safe at any time, from a callback
    // of this cache and from the target's own destructor included.
    void CancelAlphaMapRequestsByTarget(engine::Ref* target);
    // The same on the shared cache if there is one; never makes it. Meant for
    // destructors of targets: `~Puzzle() { CancelSharedRequestsByTarget(this); }`.
    static void CancelSharedRequestsByTarget(engine::Ref* target);
    // Requests started and neither called back nor cancelled.
    std::size_t pending_request_count() const { return requests_.size(); }

    // Synchronous: the mask of the whole image file, stored under the file
    // name. False when the file cannot be decoded.
    bool AddAlphaMapByFileName(const char* file);
    // Synchronous: the mask of every frame of the atlas, stored under its
    // frame name. False when the atlas or its texture cannot be read.
    bool AddAlphaMapByAltasName(const char* atlas_name);

    // New masks (null when the file cannot be decoded): of the whole image,
    // or of the frame (x, y, w, h) of it.
    engine::RefPtr<PMAlphaMap> MakeAlphaMap(const char* file);
    engine::RefPtr<PMAlphaMap> MakeAlphaMapByFrame(const char* file, unsigned x, unsigned y, unsigned w,
                                                   unsigned h);
    // Decodes the PNG asset `file` (looked up in the content folders) into
    // RGBA8888. False, with a log line, when it is missing or undecodable.
    static bool MakeImage(const char* file, engine::Image& out);
    // "<atlas_name>.plist" read as a dictionary, or null.
    engine::RefPtr<engine::Dictionary> MakeAtlasDictionary(const char* atlas_name);

    // Replaces the background builder (tests and benchmarks choose its size,
    // or one whose threads cannot start). Outstanding requests are cancelled.
    void set_builder(std::unique_ptr<PMAlphaMapBuilder> builder);
    PMAlphaMapBuilder* builder() const { return builder_.get(); }

private:
    struct Request {
        PMAlphaMapBuilder::JobId job;
        std::string atlas_name;
        engine::Ref* target;
        engine::VoidHandler callback;
    };
    struct AtlasFrames {
        std::string texture_path;
        std::vector<PMAlphaMapBuilder::AsyncArgument> frames;
    };

    void LoadContainer();
    // The texture's full path and the frames of the atlas; false when the
    // atlas or the texture's name is missing.
    bool ReadAtlas(const char* atlas_name, AtlasFrames& out);
    // The scheduled poll: merges finished jobs and calls their targets back.
    void PollFinishedRequests(float dt);
    // Stores a finished job's masks under their frame names.
    void EndThreadJob(PMAlphaMapBuilder::FinishedJob& job);
    void StartPolling();
    void StopPolling();

    engine::RefPtr<engine::Dictionary> alpha_map_dic_;
    std::unique_ptr<PMAlphaMapBuilder> builder_;
    std::vector<Request> requests_;  // in the order they were made

    static PMAlphaMapCache* shared_;
};
