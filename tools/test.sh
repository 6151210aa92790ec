#!/usr/bin/env bash
# Sets up, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test (unit, dummy-video, end-to-end under Xvfb), then runs the
# file-loading fuzzers for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/setup.sh"
jobs=$(nproc)

cmake -S "$top" -B "$top/build/asan" -DCMAKE_BUILD_TYPE=Debug -DTESS_SANITIZE=ON -DTESS_BENCH=ON >/dev/null
cmake --build "$top/build/asan" -j "$jobs"
(cd "$top/build/asan" && ctest --output-on-failure -j "$jobs")

if [ -f "$top/tests/fuzz/CMakeLists.txt" ]; then
  "$top/tools/fuzz.sh" "${TESS_FUZZ_SECONDS:-60}"
fi
echo "All tests passed."
