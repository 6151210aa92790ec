#!/usr/bin/env bash
# Builds the map and game file fuzzers with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs each for half of the given
# seconds on a copy of its committed seed corpus; any crash, leak or hang fails.
#   tools/fuzz.sh SECONDS
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$top/build/fuzz"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_FUZZ=ON -DTESS_TESTS=OFF \
      -DTESS_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzz_load_map fuzz_load_game -j "$(nproc)"

each=$(( seconds / 2 ))
[ "$each" -ge 1 ] || each=1
for kind in map game; do
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$top/tests/fuzz/corpus/$kind/"* "$work/"
  log="$build/fuzz-$kind.log"
  echo "Fuzzing $kind loading for $each s"
  # A fixed seed and run count make the test command's run repeatable; set
  # TESS_FUZZ_SEED (and a larger TESS_FUZZ_RUNS) to explore further by hand.
  if ! "$build/tests/fuzz/fuzz_load_$kind" -seed="${TESS_FUZZ_SEED:-1}" \
      -runs="${TESS_FUZZ_RUNS:-50000}" -max_total_time="$each" -timeout=20 \
      -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix="$build/crash-$kind-" "$work" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "Fuzzing $kind loading failed; see $log and $build/crash-$kind-*" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$log" || tail -n 3 "$log"
  rm -rf "$work"
  trap - EXIT
done
echo "Fuzzing passed."
