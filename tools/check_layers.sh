#!/usr/bin/env bash
# Checks that the folders include one another one way only:
#   app over chart and bbs, both over stats, over base;
#   platform over base, and only app/main.cc and the tests reach platform;
#   testing (the tests' helpers) over any of them, and none over testing.
# Reads the working tree of the source root given (the one this script is
# in by default), files git does not track included. Prints each include
# that goes against that order and fails if there is one, or if it finds
# no source to check.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

allowed() {  # allowed FOLDER: the folders FOLDER's code may include
  case $1 in
    base) echo "base" ;;
    stats) echo "stats base" ;;
    bbs) echo "bbs stats base" ;;
    chart) echo "chart stats base" ;;
    app) echo "app chart bbs stats base" ;;
    platform) echo "platform base" ;;
    testing) echo "testing app chart bbs stats base platform" ;;
  esac
}

status=0
checked=0
for folder in base stats bbs chart app platform testing; do
  [ -d "$folder" ] || { echo "no folder $folder/ in $root"; status=1; continue; }
  while IFS= read -r -d '' file; do
    case $file in *_test.cc | *_fuzzer.cc | app/main.cc) continue ;; esac
    checked=$((checked + 1))
    while IFS= read -r included; do
      target=${included%%/*}
      [ "$target" = "$included" ] && continue  # a system header
      case " $(allowed "$folder") " in
        *" $target "*) ;;
        *) echo "$file includes $included: $folder may include only $(allowed "$folder")"; status=1 ;;
      esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" \( -name '*.h' -o -name '*.cc' \) -print0)
done
if [ "$checked" -eq 0 ]; then
  echo "no source found to check in $root"
  exit 1
fi
[ $status -eq 0 ] && echo "the folders include one another one way ($checked files)"
exit $status
