#!/usr/bin/env bash
# Plays the built site (build/web/) in headless Chromium: installs the driver
# (tools/web/driver.sh), then runs tests/web/*.test.mjs with node's test runner.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/index.html ] || { echo "no build/web/: run tools/web.sh build first" >&2; exit 1; }
tools/web/driver.sh
exec node --test tests/web/
