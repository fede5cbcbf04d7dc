#!/usr/bin/env bash
# Sets up, builds and runs every test: one build per compiler.
#  - g++, RelWithDebInfo without debug information: the unit tests, the command-line test and the window test under Xvfb;
#  - clang++, Debug with AddressSanitizer + UndefinedBehaviorSanitizer: the unit tests again.
# Both builds treat warnings as errors.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

echo "== g++ build"
# Without debug information: the tests need none here (the sanitizer build keeps it for
# its stack traces), and leaving it out compiles the test files about a fifth faster.
# Unity builds (cmake/unity.cmake) in both: a clean build compiles much faster that way.
"$here/tools/setup.sh" "$here/build" -DDUELWISE_WERROR=ON -DDUELWISE_UNITY=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
echo "== tests"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs" --timeout 300

echo "== clang++ build with sanitizers"
DUELWISE_CXX=clang++ DUELWISE_BUILD_TYPE=Debug "$here/tools/setup.sh" "$here/build-clang" \
  -DDUELWISE_SANITIZE=ON -DDUELWISE_BENCH=OFF -DDUELWISE_WERROR=ON -DDUELWISE_UNITY=ON
echo "== unit tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-clang" --output-on-failure -j"$jobs" --timeout 600 -L unit
