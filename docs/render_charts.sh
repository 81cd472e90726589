#!/usr/bin/env bash
# Pictures of CONNBAR.ANS as a caller's 80-column terminal shows it, taken
# from the screen of a real terminal emulator (xterm on a virtual X display):
#   docs/sample-found.png   the sample board, FOUND
#   docs/telnet-found.png   every remote call at 28800, FOUND (a share of 100.0)
#   docs/busy-all.png       a board of 40000 calls, ALL (five-digit counts)
#   docs/demo-hour.png, demo-week.png, demo-days.png, demo-node.png
#                           the activity bulletins of the demo's board, its
#                           calls dated up to 3 January 2027
# Needs a built connbar and make_board (cmake --workflow --preset demo) and
# Debian's faketime, xvfb, xterm, x11-apps, netpbm and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb; rm -rf "$work"' EXIT
sleep 1

# chart NAME LAYOUT MAKE_BOARD_ARGS...: a board made by make_board, charted.
chart() {
  local name=$1 layout=$2
  shift 2
  mkdir -p "$work/$name/PB/TXTFILES"
  if [ "$name" = sample ]; then
    cp -r examples/board/. "$work/$name"
  else
    build/release/make_board "$work/$name/PB" "$@"
  fi
  (cd "$work/$name" && TZ=UTC PROBOARD="$work/$name/PB" faketime '1996-12-24 21:30:00' \
    "$root/build/release/connbar" "$layout" >/dev/null)
  shoot "$work/$name/PB/TXTFILES/CONNBAR.ANS" "docs/$name-$(echo "$layout" | tr A-Z a-z).png"
}

# shoot FILE PNG: the file shown by xterm at 80x25, the cursor hidden.
shoot() {
  DISPLAY=$display xterm -T connbar-chart -geometry 80x25 -fa 'DejaVu Sans Mono' -fs 11 \
    -bg black -fg '#aaaaaa' -b 0 -bw 0 +sb \
    -e sh -c "printf '\033[?25l'; iconv -f CP437 -t UTF-8 '$1'; sleep 3" &
  local terminal=$!
  sleep 2
  DISPLAY=$display xwd -silent -name connbar-chart | xwdtopnm 2>/dev/null | pnmtopng >"$2"
  wait $terminal
}

chart sample FOUND
chart telnet FOUND --calls 50 --rate 28800 --seed 7
chart busy ALL --calls 40000

# The demo's board, its calls dated up to the day of the pictures.
mkdir -p "$work/demo"
build/release/make_board "$work/demo/PB" --until 2027-01-03
(cd "$work/demo" && TZ=UTC PROBOARD="$work/demo/PB" faketime '2027-01-03 21:30:00' \
  "$root/build/release/connbar" FOUND --activity >/dev/null)
for bulletin in HOUR WEEK DAYS NODE; do
  shoot "$work/demo/PB/TXTFILES/CONN$bulletin.ANS" "docs/demo-$(echo "$bulletin" | tr A-Z a-z).png"
done
