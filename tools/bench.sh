#!/usr/bin/env bash
# Builds release and prints this machine's numbers: the engine and drawing
# benchmarks, start-up to the first presented menu frame and peak memory
# (under Xvfb) beside the floor's (bench/sdl_floor: a bare SDL2 window, the
# least any SDL2 program pays here), the stripped binary and the package size.
# Numbers are for reading and comparing, never pass/fail.
#
#   tools/bench.sh            everything (several minutes)
#   RUNS=15 tools/bench.sh    more start-up runs (the window's and the page's)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-9}
bin=build/release/sparkle-house
bench=build/release/bench/sparkle_bench

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== machine"
echo "cpus: $(nproc)"
echo "cpu:  $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1/5/15 min; a busy machine gives slower numbers)"

echo "== build (release)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target sparkle-house sparkle_bench sdl_floor >"$scratch/build.log" 2>&1 ||
    { tail -30 "$scratch/build.log"; exit 1; }
echo "built $bin, $bench and build/release/bench/sdl_floor"

echo "== benchmarks (median of 3; Google Benchmark's own 'built as DEBUG' note is about the packaged library)"
"$bench" --benchmark_repetitions=3 --benchmark_display_aggregates_only=true --benchmark_min_time=0.3 \
    2>&1 | grep -E '^(Benchmark|-{10})|_median' | sed 's/_median / /'

if ! command -v Xvfb >/dev/null; then
    echo "== no Xvfb: start-up and memory skipped"
else
    export SDL_AUDIODRIVER=dummy
    # One X server for every window run, so the floor and the game meet the
    # same server; they take turns, so the machine's load touches both alike.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
    xvfb_pid=$!
    trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
    until [ -s "$scratch/display" ]; do sleep 0.05; done
    export DISPLAY=":$(cat "$scratch/display")"
    data() { mktemp -d "$scratch/data.XXXXXX"; }

    # Milliseconds from just before the exec to the "first frame presented"
    # line: the same clock for both, so loading the libraries counts too.
    first_frame() {
        local t0=${EPOCHREALTIME/./}
        "$@" 2>&1 | while IFS= read -r line; do
            if [[ $line == *"first frame presented"* ]]; then echo $(( (${EPOCHREALTIME/./} - t0) / 1000 )); fi
        done
    }
    peak_mib() {  # peak resident memory of a command, in MiB
        /usr/bin/time -f "peak %M" "$@" 2>&1 | sed -n 's/^peak \([0-9]*\)$/\1/p' | awk '{printf "%.0f\n", $1 / 1024}'
    }
    median() { awk NF | sort -n | awk '{v[NR] = $1} END { if (NR) print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    all() { awk NF | sort -n | paste -sd' '; }
    # The game's figures against a floor's: medians, ratio and difference.
    compare() {  # WHAT UNIT GOAL FLOORS GAMES
        awk -v what="$1" -v u="$2" -v goal="$3" -v f="$(median <<<"$4")" -v g="$(median <<<"$5")" 'BEGIN {
            if (f == "" || g == "") { printf "  against %s: no figures (see a run by hand)\n", what; exit }
            printf "  against %s (median %g %s, game %g %s): game / floor %.2f, game - floor %+g %s%s\n",
                what, f, u, g, u, g / f, g - f, u, goal == "" ? "" : " (goal " goal ")" }'
    }
    floor=build/release/bench/sdl_floor

    echo "== start-up to the first presented frame, from exec (Xvfb 1920x1080, window 1200x800, GL renderer; the floor, the floor with one picture and the game alternated, $runs runs each)"
    floors="" pictures="" games=""
    for _ in $(seq "$runs"); do
        floors+="$(first_frame "$floor")"$'\n'
        pictures+="$(first_frame "$floor" --picture)"$'\n'
        games+="$(first_frame "$bin" --run-for 0.2 --data-dir "$(data)")"$'\n'
    done
    echo "  floor (bench/sdl_floor):  $(all <<<"$floors") ms"
    echo "  floor with one picture:   $(all <<<"$pictures") ms"
    echo "  game, the menu:           $(all <<<"$games") ms"
    compare "the floor" ms "game / floor <= 1.25" "$floors" "$games"
    compare "the floor with one picture" ms "" "$pictures" "$games"
    "$bin" --run-for 0.2 --data-dir "$(data)" | sed -n 's/.*\(window: .*\)/  one run of the game: \1/p; s/.*\(first frame presented.*\)/  one run of the game: \1/p'
    # The same with SDL's software renderer and no GL behind the window: the
    # difference is the cost of loading the GL driver (Mesa on Xvfb).
    echo -n "  the game without GL (SDL software renderer): "
    for _ in $(seq 3); do
        SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 first_frame "$bin" --run-for 0.2 --data-dir "$(data)"
    done | all

    echo "== peak memory (the two floors and the running menu alternated, 3 s each, 3 runs each)"
    floors="" pictures="" games=""
    for _ in 1 2 3; do
        floors+="$(peak_mib "$floor" --run-for 3)"$'\n'
        pictures+="$(peak_mib "$floor" --picture --run-for 3)"$'\n'
        games+="$(peak_mib "$bin" --run-for 3 --data-dir "$(data)")"$'\n'
    done
    echo "  floor: $(all <<<"$floors") MiB; floor with one picture: $(all <<<"$pictures") MiB; menu: $(all <<<"$games") MiB"
    compare "the floor" MiB "game - floor <= 15" "$floors" "$games"
    compare "the floor with one picture" MiB "" "$pictures" "$games"

    echo "== the whole game in a 1200x800 window, as the game opens (tests/scenarios/game/whole_game.scn; a few minutes): longest frame, peak memory"
    /usr/bin/time -f "peak %M" "$bin" --scenario tests/scenarios/game/whole_game.scn --screenshots "$scratch/shots" \
        --screen 1200x800 --data-dir "$(data)" >"$scratch/whole.log" 2>&1 || true
    grep -E '^window frames' "$scratch/whole.log" || echo "no frame report (see the scenario's output)"
    whole=$(sed -n 's/^peak \([0-9]*\)$/\1/p' "$scratch/whole.log" | awk '{printf "%.0f\n", $1 / 1024}')
    echo "  whole game: ${whole:-?} MiB"
    compare "the floor" MiB "game - floor <= 40" "$floors" "$whole"
    compare "the floor with one picture" MiB "" "$pictures" "$whole"
    echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (after the window runs)"
    kill "$xvfb_pid"
fi

echo "== sizes"
cp "$bin" "$scratch/sparkle-house"
strip "$scratch/sparkle-house"
binsize=$(stat -c %s "$scratch/sparkle-house")
assets=$(du -sb assets | cut -f1)
echo "stripped binary: $binsize bytes ($(( binsize / 1024 )) KiB; SDL2 and its libraries are shared, not counted)"
echo "assets/:         $assets bytes ($(( assets / 1024 )) KiB)"
echo "package:         $(( binsize + assets )) bytes ($(( (binsize + assets) / 1024 )) KiB)"
tar -czf "$scratch/package.tar.gz" -C "$scratch" sparkle-house -C "$PWD" assets
echo "package .tar.gz: $(stat -c %s "$scratch/package.tar.gz") bytes ($(( $(stat -c %s "$scratch/package.tar.gz") / 1024 )) KiB)"

echo "== the browser version (tools/web.sh build; headless Chromium, software WebGL; the real-speed game takes about 7 minutes)"
if tools/web.sh build >"$scratch/web.log" 2>&1 && command -v chromium >/dev/null && [ -d build/web-node/node_modules ]; then
    node tools/web/bench.mjs "$runs"
    echo "== the browser version on a phone over a mobile link (bench/web/bench.mjs: CPU slowed 4x, 150 ms a response, 1.6 Mbit/s; about 5 minutes)"
    node bench/web/bench.mjs 3
else
    echo "skipped: needs tools/web.sh build, chromium and tests/web/run.sh's driver (run tools/web.sh test once)"
fi
