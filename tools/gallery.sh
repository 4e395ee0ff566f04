#!/usr/bin/env bash
# Plays the whole game in the real window under Xvfb and keeps its pictures,
# one or more of every scene, in docs/gallery/ (the README shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh release
rm -f docs/gallery/*.png
SDL_AUDIODRIVER=dummy SCENARIO_SCREEN=810x540 SCENARIO_SHOTS=docs/gallery \
    tests/run_scenario.sh build/release/sparkle-house tests/scenarios/game/whole_game.scn window | tail -2
ls docs/gallery
# The idle hand, and two rooms at a phone's shape (19.5:9, at half its pixels).
extra=$(mktemp -d)
trap 'rm -rf "$extra"' EXIT
printf 'start 2\nwait 6.8\nshot idle_hand\n' >"$extra/idle_hand.scn"
printf 'start 2\nwait 1\nshot phone_bedroom\n' >"$extra/phone_bedroom.scn"
printf 'start 5\nwait 1\nshot phone_pool\n' >"$extra/phone_pool.scn"
shoot() { build/release/sparkle-house --headless --scenario "$extra/$1.scn" --data-dir "$extra/data-$1" \
    --screen "$2" --screenshots docs/gallery | tail -1; }
shoot idle_hand 810x540
shoot phone_bedroom 1170x540
shoot phone_pool 1170x540
