#!/usr/bin/env bash
# Random play in one scene with a fresh data folder, so each run is a first launch.
#
#   tests/run_monkey.sh BINARY SCENE SECONDS SEED
set -euo pipefail
binary=$1 scene=$2 seconds=$3 seed=$4
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --monkey "$scene" "$seconds" --seed "$seed" --data-dir "$data" --check-lookups
