#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer in a build
# folder of their own, and runs every test under them. Any report fails the test that made it.
# Arguments go to ctest (for example -L students).
set -euo pipefail
source "$(dirname "$0")/setup.sh"
with_tests
ensure_packages

SANITIZE_BUILD="$QUORVANE_ROOT/build-sanitize"
cmake -S "$QUORVANE_ROOT" -B "$SANITIZE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${QUORVANE_CMAKE_OPTIONS[@]}" \
  -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF >/dev/null
# The test executables are run once while building to list their tests: they run sanitized too.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake --build "$SANITIZE_BUILD" -j"$(nproc)"
cd "$SANITIZE_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
