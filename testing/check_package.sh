#!/usr/bin/env bash
# Builds the Debian package, installs it with dpkg, runs the installed
# connbar on a copy of the sample board, finds its manual page, and removes
# it again. Needs root (dpkg) and man-db.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --workflow --preset package >/dev/null
package=$(ls build/release/packages/connbar_*_amd64.deb)
dpkg -i "$package" >/dev/null
trap 'dpkg -r connbar >/dev/null' EXIT
work=$(mktemp -d)
cp -r examples/board/. "$work"
(cd "$work" && PROBOARD="$work/PB" /usr/bin/connbar FOUND >"$work/console")
for chart in CONNBAR.ASC CONNBAR.ANS; do
  test -s "$work/PB/TXTFILES/$chart" || { echo "the installed connbar wrote no $chart"; exit 1; }
done
grep -q "Total :  1447 connects" "$work/console"
test -f /usr/share/doc/connbar/copyright
echo "installed: $(command -v connbar), manual page $(man -w connbar)"
rm -rf "$work"
