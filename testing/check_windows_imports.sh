#!/usr/bin/env bash
# Checks that the Windows connbar.exe imports only functions that Windows XP
# SP3 has: each import must stand in testing/windows_imports.txt. Also that it
# is a 32-bit program, which runs on 32-bit and 64-bit Windows alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/windows/connbar.exe}
objdump=i686-w64-mingw32-objdump
command -v "$objdump" >/dev/null || { echo "check_windows_imports: $objdump is missing (mingw-w64)" >&2; exit 1; }
"$objdump" -f "$exe" | grep -q 'file format pei-i386' || { echo "check_windows_imports: $exe is no 32-bit program" >&2; exit 1; }
imports=$("$objdump" -p "$exe" |
  awk '/DLL Name:/ {dll = $3} /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ {print dll, $3}' | sort -u)
[ -n "$imports" ] || { echo "check_windows_imports: no import found in $exe" >&2; exit 1; }
unlisted=$(comm -23 <(echo "$imports") <(grep -v '^#' "$root/testing/windows_imports.txt" | sort -u))
if [ -n "$unlisted" ]; then
  echo "check_windows_imports: $exe imports what no one has confirmed Windows XP SP3 has:" >&2
  echo "$unlisted" >&2
  exit 1
fi
echo "check_windows_imports: $(echo "$imports" | wc -l) imports, all in testing/windows_imports.txt"
