#!/usr/bin/env bash
# Builds the game and runs it on the demo content: in a window when a display
# is available, otherwise headless for a few seconds with a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)" --target velto
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && " $* " != *" --headless "* ]]; then
    exec build/app/velto "$@"
fi
build/app/velto --headless --seconds 4 --screenshot 3:build/screenshot.png "$@"
echo "no display: ran headless; the last frame is in build/screenshot.png"
