#!/usr/bin/env bash
# Runs one scenario against the game binary with a fresh data folder, headless
# or, with "window", in the real window under Xvfb. SCENARIO_SCREEN sets the
# screen size (headless: the runner's own unless set; the window: small unless
# set, so that it stays quick). Its `shot` pictures go to a throwaway folder
# unless SCENARIO_SHOTS names one.
#
#   tests/run_scenario.sh BINARY SCENARIO [headless|window]
set -euo pipefail
binary=$1 scenario=$2 mode=${3:-headless}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run=("$binary" --scenario "$scenario" --data-dir "$data" --seed 1 --check-lookups --screenshots "${SCENARIO_SHOTS:-$data/shots}")
if [[ $mode == window ]]; then
    xvfb-run -a -s "-screen 0 1280x800x24" "${run[@]}" --screen "${SCENARIO_SCREEN:-480x320}"
else
    "${run[@]}" --headless ${SCENARIO_SCREEN:+--screen "$SCENARIO_SCREEN"}
fi
