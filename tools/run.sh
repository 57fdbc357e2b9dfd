#!/usr/bin/env bash
# Builds the game and runs it on the demo content.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j"$(nproc)" --target velto_smoke
exec build/app/velto_smoke content "$@"
