/*
 * Builds alpha masks for PNG files and for the frames of plist atlases, and keeps them in a
 * dictionary under the file or frame name. The synchronous methods do everything within the call;
 * the asynchronous one reads and decodes on the calling thread, then hands the bit packing to the
 * builder's workers. requests_ links each job to its target and callback, and a poll on the
 * scheduler runs while it has entries. The poll stores a job's masks before it invokes the
 * callback. init must run first, as it creates the dictionary.
 */
#include "utils/textures/pm_alpha_map_cache.h"

#include <cmath>
#include <limits>

#include "config/template/singleton_template.h"
#include "engine/base/Geometry.h"
#include "engine/base/Values.h"
#include "engine/director/Director.h"
#include "engine/image/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/scheduler/Scheduler.h"
#include "utils/assert_util.h"

namespace {
const char* const kSourcePath = "utils/textures/pm_alpha_map_cache";
// Lets a frame that failed on a worker be reported under the same source as one that failed in
// PMAlphaMap::initByImageByFrame; kInitCheckLine has to match the constant there.
const char* const kMaskSourcePath = "utils/textures/pm_alpha_map";
// The reports name the lines they have always named.
constexpr int kEndThreadJobCheckLine = 81;
constexpr int kInitCheckLine = 55;

// Polled every frame while requests are outstanding.
constexpr float kPollInterval = 0;

// Keeps the slash so that a file name can be appended: "ui/icons.plist" gives "ui/", a bare name
// gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A coordinate of a frame rectangle as whole texture pixels (truncated), or
// false when it cannot be one.
bool toPixels(float value, unsigned& out) {
    // Converting a float outside the range of unsigned is undefined behaviour, so NaN, infinities,
    // negatives and too large values are turned away before the cast; 12.7 passes and becomes 12.
    if (!std::isfinite(value) || value < 0 ||
        value >= static_cast<float>(std::numeric_limits<unsigned>::max()))
        return false;
    out = static_cast<unsigned>(value);
    return true;
}

// An unusable rectangle becomes one without area, which the builder
// refuses, so the frame ends up with the empty mask of a failed build.
PMAlphaMapBuilder::AsyncArgument frameArgument(const std::string& name, const engine::Rect& rect) {
    PMAlphaMapBuilder::AsyncArgument argument;
    argument.frame_name = name;
    if (!toPixels(rect.origin.x, argument.x) || !toPixels(rect.origin.y, argument.y) ||
        !toPixels(rect.size.width, argument.width) || !toPixels(rect.size.height, argument.height)) {
        argument.x = argument.y = argument.width = argument.height = 0;
    }
    return argument;
}

const engine::String* stringIn(const engine::Dictionary* dic, const char* key) {
    return dic ? engine::as<engine::String>(dic->objectForKey(key)) : nullptr;
}
}  // namespace

PMAlphaMapCache* PMAlphaMapCache::shared_ = nullptr;

PMAlphaMapCache::PMAlphaMapCache() : builder_(std::make_unique<PMAlphaMapBuilder>()) {}

PMAlphaMapCache::~PMAlphaMapCache() {
    if (shared_ == this) shared_ = nullptr;
    StopPolling();
    requests_.clear();
    // The builder's destructor drops its queue and waits for the workers.
    builder_.reset();
}

bool PMAlphaMapCache::init() {
    LoadContainer();
    return static_cast<bool>(alpha_map_dic_);
}

void PMAlphaMapCache::LoadContainer() {
    alpha_map_dic_ = engine::RefPtr<engine::Dictionary>::adopt(new engine::Dictionary);
}

PMAlphaMapCache* PMAlphaMapCache::SharedCache() {
    PMAlphaMapCache* cache = Singleton<PMAlphaMapCache>::InitInstance();
    // Remembered so that CancelSharedRequestsByTarget can reach the cache without creating it.
    shared_ = cache;
    return cache;
}

PMAlphaMap* PMAlphaMapCache::GetAlphaMapByName(const char* name) const {
    if (!name || !alpha_map_dic_) return nullptr;
    return engine::as<PMAlphaMap>(alpha_map_dic_->objectForKey(name));
}

bool PMAlphaMapCache::MakeImage(const char* file, engine::Image& out) {
    out = engine::Image();
    if (!file) return false;
    std::string path = engine::FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) {
        engine::log("PMAlphaMapCache: no image %s", file);
        return false;
    }
    std::string error;
    if (!engine::loadPngFile(path, out, &error)) {
        engine::log("PMAlphaMapCache: cannot decode %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

engine::RefPtr<engine::Dictionary> PMAlphaMapCache::MakeAtlasDictionary(const char* atlas_name) {
    if (!atlas_name) return nullptr;
    std::string name = engine::formatString("%s.plist", atlas_name);
    std::string path = engine::FileUtils::shared().fullPathForFilename(name);
    if (path.empty()) {
        engine::log("PMAlphaMapCache: no atlas %s", name.c_str());
        return nullptr;
    }
    engine::PlistValue value;
    std::string error;
    if (!engine::readPlistFile(path, value, &error)) {
        engine::log("PMAlphaMapCache: cannot read %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    engine::RefPtr<engine::Dictionary> dic(engine::dictionaryFromPlist(value));
    if (!dic) engine::log("PMAlphaMapCache: %s holds no dictionary", path.c_str());
    return dic;
}

// An atlas without a "frames" dictionary still succeeds, with an empty list; the asynchronous
// caller turns that away, while the synchronous one goes on and adds nothing.
bool PMAlphaMapCache::ReadAtlas(const char* atlas_name, AtlasFrames& out) {
    engine::RefPtr<engine::Dictionary> atlas = MakeAtlasDictionary(atlas_name);
    if (!atlas) return false;

    const engine::String* texture =
        stringIn(engine::as<engine::Dictionary>(atlas->objectForKey("metadata")), "realTextureFileName");
    if (!texture || texture->length() == 0) {
        engine::log("PMAlphaMapCache: atlas %s names no texture", atlas_name);
        return false;
    }
    // Next to the plist first, as the sprite-frame cache looks for it, then
    // in the content folders.
    std::string plist =
        engine::FileUtils::shared().fullPathForFilename(engine::formatString("%s.plist", atlas_name));
    std::string beside = directoryOf(plist) + texture->str();
    out.texture_path = engine::FileUtils::shared().isFileExist(beside)
                           ? beside
                           : engine::FileUtils::shared().fullPathForFilename(texture->str());
    // Keeps the bare name when nothing was found, so that MakeImage can log which image is
    // missing.
    if (out.texture_path.empty()) out.texture_path = texture->str();

    out.frames.clear();
    auto* frames = engine::as<engine::Dictionary>(atlas->objectForKey("frames"));
    if (!frames) return true;
    frames->forEachConst([&](const std::string& name, engine::Ref* value) {
        auto* entry = engine::as<engine::Dictionary>(value);
        const engine::String* rect = stringIn(entry, "frame");
        auto* rotated = entry ? engine::as<engine::Integer>(entry->objectForKey("rotated")) : nullptr;
        if (rotated && rotated->getValue() != 0)
            engine::log("PMAlphaMapCache: frame %s of %s is rotated; its mask follows the stored rectangle",
                        name.c_str(), atlas_name);
        out.frames.push_back(frameArgument(name, engine::rectFromString(rect ? rect->str() : std::string())));
    });
    return true;
}

// Only the bit packing leaves the calling thread; reading the plist and decoding the PNG block
// here. A return before Submit records no request, so the callback is not invoked then.
void PMAlphaMapCache::AddAlphaMapByAtlasNameAsync(const char* atlas_name, engine::Ref* target,
                                                  engine::VoidHandler callback) {
    AtlasFrames atlas;
    if (!ReadAtlas(atlas_name, atlas)) return;
    if (atlas.frames.empty()) {
        engine::log("PMAlphaMapCache: atlas %s has no frames", atlas_name);
        return;
    }
    auto image = std::make_shared<engine::Image>();
    if (!MakeImage(atlas.texture_path.c_str(), *image)) return;

    PMAlphaMapBuilder::JobId job = builder_->Submit(std::move(image), std::move(atlas.frames));
    // A worker may already have finished the job, but its result waits in the builder until the
    // poll collects it on this thread, so recording the request after Submit loses nothing.
    requests_.push_back(Request{job, atlas_name, target, callback});
    StartPolling();
}

// One target may own several requests, so the whole list is walked. A callback may call this
// during PollFinishedRequests, which holds no iterator into requests_ at that point.
void PMAlphaMapCache::CancelAlphaMapRequestsByTarget(engine::Ref* target) {
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (it->target == target) {
            if (builder_) builder_->Cancel(it->job);
            it = requests_.erase(it);
        } else {
            ++it;
        }
    }
    if (requests_.empty()) StopPolling();
}

void PMAlphaMapCache::CancelSharedRequestsByTarget(engine::Ref* target) {
    if (shared_) shared_->CancelAlphaMapRequestsByTarget(target);
}

void PMAlphaMapCache::set_builder(std::unique_ptr<PMAlphaMapBuilder> builder) {
    if (!builder) return;
    // Old requests go without a callback, as their jobs belong to the builder being replaced. Its
    // destructor, run by the assignment below, waits for frames still being built.
    requests_.clear();
    StopPolling();
    builder_ = std::move(builder);
}

void PMAlphaMapCache::StartPolling() {
    engine::Scheduler* scheduler = engine::Director::shared().getScheduler();
    auto poll = engine::floatHandler(&PMAlphaMapCache::PollFinishedRequests);
    if (!scheduler->isScheduled(poll, this)) scheduler->scheduleSelector(poll, this, kPollInterval, false);
}

void PMAlphaMapCache::StopPolling() {
    engine::Director::shared().getScheduler()->unscheduleSelector(
        engine::floatHandler(&PMAlphaMapCache::PollFinishedRequests), this);
}

void PMAlphaMapCache::PollFinishedRequests(float) {
    // A callback may drop the last other reference to this cache.
    engine::RefPtr<PMAlphaMapCache> self(this);
    // The list is local, so a callback that cancels, adds requests or replaces the builder does
    // not disturb the loop.
    std::vector<PMAlphaMapBuilder::FinishedJob> finished = builder_->TakeFinished();
    for (PMAlphaMapBuilder::FinishedJob& job : finished) {
        // Looked up afresh for every job: an earlier callback may have
        // cancelled this one.
        auto it = requests_.begin();
        while (it != requests_.end() && it->job != job.id) ++it;
        if (it == requests_.end()) continue;
        // Copied and erased before the callback, which may change requests_ and invalidate the
        // iterator. EndThreadJob comes first so that the callback finds the masks by name.
        Request request = *it;
        requests_.erase(it);
        EndThreadJob(job);
        engine::invoke(request.target, request.callback);
    }
    // Tested after the callbacks, since one of them may have added a request that still needs the
    // poll.
    if (requests_.empty()) StopPolling();
}

void PMAlphaMapCache::EndThreadJob(PMAlphaMapBuilder::FinishedJob& job) {
    if (!alpha_map_dic_) {
        ReportFailedCheck(kSourcePath, "EndThreadJob", kEndThreadJobCheckLine);
        job.masks.clear();
        return;
    }
    for (PMAlphaMapBuilder::FrameMask& mask : job.masks) {
        auto map = engine::makeRef<PMAlphaMap>();
        if (!mask.built || !map->initByBits(mask.width, mask.height, std::move(mask.bits))) {
            // The frame did not fit its texture: the same report and empty
            // mask as a synchronous build.
            ReportFailedCheck(kMaskSourcePath, "initByImageByFrame", kInitCheckLine);
            // When built is false, initByBits has not run, so the size is set here. The frame
            // still gets an entry, whose CheckByXByY answers false everywhere.
            map->set_width(mask.width);
            map->set_height(mask.height);
        }
        alpha_map_dic_->setObject(map.get(), mask.frame_name);
    }
    job.masks.clear();
}

bool PMAlphaMapCache::AddAlphaMapByFileName(const char* file) {
    engine::RefPtr<PMAlphaMap> map = MakeAlphaMap(file);
    if (!map || !alpha_map_dic_) return false;
    // The key is the name as passed in, not the resolved path, so GetAlphaMapByName needs the same
    // spelling.
    alpha_map_dic_->setObject(map.get(), file);
    return true;
}

bool PMAlphaMapCache::AddAlphaMapByAltasName(const char* atlas_name) {
    AtlasFrames atlas;
    if (!ReadAtlas(atlas_name, atlas) || !alpha_map_dic_) return false;
    // Decoded once for all frames.
    engine::Image image;
    if (!MakeImage(atlas.texture_path.c_str(), image)) return false;
    for (const PMAlphaMapBuilder::AsyncArgument& frame : atlas.frames) {
        auto map = engine::makeRef<PMAlphaMap>();
        // The answer is not used: a frame that does not fit is stored with its size and an empty
        // buffer, as in EndThreadJob, and the atlas still counts as added.
        map->initByImageByFrame(image, frame.x, frame.y, frame.width, frame.height);
        alpha_map_dic_->setObject(map.get(), frame.frame_name);
    }
    return true;
}

// Null means the image could not be found or decoded; an image without area gives a mask with no
// bits instead.
engine::RefPtr<PMAlphaMap> PMAlphaMapCache::MakeAlphaMap(const char* file) {
    engine::Image image;
    if (!MakeImage(file, image)) return nullptr;
    auto map = engine::makeRef<PMAlphaMap>();
    map->initByImageByFrame(image, 0, 0, static_cast<unsigned>(image.width),
                            static_cast<unsigned>(image.height));
    return map;
}

// The caller gets the mask without an entry in the dictionary. A frame outside the image still
// gives an object, with an empty buffer.
engine::RefPtr<PMAlphaMap> PMAlphaMapCache::MakeAlphaMapByFrame(const char* file, unsigned x, unsigned y,
                                                                unsigned w, unsigned h) {
    engine::Image image;
    if (!MakeImage(file, image)) return nullptr;
    auto map = engine::makeRef<PMAlphaMap>();
    map->initByImageByFrame(image, x, y, w, h);
    return map;
}
