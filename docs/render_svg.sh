#!/usr/bin/env bash
# A picture of connbar --svg as a real browser draws it (headless Chromium):
#   docs/demo-svg.png   the demo's board, FOUND --activity, its calls dated
#                       up to 3 January 2027
# Needs a built connbar and make_board (cmake --workflow --preset demo) and
# Debian's faketime and chromium. The browser is used here only, never in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
browser=$(command -v chromium || command -v chromium-browser) || { echo "render_svg: chromium is missing"; exit 1; }
build/release/make_board "$work/PB" --until 2027-01-03
(cd "$work" && TZ=UTC PROBOARD="$work/PB" faketime '2027-01-03 21:30:00' \
  "$root/build/release/connbar" FOUND --activity --svg "$work/connbar.svg" >/dev/null)
height=$(sed -n 's/.*viewBox="0 0 800 \([0-9]*\)".*/\1/p' "$work/connbar.svg")
sandbox=()
[ "$(id -u)" -eq 0 ] && sandbox=(--no-sandbox)  # Chromium will not start as root without it
"$browser" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
  --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
  --hide-scrollbars --window-size="800,$height" --screenshot="$root/docs/demo-svg.png" \
  "file://$work/connbar.svg" >/dev/null 2>&1
test -s docs/demo-svg.png
echo "docs/demo-svg.png"
