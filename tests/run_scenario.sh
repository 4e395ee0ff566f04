#!/usr/bin/env bash
# Runs one scenario against the game binary with a fresh data folder.
set -euo pipefail
binary=$1 scenario=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --scenario "$scenario" --data-dir "$data" --seed 1
