#!/usr/bin/env bash
# Many nodes charting one board at once: NODES runs of connbar ALL started
# together on one board, against NODES floor programs started together in
# one folder, in interleaved rounds with the order alternated: each batch's
# wall time and the per-round ratio's minimum and median. Then the statx
# calls of one batch, a process's share of them, against one run alone: a
# run must not inspect more as more nodes run beside it.
# Usage: bench/nodes.sh [NODES] [ROUNDS] (200, 11); needs the bench build
# (cmake --preset bench && cmake --build --preset bench) and strace.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
nodes=${1:-200}
rounds=${2:-11}
build=${CONNBAR_BENCH_BUILD:-$root/build/bench}
for program in connbar connbar_floor make_board; do
  [ -x "$build/$program" ] || { echo "nodes: build the benchmark first ($build/$program)"; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/var/tmp}/connbar-nodes-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/make_board" "$work/PB" --calls 1000 >/dev/null  # charts in PB/TXTFILES
export PROBOARD=$work/PB
batch() {  # batch PROGRAM ARGS...: NODES of it at once, the wall time in ms
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$nodes"); do "$@" >/dev/null 2>&1 & done
  wait
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}
connbar_runs=() floor_runs=() ratios=()
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    c=$(batch "$build/connbar" ALL); f=$(batch "$build/connbar_floor" "$work/PB/BINLOG.PB" "$work/PB")
  else
    f=$(batch "$build/connbar_floor" "$work/PB/BINLOG.PB" "$work/PB"); c=$(batch "$build/connbar" ALL)
  fi
  connbar_runs+=("$c") floor_runs+=("$f")
  ratios+=("$(awk -v c="$c" -v f="$f" 'BEGIN { printf "%.3f", c / f }')")
done
summary() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "min %s, median %s", v[1], v[int((NR + 1) / 2)] }'; }
echo "$nodes nodes at once, $rounds rounds, a batch's wall time:"
echo "  connbar ALL    $(summary "${connbar_runs[@]}") ms"
echo "  floor          $(summary "${floor_runs[@]}") ms"
echo "  ratio          $(summary "${ratios[@]}") (per round)"
if command -v strace >/dev/null; then
  strace -f -qq -c -e trace=statx -o "$work/alone" "$build/connbar" ALL >/dev/null 2>&1
  alone=$(awk '/statx/ { print $4 }' "$work/alone")
  strace -f -qq -c -e trace=statx -o "$work/statx" bash -c "for _ in \$(seq $nodes); do '$build/connbar' ALL >/dev/null 2>&1 & done; wait"
  together=$(awk '/statx/ { print $4 }' "$work/statx")
  echo "statx calls: ${alone:-0} for a run alone; ${together:-0} for a batch of $nodes, $(( ${together:-0} / nodes )) a run"
fi
