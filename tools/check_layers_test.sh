#!/usr/bin/env bash
# The folder-order check itself: it passes on a copy of the tree with no
# git beside it, fails there once a base/ file includes app/run.h (a file
# git has never seen), and fails on a folder with no source at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for folder in base stats bbs chart app platform testing tools; do cp -r "$root/$folder" "$work/"; done

"$work/tools/check_layers.sh" >/dev/null || { echo "the clean copy did not pass"; exit 1; }
printf '#include "app/run.h"\n' >"$work/base/planted.h"
if "$work/tools/check_layers.sh" >"$work/out"; then echo "a planted wrong include passed"; exit 1; fi
grep -q '^base/planted.h includes app/run.h' "$work/out" || { cat "$work/out"; exit 1; }
mkdir "$work/empty"
if "$work/tools/check_layers.sh" "$work/empty" >/dev/null; then echo "a tree with no source passed"; exit 1; fi
echo "the folder-order check fails on a wrong include and on no sources"
