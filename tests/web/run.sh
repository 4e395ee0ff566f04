#!/usr/bin/env bash
# Plays the built site (build/web/) in headless Chromium: installs the test
# driver into build/web-node/ (from the lock file, no browser download), then
# runs tests/web/*.test.mjs with node's test runner.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/index.html ] || { echo "no build/web/: run tools/web.sh build first" >&2; exit 1; }
mkdir -p build/web-node
if ! cmp -s tests/web/package-lock.json build/web-node/package-lock.json || [ ! -d build/web-node/node_modules ]; then
    cp tests/web/package.json tests/web/package-lock.json build/web-node/
    (cd build/web-node && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node --test tests/web/
