#pragma once

#include <functional>

#include "app/common/HostOptions.h"

class Host;

// Called after each frame with its number (from 0) and its time: tests and
// benchmarks watch a run through it.
using HeadlessFrameObserver = std::function<void(long frame, double now, Host& host)>;

// Runs the application offscreen (EGL on Mesa's surfaceless platform) on a
// virtual clock for options.seconds; returns the process exit code: 0, or 1
// with a message on stderr when the host cannot start or a screenshot
// cannot be written.
int RunHeadless(const HostOptions& options, const HeadlessFrameObserver& afterFrame = {});
