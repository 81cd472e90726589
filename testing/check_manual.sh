#!/usr/bin/env bash
# The manual for each host keeps every line of its source but the other
# host's blocks and the block markers: made as the build makes it, it is
# compared with what awk takes from the source.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source="$root/docs/connbar.1.in"
for host in posix windows; do
  other=$([ "$host" = posix ] && echo windows || echo posix)
  cmake -DIN="$source" -DOUT="$work/$host.1" -DHOST="$host" -P "$root/cmake/manual_for_host.cmake"
  awk -v host="$host" -v other="$other" '
    $0 == ".\\\" {" other { skipping = 1; next }
    index($0, ".\\\" }" other) == 1 { skipping = 0; next }  # a block ends at its marker, whatever follows it
    $0 == ".\\\" {" host || $0 == ".\\\" }" host { next }
    !skipping { print }' "$source" | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' >"$work/$host.expected"
  if ! diff -u "$work/$host.expected" "$work/$host.1"; then
    echo "the $host manual lost or changed the lines above"
    exit 1
  fi
done
# A marker with text after it fails the build rather than hide that text.
printf '.TH X 1\n.\\" }windows text\n' >"$work/marker.in"
if cmake -DIN="$work/marker.in" -DOUT="$work/marker.1" -DHOST=posix -P "$root/cmake/manual_for_host.cmake" 2>/dev/null; then
  echo "a marker line with text after it was taken"
  exit 1
fi
echo "each host's manual has every line of its source"
