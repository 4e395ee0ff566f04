#!/usr/bin/env bash
# Builds release and prints this machine's numbers: the engine and drawing
# benchmarks, start-up to the first presented menu frame (under Xvfb), the
# stripped binary, peak memory of the running menu, and the package size.
# Numbers are for reading and comparing, never pass/fail.
#
#   tools/bench.sh            everything (about a minute)
#   RUNS=9 tools/bench.sh     more start-up runs (the window's and the page's)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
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
cmake --build --preset release -j "$(nproc)" --target sparkle-house sparkle_bench >"$scratch/build.log" 2>&1 ||
    { tail -30 "$scratch/build.log"; exit 1; }
echo "built $bin and $bench"

echo "== benchmarks (median of 3; Google Benchmark's own 'built as DEBUG' note is about the packaged library)"
"$bench" --benchmark_repetitions=3 --benchmark_display_aggregates_only=true --benchmark_min_time=0.3 \
    2>&1 | grep -E '^(Benchmark|-{10})|_median' | sed 's/_median / /'

if ! command -v xvfb-run >/dev/null; then
    echo "== no xvfb-run: start-up and memory skipped"
else
    export SDL_AUDIODRIVER=dummy
    xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24")
    # One window run; prints the "first frame presented N ms" figure.
    first_frame() {
        local data
        data=$(mktemp -d "$scratch/data.XXXXXX")
        "${xvfb[@]}" "$bin" --run-for 1 --data-dir "$data" 2>&1 |
            sed -n 's/.*first frame presented \([0-9]*\) ms.*/\1/p'
    }
    summary() {  # min and median of the numbers on standard input
        sort -n | awk '{v[NR] = $1} END {
            if (NR == 0) { print "no first frame logged"; exit }
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "min %d ms, median %g ms over %d runs (all: ", v[1], m, NR
            for (i = 1; i <= NR; ++i) printf "%s%s", v[i], i < NR ? " " : ")\n" }'
    }

    echo "== start-up to the first presented menu frame (Xvfb 1920x1080, window 1200x800)"
    for _ in $(seq "$runs"); do first_frame; done | summary
    # The same with SDL's software renderer and no GL behind the window: the
    # difference is the cost of loading the GL driver (Mesa on Xvfb).
    echo -n "  without GL (SDL software renderer): "
    for _ in $(seq 3); do
        SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 first_frame
    done | summary

    echo "== the whole game in a 1200x800 window, as the game opens (tests/scenarios/game/whole_game.scn; a few minutes): longest frame, peak memory"
    "${xvfb[@]}" /usr/bin/time -v "$bin" --scenario tests/scenarios/game/whole_game.scn --screenshots "$scratch/shots" --screen 1200x800 \
        --data-dir "$(mktemp -d "$scratch/data.XXXXXX")" >"$scratch/whole.log" 2>&1 || true
    grep -E '^window frames' "$scratch/whole.log" || echo "no frame report (see the scenario's output)"
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$scratch/whole.log")
    echo "max RSS: ${rss:-?} KiB ($(( ${rss:-0} / 1024 )) MiB)"

    echo "== peak memory of the running menu (3 s)"
    "${xvfb[@]}" /usr/bin/time -v "$bin" --run-for 3 --data-dir "$(mktemp -d "$scratch/data.XXXXXX")" \
        >"$scratch/time.log" 2>&1 || true
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$scratch/time.log")
    echo "max RSS: ${rss:-?} KiB ($(( ${rss:-0} / 1024 )) MiB)"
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
else
    echo "skipped: needs tools/web.sh build, chromium and tests/web/run.sh's driver (run tools/web.sh test once)"
fi
