#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh release
export SDL_AUDIODRIVER=dummy
ctest --preset release -j "$(nproc)"
