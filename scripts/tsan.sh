#!/usr/bin/env bash
# Builds only the test targets labelled tsan and runs those tests.
set -euo pipefail
build=$1 jobs=$2
cmake --build "$build" -j "$jobs" --target tsan_tests
cd "$build"
if ctest -N -L tsan | grep -q 'Total Tests: 0'; then
  echo "tsan: no threaded suites"
  exit 0
fi
ctest -j "$jobs" --output-on-failure --timeout 300 -L tsan
