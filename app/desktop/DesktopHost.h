#pragma once

#include "app/common/HostOptions.h"

// Runs the application in an SDL2 window with an OpenGL ES 2 context until
// the window closes or the application ends, writing the screenshots asked
// for at their times (seconds of the wall clock from the start); returns the
// exit code: 1 with a message when the window, the host or a screenshot
// fails.
int RunDesktop(const HostOptions& options);
