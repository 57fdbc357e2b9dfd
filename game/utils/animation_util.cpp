/*
 * Builds sprite-frame animations by formatting numbered names, looking them up in the shared frame
 * cache and collecting the hits in an array. MakeAnimation wraps that array with a delay converted
 * from display frames to seconds.
 */
#include "utils/animation_util.h"

#include <cstdio>
#include <string>

#include "config/template/singleton_template.h"
#include "engine/actions/Animation.h"
#include "engine/base/Array.h"
#include "engine/director/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "utils/assert_util.h"

namespace {

constexpr const char* kSourcePath = "utils/animation_util";

// The format must take a string and then an int, in that order. snprintf returns the full length
// without the terminator, so a name of 256 or more characters is formatted again into a string of
// n + 1 and then trimmed; a formatting error gives an empty name.
std::string FrameName(const char* format, const char* name, int i) {
    char buffer[256];
    int n = std::snprintf(buffer, sizeof buffer, format, name, i);
    if (n < 0) return std::string();
    if (static_cast<std::size_t>(n) < sizeof buffer) return std::string(buffer, n);
    std::string long_name(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(long_name.data(), long_name.size(), format, name, i);
    long_name.resize(static_cast<std::size_t>(n));
    return long_name;
}

}  // namespace

AnimationUtil* AnimationUtil::SharedUtil() { return Singleton<AnimationUtil>::InitInstance(); }

engine::Animation* AnimationUtil::MakeAnimation(const char* name, const char* format, int count, float delay,
                                                bool appendFirst, bool reverse) {
    engine::RefPtr<engine::Array> frames = engine::RefPtr<engine::Array>::adopt(
        MakeFrames(name, format, count, appendFirst, reverse));
    // With an interval of 1/60 s, a delay of 3 gives 0.05 s per frame.
    float seconds = static_cast<float>(engine::Director::shared().getAnimationInterval()) * delay;
    auto* animation = new engine::Animation();
    // Nothing else holds the new animation yet, so it can be deleted directly; callers must be
    // ready for null.
    if (!animation->initWithSpriteFrames(frames.get(), seconds, 1)) {
        delete animation;
        return nullptr;
    }
    return animation;
}

engine::Animation* AnimationUtil::MakeAnimationWithReverse(const char* name, const char* format, int count,
                                                           float delay) {
    return MakeAnimation(name, format, count, delay, false, true);
}

engine::Array* AnimationUtil::MakeFrames(const char* name, const char* format, int count, bool appendFirst,
                                         bool reverse) {
    auto* frames = new engine::Array();
    for (int i = 1; i <= count; ++i) AddSpriteFrameToArray(frames, name, format, i);
    // Counting down starts at count itself: 3 gives 1 2 3 3 2 1, and appendFirst adds a seventh
    // frame, 1. With a count of 0 both loops add nothing, but appendFirst still asks for frame 1.
    if (reverse)
        for (int i = count; i >= 1; --i) AddSpriteFrameToArray(frames, name, format, i);
    if (appendFirst) AddSpriteFrameToArray(frames, name, format, 1);
    return frames;
}

void AnimationUtil::AddSpriteFrameToArray(engine::Array* array, const char* name, const char* format, int i) {
    engine::SpriteFrame* frame = nullptr;
    if (array && name && format)
        frame = engine::SpriteFrameCache::shared().spriteFrameByName(FrameName(format, name, i));
    // Null arguments end here too. A skipped frame leaves no gap, so the animation becomes shorter
    // by one delay.
    if (!frame) {
        PM_FAILED_CHECK(kSourcePath);
        return;
    }
    array->addObject(frame);
}
