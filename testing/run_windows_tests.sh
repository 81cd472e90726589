#!/usr/bin/env bash
# Cross-builds connbar and its tests for 32-bit Windows with mingw-w64 and
# runs the tests under 32-bit wine in a fresh prefix; checks that the exe
# imports only what Windows XP SP3 has; runs it on the sample board beside
# the Linux build and compares the bulletins; checks the zip. Under wine the
# clock cannot be pinned (faketime does not reach a Windows program), so
# charts are compared without their date and time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
for tool in i686-w64-mingw32-g++-posix wine wineboot; do
  command -v "$tool" >/dev/null || { echo "run_windows_tests: $tool is missing"; exit 1; }
done
cmake --preset windows >/dev/null
cmake --build --preset windows
testing/check_windows_imports.sh build/windows/connbar.exe

export WINEPREFIX="$root/build/windows/wineprefix" WINEARCH=win32 WINEDEBUG=-all
rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || true
# On a pseudo-terminal, so that wine gives the tests a console of their own:
# the legacy console's test draws on a screen buffer of it and reads it back.
command -v script >/dev/null || { echo "run_windows_tests: script is missing"; exit 1; }
tests_log=$(mktemp)
for tests in connbar_tests connbar_e2e_tests; do
  TZ=UTC script -qfec "wine build/windows/$tests.exe >'$tests_log' 2>&1" /dev/null >/dev/null ||
    { cat "$tests_log"; rm -f "$tests_log"; echo "the Windows tests ($tests) failed"; exit 1; }
  cat "$tests_log"
  if grep -q "SKIPPED" "$tests_log"; then rm -f "$tests_log"; echo "a Windows test skipped"; exit 1; fi
done
rm -f "$tests_log"

# The sample board under both builds, at the same minute: the bulletins
# the same bytes but for the date and time of their header line.
linux=${CONNBAR_LINUX_BINARY:-$root/build/dev/connbar}
if [ ! -x "$linux" ]; then cmake --preset dev >/dev/null && cmake --build --preset dev --target connbar; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sample board's CONFIG.PRO names C:\PB\TXTFILES\: on Windows the board
# is C:\PB of the wine prefix.
cp -r examples/board "$work/linux"
rm -rf "$WINEPREFIX/drive_c/PB"
cp -r examples/board/PB "$WINEPREFIX/drive_c/PB"
(cd "$work/linux" && PROBOARD="$work/linux/PB" "$linux" FOUND >/dev/null)
# As the Task Scheduler runs it: the batch file of README.txt, started in
# C:\Windows\System32, with connbar.exe in C:\PB\CONNBAR\.
mkdir -p "$WINEPREFIX/drive_c/PB/CONNBAR"
cp build/windows/connbar.exe "$WINEPREFIX/drive_c/PB/CONNBAR/"
batch() { sed -n '/^    @echo off/,/^    exit \/b/{s/^    //;p}' docs/README-windows.txt | sed 's/$/\r/'; }
batch | grep -q "^set CONNBAR_ARGS=FOUND" || { echo "no batch file in README.txt"; exit 1; }
# The batch file for a run with these layout words, and the exit code its
# log must keep: a digit before ">>" would be taken for a stream number.
run_batch() {
  local words=$1 expected=$2
  batch | sed "s/^set CONNBAR_ARGS=FOUND/set CONNBAR_ARGS=$words/" >"$WINEPREFIX/drive_c/PB/CONNBAR.BAT"
  rm -f "$WINEPREFIX/drive_c/PB/CONNBAR.LOG"
  local code=0
  (cd "$WINEPREFIX/drive_c/windows/system32" && wine cmd /c 'C:\PB\CONNBAR.BAT' >/dev/null 2>&1) || code=$?
  [ "$code" -eq "$expected" ] || { echo "the batch file ($words) exited $code, not $expected"; exit 1; }
  grep -qE "exit code ${expected}("$'\r'")?\$" "$WINEPREFIX/drive_c/PB/CONNBAR.LOG" ||
    { echo "the batch file's log has no dated exit code $expected"; cat "$WINEPREFIX/drive_c/PB/CONNBAR.LOG"; exit 1; }
  grep -qE "connbar ${words}("$'\r'")?\$" "$WINEPREFIX/drive_c/PB/CONNBAR.LOG" ||
    { echo "the batch file's log does not name the run's words ($words)"; cat "$WINEPREFIX/drive_c/PB/CONNBAR.LOG"; exit 1; }
}
cp "$WINEPREFIX/drive_c/PB/BINLOG.PB" "$work/BINLOG.PB"
run_batch 28800 2
rm "$WINEPREFIX/drive_c/PB/BINLOG.PB"
run_batch FOUND 1
{ cat "$work/BINLOG.PB"; printf x; } >"$WINEPREFIX/drive_c/PB/BINLOG.PB"
run_batch FOUND 100
cp "$work/BINLOG.PB" "$WINEPREFIX/drive_c/PB/BINLOG.PB"
run_batch FOUND 0
run_batch "--by-hour FOUND" 0
test -s "$WINEPREFIX/drive_c/PB/TXTFILES/CONNHOUR.ASC" || { echo "the batch file's options wrote no CONNHOUR.ASC"; exit 1; }
rm -f "$WINEPREFIX"/drive_c/PB/TXTFILES/CONNHOUR.*
echo "the batch file of README.txt logs exit codes 2, 1, 100 and 0 and the run's words"
# README.txt's "Running it" lines, as written, from the folder a new
# command prompt starts in.
sed -n '/^Running it$/,/^Layouts:/{/^    /{s/^    //;s/$/\r/;p}}' docs/README-windows.txt >"$WINEPREFIX/drive_c/RUNNING.BAT"
grep -q '^C:\\PB\\CONNBAR\\connbar.exe FOUND' "$WINEPREFIX/drive_c/RUNNING.BAT" || { echo "no Running it lines in README.txt"; exit 1; }
rm -f "$WINEPREFIX"/drive_c/PB/TXTFILES/CONNBAR.*
(cd "$WINEPREFIX/drive_c/windows/system32" && wine cmd /c 'C:\RUNNING.BAT' >/dev/null 2>&1) ||
  { echo "README.txt's Running it lines failed as written"; exit 1; }
test -s "$WINEPREFIX/drive_c/PB/TXTFILES/CONNBAR.ASC" || { echo "README.txt's Running it lines wrote no chart"; exit 1; }
echo "README.txt's Running it lines chart the board as written"
undated() { sed -E 's/generated on [ 0-9]{2} [A-Z][a-z]{2} [0-9]{4} at [ 0-9]{2}:[0-9]{2}/generated on (date)/' "$1"; }
for chart in CONNBAR.ASC CONNBAR.ANS; do
  cmp <(undated "$work/linux/PB/TXTFILES/$chart") <(undated "$WINEPREFIX/drive_c/PB/TXTFILES/$chart") ||
    { echo "$chart of connbar.exe differs from the Linux build's"; exit 1; }
done
echo "connbar.exe wrote the sample board's bulletins as the Linux build does"

# A board in DOSBox (mount c C:\EMU): its CONFIG.PRO names C:\PB\TXTFILES\,
# which is C:\EMU\PB\TXTFILES\ on Windows. The board's drive is inferred from
# PROBOARD; the real C:\PB\TXTFILES beside it is left alone.
rm -rf "$WINEPREFIX/drive_c/EMU"
mkdir -p "$WINEPREFIX/drive_c/EMU"
cp -r examples/board/PB "$WINEPREFIX/drive_c/EMU/PB"
rm -f "$WINEPREFIX"/drive_c/EMU/PB/TXTFILES/CONNBAR.*
printf 'the real board' >"$WINEPREFIX/drive_c/PB/TXTFILES/CONNBAR.ASC"
printf 'the real board' >"$WINEPREFIX/drive_c/PB/TXTFILES/CONNBAR.ANS"
cp -r "$WINEPREFIX/drive_c/PB/TXTFILES" "$work/real_txtfiles"
for variables in "" "CONNBAR_DRIVE_C=C:\\EMU"; do
  (cd "$WINEPREFIX/drive_c/windows/system32" &&
    env PROBOARD='C:\EMU\PB' $variables wine "$root/build/windows/connbar.exe" FOUND >/dev/null 2>&1) ||
    { echo "connbar.exe did not chart the DOSBox board ($variables)"; exit 1; }
  for chart in CONNBAR.ASC CONNBAR.ANS; do
    test -s "$WINEPREFIX/drive_c/EMU/PB/TXTFILES/$chart" || { echo "no $chart in C:\EMU\PB\TXTFILES ($variables)"; exit 1; }
  done
  diff -r "$work/real_txtfiles" "$WINEPREFIX/drive_c/PB/TXTFILES" >/dev/null ||
    { echo "the real C:\PB\TXTFILES was touched ($variables)"; exit 1; }
  rm -f "$WINEPREFIX"/drive_c/EMU/PB/TXTFILES/CONNBAR.*
done
echo "connbar.exe charted a DOSBox board into its mapped folder and left C:\PB alone"

# The sample board copied into the folder $1 with a TXTFILES folder, its
# CONFIG.PRO naming the chart directory $2: printf's text, so that a byte
# of code page 437 can stand as \216.
copy_sample_board() {
  rm -rf "$1"
  mkdir -p "$1/TXTFILES"
  cp examples/board/PB/BINLOG.PB examples/board/PB/CONFIG.PRO "$1/"
  # shellcheck disable=SC2059 # the chart directory is printf's text on purpose
  printf "$2\\0" | dd of="$1/CONFIG.PRO" bs=1 seek=117 conv=notrunc status=none
}

# Boards in folders named in Cyrillic and in CJK, which code page 437 has no
# letters for: the names go from the system to the system as UTF-16, the
# board is opened and charted, and an ASCII log shows each byte of their
# UTF-8 as "?", as the Linux build does.
# (wine takes the Unix environment and names as UTF-8.)
for folder in "Доска" "公告板"; do
  dir="$WINEPREFIX/drive_c/$folder"
  copy_sample_board "$dir" 'TXTFILES\\'
  (cd "$dir" && LC_ALL=C.UTF-8 PROBOARD="C:\\$folder" wine "$root/build/windows/connbar.exe" FOUND >/dev/null 2>"$work/err") ||
    { cat "$work/err"; echo "connbar.exe did not chart the board in C:\\$folder"; exit 1; }
  cmp <(undated "$work/linux/PB/TXTFILES/CONNBAR.ASC") <(undated "$dir/TXTFILES/CONNBAR.ASC") ||
    { echo "the chart in C:\\$folder differs from the Linux build's"; exit 1; }
  rm "$dir/BINLOG.PB"
  code=0
  (cd "$dir" && LC_ALL=C.UTF-8 PROBOARD="C:\\$folder" wine "$root/build/windows/connbar.exe" FOUND >/dev/null 2>"$work/err") || code=$?
  marks=$(printf '%s' "$folder" | LC_ALL=C sed 's/./?/g')  # a ? a byte, as on Linux
  [ "$code" -eq 1 ] && grep -qiF "C:\\$marks\\BINLOG.PB" "$work/err" ||
    { cat "$work/err"; echo "the note on C:\\$folder is not ASCII with its letters as ? (exit $code)"; exit 1; }
done
echo "connbar.exe charted boards in Cyrillic and CJK folders"

# A board whose CONFIG.PRO names an absolute chart folder with a letter of
# code page 437 (C:\BÄR\TXTFILES\, Ä as byte 0x8E, as DOS wrote it): the
# charts land in that folder, its name given to Windows as Unicode.
dir="$WINEPREFIX/drive_c/BÄR"
copy_sample_board "$dir" 'C:\\B\216R\\TXTFILES\\'
(cd "$WINEPREFIX/drive_c" && LC_ALL=C.UTF-8 PROBOARD='C:\BÄR' wine "$root/build/windows/connbar.exe" FOUND >/dev/null 2>"$work/err") ||
  { cat "$work/err"; echo "connbar.exe did not chart the board whose chart folder is C:\BÄR\TXTFILES"; exit 1; }
cmp <(undated "$work/linux/PB/TXTFILES/CONNBAR.ASC") <(undated "$dir/TXTFILES/CONNBAR.ASC") ||
  { echo "the chart in C:\BÄR\TXTFILES differs from the Linux build's"; exit 1; }
echo "connbar.exe charted into a chart folder named with a code-page-437 letter"

# The report options on a board of today's calls (wine's clock is today's,
# so the dates lie well inside the window): the activity bulletins as the
# Linux build writes them but for the date and time, and the JSON, the
# Prometheus file and the SVG checked by the tools their users run.
make_board=${CONNBAR_LINUX_MAKE_BOARD:-$root/build/dev/make_board}
[ -x "$make_board" ] || cmake --build --preset dev --target make_board
rm -rf "$work/today" "$WINEPREFIX/drive_c/PB"
"$make_board" "$work/today/PB" --until today >/dev/null
cp -r "$work/today/PB" "$WINEPREFIX/drive_c/PB"
report=(FOUND --activity --days 90 --label 57600=Telnet --svg board.svg --prom board.prom --json board.json)
(cd "$work/today" && PROBOARD="$work/today/PB" "$linux" "${report[@]}" >/dev/null)
(cd "$WINEPREFIX/drive_c/PB" && PROBOARD='C:\PB' wine "$root/build/windows/connbar.exe" "${report[@]}" >/dev/null 2>"$work/err") ||
  { cat "$work/err"; echo "connbar.exe did not write the report outputs"; exit 1; }
for chart in CONNBAR CONNHOUR CONNWEEK CONNDAYS CONNNODE; do
  for kind in ASC ANS; do
    cmp <(undated "$work/today/PB/TXTFILES/$chart.$kind") <(undated "$WINEPREFIX/drive_c/PB/TXTFILES/$chart.$kind") ||
      { echo "$chart.$kind of connbar.exe differs from the Linux build's"; exit 1; }
  done
done
out="$WINEPREFIX/drive_c/PB"
/usr/bin/python3 -c 'import json, sys, jsonschema
run = json.load(open(sys.argv[2]))
jsonschema.validate(run, json.load(open(sys.argv[1])), cls=jsonschema.Draft202012Validator)
assert run["calls"] > 0 and run["window"]["days"] == 90 and len(run["bulletins"]) == 10, run' \
  docs/connbar-summary.schema.json "$out/board.json" || { echo "the JSON of connbar.exe is not its schema's"; exit 1; }
lint=$(promtool check metrics <"$out/board.prom" 2>&1) && [ -z "$lint" ] ||
  { echo "$lint"; echo "promtool finds fault with the Prometheus file of connbar.exe"; exit 1; }
xmllint --noout "$out/board.svg" && [ -z "$(rsvg-convert -o "$work/board.png" "$out/board.svg" 2>&1)" ] ||
  { echo "the SVG of connbar.exe is not well formed or does not render"; exit 1; }
echo "connbar.exe wrote the activity bulletins, the JSON, the Prometheus file and the SVG"

cpack --preset windows
testing/check_zip.sh
