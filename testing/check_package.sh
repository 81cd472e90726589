#!/usr/bin/env bash
# Builds the Debian package from a fresh clone with dpkg-buildpackage (its
# tests run by dh_auto_test), checks it with lintian, installs it with dpkg,
# runs the installed connbar on a copy of the sample board, finds its manual
# page, and removes it again. Needs root (dpkg), debhelper, lintian, man-db.
# With CONNBAR_PACKAGE_BUILDER=USER the package is built by that user, who
# is not root, as Debian's build machines build it: the tests that only root
# can run then skip, each saying why.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
builder=${CONNBAR_PACKAGE_BUILDER:-}
work=$(mktemp -d)
etc_made=no
[ -d /etc/connbar ] || etc_made=yes
# Leaves the machine as it was found.
cleanup() {
  dpkg -r connbar >/dev/null 2>&1 || true
  rm -f /etc/connbar/ci-check.conf
  [ "$etc_made" = no ] || rmdir /etc/connbar 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
git clone -q "$root" "$work/connbar"
as_builder() {  # as_builder COMMAND...: run by the builder, or by root when there is none
  if [ -n "$builder" ]; then runuser -u "$builder" -- "$@"; else "$@"; fi
}
[ -z "$builder" ] || chown -R "$builder": "$work"
project_version=$(sed -n 's/^project(connbar VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")

# The tree as a newcomer leaves it: the README's demo and test run in it.
(cd "$work/connbar" && as_builder env HOME="$work" cmake --workflow --preset demo >"$work/readme.log" 2>&1 &&
  as_builder env HOME="$work" cmake --workflow --preset test >>"$work/readme.log" 2>&1) ||
  { tail -n 40 "$work/readme.log"; exit 1; }
# The orig tarball the README names, made first, so that the build makes
# the source package too: one .changes of source and binary.
(cd "$work/connbar" && as_builder tools/make_orig_tarball.sh >/dev/null)
tar -tzf "$work/connbar_$project_version.orig.tar.gz" >"$work/orig.list"
grep -q "^connbar-$project_version/CMakeLists.txt$" "$work/orig.list"
if grep -q "/debian/" "$work/orig.list"; then echo "the orig tarball holds debian/"; exit 1; fi
(cd "$work/connbar" && as_builder env HOME="$work" dpkg-buildpackage -us -uc >"$work/build.log" 2>&1) ||
  { tail -n 60 "$work/build.log"; exit 1; }

# A build with every test run (as root none skipped, as a user only those
# that need root), and no compiler warning under Debian's flags.
grep -qE '100% tests passed, 0 tests failed out of [1-9]' "$work/build.log" || { echo "the package build ran no test"; exit 1; }
if [ -z "$builder" ] && grep -E '\(Skipped\)|tests did not run' "$work/build.log"; then echo "a test skipped in the package build"; exit 1; fi
if grep -E '(^|: )warning:' "$work/build.log"; then echo "the package build warned"; exit 1; fi

# One version: the package's upstream version is the CMake project's, with
# the first Debian revision.
package="$work/connbar_${project_version}-1_amd64.deb"
test -f "$package" || { echo "no $package"; ls "$work"; exit 1; }
test "$(dpkg-deb -f "$package" Version)" = "$project_version-1" ||
  { echo "package version $(dpkg-deb -f "$package" Version) is not $project_version-1"; exit 1; }
test "$(cat "$root/debian/source/format")" = "3.0 (quilt)"

test -f "$work/connbar_$project_version-1.debian.tar.xz"
changes="$work/connbar_${project_version}-1_amd64.changes"
test -f "$changes" || { echo "no $changes"; ls "$work"; exit 1; }

# Every error and warning of the source and the binary fails, but for the
# placeholder maintainer address a packager sets in debian/control and
# debian/changelog, and the ITP bug the sponsor's first upload closes, which
# only the sponsor files.
lintian -EI --pedantic --fail-on error,warning --suppress-tags bogus-mail-host,initial-upload-closes-no-bugs \
  "$changes"

dpkg -i "$package" >/dev/null
board=$(mktemp -d -p "$work")
cp -r /usr/share/doc/connbar/examples/board/. "$board"
(cd "$board" && PROBOARD="$board/PB" /usr/bin/connbar FOUND >"$board/console")
for chart in CONNBAR.ASC CONNBAR.ANS; do
  test -s "$board/PB/TXTFILES/$chart" || { echo "the installed connbar wrote no $chart"; exit 1; }
done
grep -q "Total :  1447 connects" "$board/console"
test "$(/usr/bin/connbar --version)" = "connbar $project_version"
test -f /usr/share/doc/connbar/copyright
test -f /usr/share/doc/connbar/changelog.Debian.gz
# The nightly job: the template units where systemd finds them, verified on
# an instance with its settings, and the examples beside the cron line.
for unit in connbar@.service connbar@.timer; do
  test -f "/lib/systemd/system/$unit" || { echo "no $unit installed"; exit 1; }
  test -f "/usr/share/doc/connbar/examples/systemd/$unit" || { echo "no example $unit"; exit 1; }
done
test -f /usr/share/doc/connbar/examples/cron/connbar
test -f /usr/share/doc/connbar/examples/systemd/myboard.conf
mkdir -p /etc/connbar
cp /usr/share/doc/connbar/examples/systemd/myboard.conf /etc/connbar/ci-check.conf
systemd-analyze verify /lib/systemd/system/connbar@ci-check.service /lib/systemd/system/connbar@ci-check.timer
# An instance runs in a folder of its own: its ExecStart, run there as the
# unit runs it on a board whose CONFIG.PRO is missing, writes its charts
# into that folder and nowhere else (never into /).
unit=/lib/systemd/system/connbar@.service
state=$(sed -n 's/^WorkingDirectory=%S\/connbar\/%i$/\/var\/lib\/connbar\/ci-check/p' "$unit")
[ "$state" = /var/lib/connbar/ci-check ] || { echo "the unit has no working directory of its own"; exit 1; }
grep -qx 'StateDirectory=connbar/%i' "$unit" || { echo "the unit's state folder is not connbar/%i"; exit 1; }
no_config=$(mktemp -d -p "$work")
cp /usr/share/doc/connbar/examples/board/PB/BINLOG.PB "$no_config/"
rm -rf "$state" && mkdir -p "$state"
before=$(ls -A /)
exec_start=$(sed -n 's/^ExecStart=//p' "$unit" | sed 's/\$CONNBAR_OPTIONS //; s/\$CONNBAR_LAYOUT/FOUND/')
code=0
(cd "$state" && PROBOARD="$no_config" $exec_start >/dev/null 2>&1) || code=$?
[ "$code" -eq 1 ] || { echo "the unit's run without CONFIG.PRO exited $code, not 1"; exit 1; }
test -s "$state/CONNBAR.ASC" && test -s "$state/CONNBAR.ANS" ||
  { echo "the unit's run without CONFIG.PRO wrote no charts into its own folder"; exit 1; }
[ "$(ls -A /)" = "$before" ] || { echo "the unit's run wrote into /"; exit 1; }
rm -rf "$state"

# The autopkgtest of the source, against the installed package.
autopkgtest -B "$work/connbar" -- null >"$work/autopkgtest.log" 2>&1 || { tail -n 40 "$work/autopkgtest.log"; exit 1; }
grep -q "sample-board *PASS" "$work/autopkgtest.log"
echo "installed: $(command -v connbar), manual page $(man -w connbar)"
