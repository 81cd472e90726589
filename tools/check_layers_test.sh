#!/usr/bin/env bash
# The folder-order check itself: it passes on a copy of the tree with no
# git beside it, fails there once a wrong include is planted (in a file git
# has never seen, or in main, a fuzzer, a tool or the benchmark), fails on
# a loop among the folders' lines, fails on a new folder of sources that
# has no line, and fails on a tree with no source.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
for folder in $(sed -n 's/^\([a-z]*\):.*/\1/p' "$root/cmake/layers.txt") cmake; do
  cp -r "$root/$folder" "$work/tree/"
done
check() { "$work/tree/tools/check_layers.sh" >"$work/out"; }

check || { cat "$work/out"; echo "the clean copy did not pass"; exit 1; }
# Each place and an include its layer does not allow, planted and taken out again.
while read -r file included; do
  [ -f "$work/tree/$file" ] && cp "$work/tree/$file" "$work/saved" || rm -f "$work/saved"
  printf '#include "%s"\n' "$included" >>"$work/tree/$file"
  if check; then echo "a wrong include in $file passed"; exit 1; fi
  grep -q "^$file includes $included" "$work/out" || { cat "$work/out"; exit 1; }
  if [ -f "$work/saved" ]; then cp "$work/saved" "$work/tree/$file"; else rm "$work/tree/$file"; fi
done <<'PLANTED'
base/planted.h app/run.h
main/main.cc testing/fake_file_system.h
app/run.cc platform/process.h
fuzz/record_fuzzer.cc bench/floor.cc
tools/make_board.cc app/run.h
bench/floor.cc app/run.h
PLANTED
cp "$work/tree/cmake/layers.txt" "$work/saved"
sed -i 's/^stats: base$/stats: base bbs/' "$work/tree/cmake/layers.txt"
if check; then echo "a loop among the layers passed"; exit 1; fi
grep -q "has a loop" "$work/out" || { cat "$work/out"; exit 1; }
cp "$work/saved" "$work/tree/cmake/layers.txt"
mkdir "$work/tree/report"
printf '#include "platform/process.h"\n' >"$work/tree/report/planted.cc"
if check; then echo "a new folder with no line in layers.txt passed"; exit 1; fi
grep -q "has no line for report" "$work/out" || { cat "$work/out"; exit 1; }
rm -r "$work/tree/report"
check || { cat "$work/out"; echo "the copy did not pass again"; exit 1; }
mkdir "$work/empty"
if "$work/tree/tools/check_layers.sh" "$work/empty" >/dev/null; then echo "a tree with no source passed"; exit 1; fi
echo "the folder-order check fails on a wrong include in each place, on a loop, on a folder with no line and on no sources"
