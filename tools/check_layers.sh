#!/usr/bin/env bash
# Checks that the folders include one another one way only, as
# cmake/layers.txt declares it (the file CMakeLists.txt links the libraries
# by): each folder's code may include its own folder and those its line
# names, and what they may include in turn; no folder may reach itself
# through the others. Tests (*_test.cc) are not checked. Reads the working tree of the source
# root given (the one this script is in by default), files git does not
# track included. Prints each include that goes against that order and
# fails if there is one, if a top-level folder holding .cc or .h files has
# no line, or if it finds no source. The folders are those of the lines.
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
folders="${!direct[*]}"
# Every top-level folder with sources must have its line: a new folder
# without one would include whatever it likes.
for dir in */; do
  dir=${dir%/}
  # Build trees (this project's build/, a package build's obj-*/) are no sources.
  [ "$dir" = build ] || [ -f "$dir/CMakeCache.txt" ] && continue
  [ -n "${direct[$dir]+set}" ] && continue
  if [ -n "$(find "$dir" \( -name '*.h' -o -name '*.cc' \) -print -quit)" ]; then
    echo "$layers has no line for $dir, which holds sources"
    status=1
  fi
done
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
  may=$(allowed "$folder")
  mapfile -d '' files < <(find "$folder" \( -name '*.h' -o -name '*.cc' \) ! -name '*_test.cc' -print0)
  [ ${#files[@]} -eq 0 ] && continue
  checked=$((checked + ${#files[@]}))
  # Every include of the folder's files in one pass: "file:folder/name.h".
  while IFS=: read -r file included; do
    target=${included%%/*}
    case " $may " in
      *" $target "*) ;;
      *) echo "$file includes $included: $folder may include only $may"; status=1 ;;
    esac
  done < <(grep -H '^#include "[^"]*/' "${files[@]}" | sed 's/^\([^:]*\):#include "\([^"]*\)".*/\1:\2/')
done
if [ "$checked" -eq 0 ]; then
  echo "no source found to check in $root"
  exit 1
fi
[ $status -eq 0 ] && echo "the folders include one another one way ($checked files)"
exit $status
