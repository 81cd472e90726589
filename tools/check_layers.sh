#!/usr/bin/env bash
# Checks that the folders include one another one way only:
#   app over chart and bbs, both over stats, over base;
#   platform over base, and only app/main.cc and the tests reach platform.
# Prints each include that goes against that order and fails if there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

allowed() {  # allowed FOLDER: the folders FOLDER's code may include
  case $1 in
    base) echo "base" ;;
    stats) echo "stats base" ;;
    bbs) echo "bbs stats base" ;;
    chart) echo "chart stats base" ;;
    app) echo "app chart bbs stats base" ;;
    platform) echo "platform base" ;;
  esac
}

# The sources of a folder: those git tracks, or every one outside a git checkout.
sources() {
  git ls-files "$1/*.h" "$1/*.cc" 2>/dev/null || find "$1" -name '*.h' -o -name '*.cc'
}

status=0
for folder in base stats bbs chart app platform; do
  for file in $(sources "$folder"); do
    case $file in *_test.cc | *_fuzzer.cc | app/main.cc) continue ;; esac
    while IFS= read -r included; do
      target=${included%%/*}
      [ "$target" = "$included" ] && continue  # a system header
      case " $(allowed "$folder") " in
        *" $target "*) ;;
        *) echo "$file includes $included: $folder may include only $(allowed "$folder")"; status=1 ;;
      esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done
[ $status -eq 0 ] && echo "the folders include one another one way"
exit $status
