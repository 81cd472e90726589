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
# The program for 32-bit and 64-bit Windows, and texts for a Windows sysop.
"$root/testing/check_windows_imports.sh" "$work/connbar-$version/connbar.exe" >/dev/null
manual="$work/connbar-$version/connbar.txt"
for posix_only in crontab systemd /usr/bin "PROBOARD=/" "man connbar" "root" "inode" "named pipe" "file-size"; do
  if grep -qF -- "$posix_only" "$manual"; then echo "connbar.txt tells of $posix_only"; exit 1; fi
done
for windows in "set PROBOARD=C:" "schtasks" "cd /d" "/?" "CONNBAR_DRIVE_C" "DOSBox"; do
  grep -qF -- "$windows" "$manual" || { echo "connbar.txt does not tell of $windows"; exit 1; }
done
for windows in "Windows XP SP3" "schtasks /create" "cd /d C:\\PB" "ERRORLEVEL" "Start in" "mount c C:\\EMU" \
  "%DATE% %TIME%" "/st 04:30:00" "/ru SYSTEM"; do
  grep -qF -- "$windows" "$work/connbar-$version/README.txt" || { echo "README.txt does not tell of $windows"; exit 1; }
done
echo "zip: $(unzip -Z1 "$zip" | tr '\n' ' ')"
