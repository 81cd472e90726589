#!/usr/bin/env bash
# clang-tidy over the Windows sources, with .clang-tidy's checks, as CI runs
# it: the mingw-w64 build's compile commands, read by clang for the same
# target, with the C++ library and Windows headers mingw-w64's g++ uses.
# Run after `cmake --preset windows`; prints every finding and fails on one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
[ -f "$build/compile_commands.json" ] || { echo "tidy_windows: no $build/compile_commands.json"; exit 1; }
compiler=i686-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || { echo "tidy_windows: $compiler is missing"; exit 1; }
extra=(-extra-arg=--target=i686-w64-mingw32)
# The compiler's own search list, but for its built-in headers, which
# clang has of its own.
while read -r dir; do
  case $dir in */include | */include-fixed) [[ $dir == */gcc/* ]] && continue ;; esac
  extra+=("-extra-arg=-isystem$dir")
done < <(echo | "$compiler" -xc++ -E -v - 2>&1 | sed -n '/#include <...> search starts here/,/End of search/{/^ /s/^ //p}')
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Only the project's own files: the googletest sources built with the tests are not ours.
files=$(cd "$root" && git ls-files '*.cc' | grep -v '^fuzz/' | sed "s|^|$root/|" | tr '\n' ' ')
if ! run-clang-tidy-14 -p "$build" -quiet -j "$(nproc)" "${extra[@]}" $files >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
echo "clang-tidy: no finding over the Windows build"
