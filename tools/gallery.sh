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
