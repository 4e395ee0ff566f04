#!/usr/bin/env bash
# Installs what is missing, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cat <<'MSG'
There is no display here, so the game's window cannot open.
Play it headless instead, driven by a scenario (see docs/scenarios.md):
  build/release/sparkle-house --headless --scenario tests/scenarios/game/bedroom.scn --screenshots shots
or in a virtual display:
  xvfb-run -a -s "-screen 0 1920x1080x24" build/release/sparkle-house
MSG
  exit 0
fi
exec build/release/sparkle-house "$@"
