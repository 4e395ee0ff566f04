#!/usr/bin/env bash
# Plays the built site (build/web/) in headless Chromium, and in Firefox and
# WebKitGTK's MiniBrowser in windows under Xvfb: installs the driver
# (tools/web/driver.sh) and the other two engines from Debian, then runs
# tests/web/*.test.mjs with node's test runner.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ -f build/web/index.html ] || { echo "no build/web/: run tools/web.sh build first" >&2; exit 1; }
tools/web/driver.sh
tools/install-deps.sh firefox-esr webkit2gtk-driver xvfb xauth
exec node --test tests/web/
