#!/usr/bin/env bash
# Installs what drives the game's page: Debian's Chromium, and the test
# driver and the scripts' minifier into build/web-node/ (from tests/web's
# lock file, no browser download). The build needs them
# (tools/web/split.mjs, tools/web/minify.mjs), the tests the driver.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/install-deps.sh chromium
command -v npm >/dev/null || tools/install-deps.sh npm
mkdir -p build/web-node
if ! cmp -s tests/web/package-lock.json build/web-node/package-lock.json || [ ! -d build/web-node/node_modules ]; then
    cp tests/web/package.json tests/web/package-lock.json build/web-node/
    (cd build/web-node && npm ci --no-audit --no-fund --loglevel=error)
fi
