#!/usr/bin/env bash
# Checks that the folders include one another one way only, as
# cmake/layers.txt declares it (the file CMakeLists.txt links the libraries
# by): each folder's code may include its own folder and those its line
# names, and what they may include in turn; no folder may reach itself
# through the others. Tests (*_test.cc) are not checked. Reads the working tree of the source
# root given (the one this script is in by default), files git does not
# track included. Prints each include that goes against that order and
# fails if there is one, if a folder has no line, or if it finds no source.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
layers=cmake/layers.txt
[ -f "$layers" ] || { echo "no $layers in $root"; exit 1; }

declare -A direct
while IFS= read -r line; do
  case $line in '#'* | '') continue ;; esac
  direct[${line%%:*}]=${line#*:}
done <"$layers"

# allowed KEY: the folders KEY's code may include, its own folder among them.
allowed() {
  local key=$1 folder=${1%%/*} result="" todo seen=" "
  todo="$folder ${direct[$key]:-}"
  while [ -n "${todo// /}" ]; do
    set -- $todo
    local next=$1
    shift
    todo="$*"
    case $seen in *" $next "*) continue ;; esac
    seen="$seen$next "
    result="$result $next"
    todo="$todo ${direct[$next]:-}"
  done
  echo "${result# }"
}

status=0
checked=0
folders="base stats bbs chart app platform main testing fuzz tools bench"
# A loop: a folder that one of the folders it names may include in turn.
for key in "${!direct[@]}"; do
  for named in ${direct[$key]}; do
    case " $(allowed "$named") " in
      *" $key "*) echo "$layers has a loop: $key names $named, which reaches $key"; status=1 ;;
    esac
  done
done
for folder in $folders; do
  [ -d "$folder" ] || { echo "no folder $folder/ in $root"; status=1; continue; }
  [ -n "${direct[$folder]+set}" ] || { echo "$layers has no line for $folder"; status=1; continue; }
  while IFS= read -r -d '' file; do
    case $file in *_test.cc) continue ;; esac
    key=$folder
    may=$(allowed "$key")
    checked=$((checked + 1))
    while IFS= read -r included; do
      target=${included%%/*}
      [ "$target" = "$included" ] && continue  # a system header
      case " $may " in
        *" $target "*) ;;
        *) echo "$file includes $included: $key may include only $may"; status=1 ;;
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
