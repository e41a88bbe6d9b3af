#!/usr/bin/env bash
# The full kill test: every write path killed after each of its statements and at many random
# moments (QUORVANE_TIMED_KILLS per path, 130 unless set), then the table of outcomes. The default
# test run (ctest -L reliability) does the same with 8 random kills per path.
# Arguments go to the test binary (for example --gtest_filter='*ClassDelete*').
set -euo pipefail
source "$(dirname "$0")/setup.sh"
with_tests
ensure_packages
build_quorvane tests_reliability reliability_child quorvane-init
export QT_QPA_PLATFORM=offscreen
QUORVANE_TIMED_KILLS=${QUORVANE_TIMED_KILLS:-130} exec "$QUORVANE_BUILD/tests/tests_reliability" "$@"
