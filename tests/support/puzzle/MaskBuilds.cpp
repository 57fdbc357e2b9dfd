/*
 * Alternates waits of up to 50 ms for the mask builder with single frame steps, at most 100 times,
 * until no request is pending.
 */
#include "support/puzzle/MaskBuilds.h"

#include <chrono>

#include "support/Harness.h"
#include "utils/textures/pm_alpha_map_builder.h"
#include "utils/textures/pm_alpha_map_cache.h"

namespace testing_support {

bool WaitForMaskBuilds(Harness& harness) {
    PMAlphaMapCache* cache = PMAlphaMapCache::SharedCache();
    for (int i = 0; i < 100 && cache->pending_request_count() > 0; ++i) {
        cache->builder()->WaitForFinished(std::chrono::milliseconds(50));
        harness.StepFrames(1);
    }
    return cache->pending_request_count() == 0;
}

}  // namespace testing_support
