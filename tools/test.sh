#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (the browser version's
# in headless Chromium among them); then random play in
# every scene under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# file readers' fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh release
export SDL_AUDIODRIVER=dummy
ctest --preset release -j "$(nproc)"

# The browser version: built with Emscripten, played in headless Chromium.
tools/web.sh test

# The sanitizers need only the game binary for the monkey runs; -O1, as the
# sanitizers advise, builds a quarter faster.
cmake --preset sanitize -DSPARKLE_MONKEY_SECONDS=300 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
cmake --build --preset sanitize -j "$(nproc)" --target sparkle-house
ctest --preset sanitize -L monkey -j "$(nproc)"

tools/fuzz.sh 120
