#!/usr/bin/env bash
# Runs one scenario against the game binary with a fresh data folder. Its
# `shot` pictures go to a throwaway folder unless SCENARIO_SHOTS names one.
set -euo pipefail
binary=$1 scenario=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$binary" --headless --scenario "$scenario" --data-dir "$data" --seed 1 --screenshots "${SCENARIO_SHOTS:-$data/shots}"
