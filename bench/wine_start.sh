#!/usr/bin/env bash
# The start of connbar.exe under 32-bit wine against an empty program built
# with the same toolchain and flags, on a board of one record, in
# interleaved rounds with the order rotated: the per-round ratio's minimum
# and median. Usage: bench/wine_start.sh [ROUNDS] (21); needs the Windows
# build (cmake --preset windows && cmake --build --preset windows).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-21}
exe=$root/build/windows/connbar.exe
[ -x "$exe" ] || { echo "wine_start: build the Windows program first ($exe)"; exit 2; }
for tool in wine i686-w64-mingw32-g++-posix; do
  command -v "$tool" >/dev/null || { echo "wine_start: $tool is missing"; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all
wineboot --init >/dev/null 2>&1 || true
printf 'int main() { return 0; }\n' >"$work/empty.cc"
i686-w64-mingw32-g++-posix -O2 -static -static-libgcc -static-libstdc++ "$work/empty.cc" -o "$work/empty.exe"
board=$WINEPREFIX/drive_c/PB
"$root/build/dev/make_board" "$board" --calls 1 >/dev/null 2>&1 ||
  { cmake --build --preset dev --target make_board >/dev/null && "$root/build/dev/make_board" "$board" --calls 1; }
cp "$exe" "$work/connbar.exe"
wineserver -p 60 || true  # one wine server for every run, as a machine that runs wine keeps one
run() {  # run PROGRAM: its seconds
  local start end
  start=$(date +%s%N)
  (cd "$board" && PROBOARD='C:\PB' wine "$1" ALL >/dev/null 2>&1) || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
run "$work/connbar.exe" >/dev/null  # warm-up
run "$work/empty.exe" >/dev/null
ratios=()
for ((round = 0; round < rounds; ++round)); do
  if ((round % 2 == 0)); then
    a=$(run "$work/connbar.exe")
    b=$(run "$work/empty.exe")
  else
    b=$(run "$work/empty.exe")
    a=$(run "$work/connbar.exe")
  fi
  ratios+=("$a $b")
done
wineserver -k || true
printf '%s\n' "${ratios[@]}" | awk -v rounds="$rounds" '
  { c[NR] = $1 / 1000; e[NR] = $2 / 1000; r[NR] = $1 / $2 }
  function median(a, n,   i, j, t, s) {
    for (i = 1; i <= n; i++) s[i] = a[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
    return n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
  }
  function minimum(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] < m) m = a[i]; return m }
  END {
    printf "%d interleaved rounds under wine, a board of one record:\n", rounds
    printf "  connbar.exe  min %.1f ms, median %.1f ms\n", minimum(c, NR), median(c, NR)
    printf "  empty.exe    min %.1f ms, median %.1f ms\n", minimum(e, NR), median(e, NR)
    printf "  ratio        min %.2f, median %.2f (per round)\n", minimum(r, NR), median(r, NR)
  }'
