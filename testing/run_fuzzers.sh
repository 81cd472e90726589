#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# the seed corpus of small boards. Usage: testing/run_fuzzers.sh [SECONDS]
# A crash leaves its input as crash-* in the current directory; keep it as a
# seed under testing/fuzz_seeds/ once the fault is fixed.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in config_reader connect_log run; do
  corpus=$(mktemp -d)
  echo "fuzzing $target for ${seconds}s"
  # Absolute paths: the run target works inside a directory of its own.
  build/fuzz/${target}_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$root/" "$corpus" "$root/testing/fuzz_seeds/$target" 2>&1 | tail -n 12
  rm -rf "$corpus"
done
