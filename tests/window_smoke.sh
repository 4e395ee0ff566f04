#!/usr/bin/env bash
# The real window under a virtual display for a few seconds: it must open,
# draw the main menu and leave a screenshot that is not blank.
set -euo pipefail
binary=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$binary" --data-dir "$out/data" --run-for 3 --shot-on-exit "$out/window.png"
python3 - "$out/window.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, width = 8, b"", 0
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b"IHDR": width, height = struct.unpack(">II", body[:8])
    if kind == b"IDAT": idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
distinct = len(set(raw[i:i + 3] for i in range(1, len(raw) - 3, 997)))
print(f"window screenshot {width}x{height}, {distinct} distinct sampled colours")
sys.exit(0 if distinct > 20 else "the window's screenshot is blank")
PY
