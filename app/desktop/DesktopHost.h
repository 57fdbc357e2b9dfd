#pragma once

#include "app/common/HostOptions.h"

// Runs the application in an SDL2 window with an OpenGL ES 2 context until
// the window closes or the application ends; returns the exit code.
int RunDesktop(const HostOptions& options);
