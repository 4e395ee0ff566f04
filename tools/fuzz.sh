#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer) and
# runs each for the given number of seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPARKLE_FUZZ=ON \
  -DSPARKLE_TESTS=OFF -DSPARKLE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target scene_file_fuzz settings_fuzz
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus/scene" "$corpus/settings"
cp assets/scenes/*.json "$corpus/scene/"
printf '{\n  "Consent": 1,\n  "LockLevel": 2\n}\n' > "$corpus/settings/seed.json"
"$build/scene_file_fuzz" -max_total_time="$seconds" -max_len=65536 "$corpus/scene"
"$build/settings_fuzz" -max_total_time="$seconds" "$corpus/settings"
