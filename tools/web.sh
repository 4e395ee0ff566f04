#!/usr/bin/env bash
# The game in the browser.
#
#   tools/web.sh build         installs what is missing, builds the site into build/web/
#   tools/web.sh serve [PORT]  serves build/web/ on 127.0.0.1 (default port 8080)
#   tools/web.sh test          builds, then plays it in headless Chromium (tests/web/)
set -euo pipefail
cd "$(dirname "$0")/.."

build() {
    tools/install-deps.sh emscripten binaryen node-acorn cmake make patch xz-utils nlohmann-json3-dev python3 \
        python3-fonttools
    tools/web/build-deps.sh
    tools/web/driver.sh  # the code is split by what the first screens run in Chromium
    local deps=$PWD/build/web-deps
    . "$deps/env.sh"
    emcmake cmake -S . -B build/web-cmake -DCMAKE_BUILD_TYPE=Release \
        -DSPARKLE_TESTS=OFF -DSPARKLE_BENCHMARKS=OFF -DSPARKLE_WEB_DEPS="$deps" \
        -DCMAKE_PREFIX_PATH="$deps/prefix" -DCMAKE_FIND_ROOT_PATH="$deps/prefix" >build/web-cmake.log 2>&1 ||
        { tail -30 build/web-cmake.log; exit 1; }
    cmake --build build/web-cmake -j "$(nproc)" --target sparkle-house sparkle-raster >>build/web-cmake.log 2>&1 ||
        { grep -B2 -A12 -m3 -E 'error|Error' build/web-cmake.log; exit 1; }

    # The site is put together beside the old one and replaces it whole. The
    # menu, the selection and the loading screen come before the first frame;
    # the rooms' files after it (tools/web/pack.py).
    local site=build/web.new
    rm -rf "$site" && mkdir -p "$site"
    cp src/web/page/sparkle.js src/web/page/manifest.webmanifest \
        src/web/page/icon-192.png src/web/page/icon-512.png build/web-cmake/game.{js,wasm} "$site/"
    cat build/web-cmake/raster.js src/web/page/raster-worker.js >"$site/raster-worker.js"
    cp build/web-cmake/raster.wasm "$site/"
    node tools/web/minify.mjs "$site"/{game,sparkle,raster-worker}.js
    /usr/bin/python3 tools/web/pack.py assets "$site" Mainmenu 1-Selection 6-Loading  # Debian's, with its fontTools
    sed "s/@VERSION@/split/g" src/web/page/index.html >"$site/index.html"
    node tools/web/split.mjs "$site" build/web-cmake/game.wasm.orig
    local files version
    files=$(cd "$site" && ls | sort)
    version=$(cat src/web/page/index.html src/web/page/sw.js "$site"/* | sha256sum | cut -c1-16)
    sed "s/@VERSION@/$version/g" src/web/page/index.html >"$site/index.html"
    python3 - "$site" "$version" $files <<'PY'
import json, sys
site, version, files = sys.argv[1], sys.argv[2], sys.argv[3:]
# The page, its manifest and icons by their own names; the rest by version.
plain = {"manifest.webmanifest", "icon-192.png", "icon-512.png"}
urls = ["./"] + [f if f in plain else f"{f}?v={version}" for f in files]
sw = open("src/web/page/sw.js").read()
sw = sw.replace("@VERSION@", version).replace("@FILES@", json.dumps(urls))
open(f"{site}/sw.js", "w").write(sw)
PY
    node tools/web/compress.mjs "$site"  # after sw.js: its file list holds no .gz/.br
    rm -rf build/web && mv "$site" build/web
    echo "web: build/web/ ($(du -sh build/web | cut -f1), version $version)"
}

case ${1:-} in
    build) build ;;
    serve)
        [ -f build/web/index.html ] || { echo "no build/web/ yet: run tools/web.sh build first" >&2; exit 1; }
        exec node tools/web/serve.mjs build/web "${2:-8080}" ;;
    test)
        build
        tests/web/run.sh ;;
    *)
        sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
        exit 2 ;;
esac
