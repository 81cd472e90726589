#!/usr/bin/env bash
# `cmake --install` puts everything under the prefix it is given, decided at
# install time: the units too, with ExecStart naming the program there;
# DESTDIR goes before every path and never into ExecStart. Run as a user,
# into a prefix of the user's own, as a user installs into ~/.local.
set -euo pipefail
# A build of its own, also when a test run under make (a package build)
# starts it: not a part of that make's jobs.
unset MAKEFLAGS MFLAGS MAKELEVEL
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$root" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCONNBAR_BUILD_TESTS=OFF >/dev/null
cmake --build "$work/build" --target connbar -j "$(nproc)" >/dev/null
check() {  # check ROOT PREFIX [BINARY]: the install under ROOT for PREFIX, the program at BINARY
  local tree=$1 prefix=$2 binary=${3:-$2/bin/connbar}
  for file in "${binary#"$prefix"/}" share/man/man1/connbar.1 lib/systemd/system/connbar@.service lib/systemd/system/connbar@.timer; do
    case $file in /*) path=$tree$file ;; *) path=$tree$prefix/$file ;; esac
    test -f "$path" || { echo "no $file under ${tree:-/}"; find "$work" -path "$work/build" -prune -o -print; exit 1; }
  done
  grep -qx "ExecStart=$binary \$CONNBAR_OPTIONS \$CONNBAR_LAYOUT" "$tree$prefix/lib/systemd/system/connbar@.service" ||
    { echo "ExecStart does not name $binary"; grep ExecStart "$tree$prefix/lib/systemd/system/connbar@.service"; exit 1; }
}
cmake --install "$work/build" --prefix "$work/home/.local" >/dev/null
check "" "$work/home/.local"
DESTDIR="$work/stage" cmake --install "$work/build" --prefix /opt/connbar >/dev/null
check "$work/stage" /opt/connbar
# An absolute program folder (a distribution's /usr/games) is the program's
# place as it stands, never put under the prefix a second time.
cmake -S "$root" -B "$work/build" -DCMAKE_INSTALL_BINDIR=/usr/games >/dev/null
DESTDIR="$work/games" cmake --install "$work/build" --prefix /usr >/dev/null
check "$work/games" /usr /usr/games/connbar
echo "cmake --install put everything under its prefix, the units naming the program there"
