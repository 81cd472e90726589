#!/usr/bin/env bash
# The Windows zip: everything in one folder connbar-VERSION/, and every text
# file in it with CR LF line ends and no overstrikes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(connbar VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
zip="$root/build/windows/packages/connbar-$version.zip"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
test "$(ls -A "$work")" = "connbar-$version" || { echo "the zip has no single top folder"; ls -A "$work"; exit 1; }
for file in connbar.exe LICENSE.txt README.txt connbar.txt; do
  test -s "$work/connbar-$version/$file" || { echo "the zip lacks $file"; exit 1; }
done
for text in LICENSE.txt README.txt connbar.txt; do
  file="$work/connbar-$version/$text"
  if grep -q $'[^\r]$' "$file" || grep -q '^$' "$file"; then echo "$text has a line without CR LF"; exit 1; fi
  if grep -q $'\b' "$file"; then echo "$text has overstrikes"; exit 1; fi
done
echo "zip: $(unzip -Z1 "$zip" | tr '\n' ' ')"
