#pragma once

#include "app/common/HostOptions.h"

// Runs the application offscreen (EGL on Mesa's surfaceless platform) on a
// virtual clock for options.seconds; returns the process exit code.
int RunHeadless(const HostOptions& options);
