#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds
# (default 30). Any crash, sanitizer report or hang fails; the input that did
# it is left in build/fuzz/.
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
cp assets/scenes/*.json fuzz/corpus/scene/* "$corpus/scene/"
cp fuzz/corpus/settings/* "$corpus/settings/"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run() {
  local target=$1
  shift
  if "$build/$target" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$build/$target-" "$@" \
      >"$build/$target.log" 2>&1; then
    echo "$target: $(grep -E "^Done [0-9]+ runs" "$build/$target.log")"
  else
    tail -n 60 "$build/$target.log"
    echo "$target failed; its log is $build/$target.log" >&2
    return 1
  fi
}
run scene_file_fuzz -max_len=65536 "$corpus/scene"
run settings_fuzz "$corpus/settings"
