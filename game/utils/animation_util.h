#pragma once

#include "engine/base/Ref.h"

namespace engine {
class Animation;
class Array;
}  // namespace engine

// Frame animations from numbered sprite frames of the sprite-frame cache.
// Frame names are a printf format filled with a name and a number, for
// example "%s_%02d.png" with "door" and 3 gives "door_03.png". Delays are
// counted in display frames (the director's animation interval).
class AnimationUtil : public engine::Ref {
public:
    // The process-wide instance.
    static AnimationUtil* SharedUtil();
    bool init() { return true; }

    // Frames as MakeFrames gives them, each shown for `delay` display
    // frames. The caller owns the one reference it comes with.
    engine::Animation* MakeAnimation(const char* name, const char* format, int count, float delay,
                                     bool appendFirst, bool reverse);
    // Forwards, then backwards.
    engine::Animation* MakeAnimationWithReverse(const char* name, const char* format, int count, float delay);

    // Frames 1 to count; with reverse then count down to 1 (so frame count
    // shows twice in a row); with appendFirst then frame 1 once more. The
    // caller owns the one reference the array comes with.
    engine::Array* MakeFrames(const char* name, const char* format, int count, bool appendFirst,
                              bool reverse);
    // Appends frame i; a frame the cache does not know is reported as a
    // failed check and left out.
    void AddSpriteFrameToArray(engine::Array* array, const char* name, const char* format, int i);
};
