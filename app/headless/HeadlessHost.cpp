// Runs the application offscreen on a virtual clock of 1/60 s frames and
// writes screenshots at chosen times.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/common/AppFactory.h"
#include "app/common/Host.h"
#include "app/common/HostOptions.h"
#include "app/headless/HeadlessHost.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/recording/RecordingAudioBackend.h"
#include "engine/platform/egl/HeadlessGLContext.h"
#include "engine/render/Renderer.h"

// The context is declared before the application and the host, so it outlives both. Time comes
// from the frame index instead of a clock, so the application sees the same times however fast the
// machine is.
int RunHeadless(const HostOptions& options, const HeadlessFrameObserver& afterFrame) {
    engine::HeadlessGLContext context;
    std::string error;
    if (!context.create(options.width, options.height, &error)) {
        std::fprintf(stderr, "headless: no GL context: %s\n", error.c_str());
        return 1;
    }
    // Offscreen there is nobody to hear: sounds are recorded, not played.
    engine::setSharedAudioBackend(std::make_unique<engine::RecordingAudioBackend>());
    auto app = CreateApplication();
    Host host(options, *app);
    if (!host.start(error)) {
        std::fprintf(stderr, "headless: %s\n", error.c_str());
        return 1;
    }
    std::vector<HostOptions::Shot> shots = options.screenshots;
    std::sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::size_t nextShot = 0;
    const double frameTime = 1.0 / 60;
    // The added half rounds to the nearest count, so a quotient just under 180 for 3 s does not
    // drop to 179. The loop includes both ends: 181 frames, from 0 to 3 s.
    const long frames = static_cast<long>(options.seconds / frameTime + 0.5);
    for (long i = 0; i <= frames && !host.ended(); ++i) {
        // Multiplied, not summed, so rounding errors do not build up.
        double now = i * frameTime;
        host.frame(now);
        // Half a frame of slack picks the nearest frame: a shot at 0.49 s is taken at frame 29
        // (0.483 s), not frame 30.
        while (nextShot < shots.size() && shots[nextShot].at <= now + frameTime / 2) {
            if (!engine::saveScreenshot(host.renderer(), shots[nextShot].path, &error)) {
                std::fprintf(stderr, "headless: the screenshot %s cannot be written: %s\n",
                             shots[nextShot].path.c_str(), error.c_str());
                return 1;
            }
            std::printf("headless: wrote %s at %.2f s\n", shots[nextShot].path.c_str(), now);
            ++nextShot;
        }
        context.finishFrame();
        if (afterFrame) afterFrame(i, now, host);
    }
    return 0;
}
