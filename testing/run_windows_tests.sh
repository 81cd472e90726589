#!/usr/bin/env bash
# Cross-builds connbar and its tests for Windows with mingw-w64 and runs the
# tests under wine, the clock pinned by faketime for the end-to-end runs (the
# runs that the test program starts inherit it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset windows >/dev/null
cmake --build --preset windows
export WINEPREFIX="$root/build/windows/wineprefix" WINEDEBUG=-all
wineboot --init >/dev/null 2>&1 || true
TZ=UTC faketime '1995-03-05 09:07:00' wine build/windows/connbar_tests.exe
cpack --preset windows
testing/check_zip.sh
