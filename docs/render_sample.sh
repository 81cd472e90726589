#!/usr/bin/env bash
# Renders CONNBAR.ANS of the sample board as a caller's terminal shows it:
# docs/sample-found.png. Needs a built connbar (cmake --workflow --preset demo),
# faketime and ansilove (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r examples/board/. "$work"
(cd "$work" && TZ=UTC PROBOARD="$work/PB" faketime '1996-12-24 21:30:00' \
  "$OLDPWD/build/release/connbar" FOUND >/dev/null)
ansilove -q -o docs/sample-found.png "$work/PB/TXTFILES/CONNBAR.ANS"
