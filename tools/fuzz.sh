#!/usr/bin/env bash
# Builds the map and game file fuzzers and the play-after-load fuzzer with clang
# (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build/fuzz and runs each
# for a third of the given seconds on a copy of its committed seed corpus; any crash,
# leak or hang fails.
#   tools/fuzz.sh SECONDS
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$top/build/fuzz"

cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESS_FUZZ=ON -DTESS_TESTS=OFF \
      -DTESS_BENCH=OFF -DCMAKE_CXX_COMPILER=clang++ >/dev/null
# Each target with the corpus it starts from.
targets="fuzz_load_map:map fuzz_load_game:game fuzz_play_game:game"
cmake --build "$build" --target fuzz_load_map fuzz_load_game fuzz_play_game -j "$(nproc)"

each=$(( seconds / 3 ))
[ "$each" -ge 1 ] || each=1
for pair in $targets; do
  target=${pair%%:*}
  corpus=${pair##*:}
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$top/tests/fuzz/corpus/$corpus/"* "$work/"
  log="$build/$target.log"
  echo "Running $target for $each s"
  # A fixed seed and run count make the test command's run repeatable; set
  # TESS_FUZZ_SEED (and a larger TESS_FUZZ_RUNS) to explore further by hand.
  if ! "$build/tests/fuzz/$target" -seed="${TESS_FUZZ_SEED:-1}" \
      -runs="${TESS_FUZZ_RUNS:-50000}" -max_total_time="$each" -timeout=20 \
      -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 -close_fd_mask=1 \
      -artifact_prefix="$build/crash-$target-" "$work" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target failed; see $log and $build/crash-$target-*" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$log" || tail -n 3 "$log"
  rm -rf "$work"
  trap - EXIT
done
echo "Fuzzing passed."
