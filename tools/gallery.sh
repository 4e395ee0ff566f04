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

# The sweep of screen shapes: every stage of every room (each comment block of
# its scenario), and the menu, the selection and the loading screen, at a
# phone's 1688x780, an iPad's 2360x1640 and a 4:3 tablet's 2048x1536, in
# build/gallery-shapes/WxH/ (not kept in the repository: look at each).
. tests/inlined.sh
for room in bedroom washroom living_room swimming_pool; do
    inlined "tests/scenarios/game/$room.scn" |
        awk -v r="$room" '/^# / && !c && s { printf "shot %s_%02d\n", r, ++n } { print; c = /^#/ } /^start/ { s = 1 }
                          END { printf "shot %s_%02d\n", r, ++n }' \
        >"$extra/shapes_$room.scn"
done
printf 'setting Consent 1\nstart 0\nwait 1.5\nshot menu\n' >"$extra/shapes_menu.scn"
printf 'start 1\nwait 1\nshot selection\n' >"$extra/shapes_selection.scn"
printf 'start 6\nwait 0.5\nshot loading\n' >"$extra/shapes_loading.scn"
for screen in 1688x780 2360x1640 2048x1536; do
    out=build/gallery-shapes/$screen
    rm -rf "$out" && mkdir -p "$out"
    for scn in "$extra"/shapes_*.scn; do
        build/release/sparkle-house --headless --scenario "$scn" --data-dir "$extra/data-$screen-$(basename "$scn")" \
            --screen "$screen" --screenshots "$out" | tail -1
    done
    echo "$out: $(ls "$out" | wc -l) pictures"
done
