#!/usr/bin/env bash
# Makes the page's icons (src/web/page/icon-192.png, icon-512.png) from the
# game's own art: the menu's house on its sky, inside the safe zone of a
# round or square mask. Run when the art changes; the icons are committed,
# so a build needs no browser.
set -euo pipefail
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp assets/art/menu/house.svg "$scratch/"
cat >"$scratch/icon.html" <<'HTML'
<!doctype html>
<style>
  html, body { margin: 0; width: 100vw; height: 100vh; overflow: hidden; }
  body { background: linear-gradient(#6ec6f5, #a6defc 55%, #d8f3ff); display: flex; align-items: center; justify-content: center; }
  img { width: 72%; height: 72%; object-fit: contain; margin-top: 6%; }
</style>
<img src="house.svg">
HTML
root=()
[ "$(id -u)" -eq 0 ] && root=(--no-sandbox)
for size in 192 512; do
    chromium --headless "${root[@]}" --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$scratch/profile" \
        --window-size="$size,$size" --screenshot="$PWD/src/web/page/icon-$size.png" "file://$scratch/icon.html" 2>/dev/null
done
ls -l src/web/page/icon-*.png
