#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit tests, the window test under Xvfb,
# then the unit tests again in an AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

echo "== build (warnings are errors)"
"$here/tools/setup.sh" "$here/build" -DDUELWISE_WERROR=ON
echo "== tests"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs" --timeout 300

echo "== sanitizer build"
DUELWISE_BUILD_TYPE=Debug "$here/tools/setup.sh" "$here/build-asan" -DDUELWISE_SANITIZE=ON -DDUELWISE_BENCH=OFF -DDUELWISE_WERROR=ON
echo "== tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs" --timeout 600 -L unit
