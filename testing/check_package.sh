#!/usr/bin/env bash
# Builds the Debian package from a fresh clone with dpkg-buildpackage (its
# tests run by dh_auto_test), checks it with lintian, installs it with dpkg,
# runs the installed connbar on a copy of the sample board, finds its manual
# page, and removes it again. Needs root (dpkg), debhelper, lintian, man-db.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q "$root" "$work/connbar"
(cd "$work/connbar" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
  { tail -n 60 "$work/build.log"; exit 1; }

# One version: the package's is the CMake project's.
project_version=$(sed -n 's/^project(connbar VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
package=$(ls "$work"/connbar_*_amd64.deb)
test "$(dpkg-deb -f "$package" Version)" = "$project_version" ||
  { echo "package version $(dpkg-deb -f "$package" Version) is not $project_version"; exit 1; }

# Every error and warning fails, but for the placeholder maintainer address
# a packager sets in debian/control and debian/changelog.
lintian -EI --pedantic --fail-on error,warning --suppress-tags bogus-mail-host "$package"

dpkg -i "$package" >/dev/null
trap 'dpkg -r connbar >/dev/null; rm -rf "$work"' EXIT
board=$(mktemp -d -p "$work")
cp -r /usr/share/doc/connbar/examples/board/. "$board"
(cd "$board" && PROBOARD="$board/PB" /usr/bin/connbar FOUND >"$board/console")
for chart in CONNBAR.ASC CONNBAR.ANS; do
  test -s "$board/PB/TXTFILES/$chart" || { echo "the installed connbar wrote no $chart"; exit 1; }
done
grep -q "Total :  1447 connects" "$board/console"
test "$(/usr/bin/connbar --version)" = "connbar $project_version"
test -f /usr/share/doc/connbar/copyright
test -f /usr/share/doc/connbar/changelog.gz
echo "installed: $(command -v connbar), manual page $(man -w connbar)"
