#!/usr/bin/env bash
# The folder-order check itself: it passes on a copy of the tree with no
# git beside it, fails there once a wrong include is planted (in a file git
# has never seen, or in main, a fuzzer, a tool or the benchmark), and fails
# on a folder with no source at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  for folder in base stats bbs chart app platform testing tools bench cmake; do cp -r "$root/$folder" "$work/tree/"; done
}

copy
"$work/tree/tools/check_layers.sh" >/dev/null || { echo "the clean copy did not pass"; exit 1; }
# Each place and an include its layer does not allow.
while read -r file included; do
  copy
  printf '#include "%s"\n' "$included" >>"$work/tree/$file"
  if "$work/tree/tools/check_layers.sh" >"$work/out"; then echo "a wrong include in $file passed"; exit 1; fi
  grep -q "^$file includes $included" "$work/out" || { cat "$work/out"; exit 1; }
done <<'PLANTED'
base/planted.h app/run.h
app/main.cc testing/fake_file_system.h
app/run.cc platform/process.h
bbs/record_fuzzer.cc app/run.h
tools/make_board.cc base/status.h
bench/floor.cc app/run.h
PLANTED
mkdir "$work/empty"
if "$work/tree/tools/check_layers.sh" "$work/empty" >/dev/null; then echo "a tree with no source passed"; exit 1; fi
echo "the folder-order check fails on a wrong include in each place and on no sources"
