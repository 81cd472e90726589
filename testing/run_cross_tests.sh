#!/usr/bin/env bash
# Builds connbar and every test for other Linux machines with Debian's cross
# compilers and runs the whole suite under qemu-user: armhf (a Raspberry Pi
# with a 32-bit system, Debian's 32-bit build machines), arm64, i386, and
# s390x (big-endian). Prints what each took. Usage: testing/run_cross_tests.sh [ARCH...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(armhf arm64 i386 s390x)
for arch in "${arches[@]}"; do
  start=$(date +%s)
  cmake --preset "$arch" >/dev/null
  cmake --build --preset "$arch" >/dev/null
  built=$(date +%s)
  (cd "build/$arch" && ctest --output-on-failure -j "$(nproc)" --no-tests=error) >"build/$arch/ctest.log" 2>&1 ||
    { cat "build/$arch/ctest.log"; echo "the $arch suite failed"; exit 1; }
  grep -E "tests passed|did not run|Skipped" "build/$arch/ctest.log" || true
  echo "$arch: built in $((built - start)) s, tested in $(($(date +%s) - built)) s"
done
