#!/usr/bin/env bash
# A save and a browser fill over a LAN of 0, 1 and 5 ms round trip (bench/latency.cpp: a delay proxy
# on the loopback address), on a throw-away PostgreSQL server; writes build/bench/latency.md and fails
# when either costs more than 1.3 times its statements' round trips plus its time with no delay.
# Not part of the tests: times are judged here only.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
with_tests
source "$QUORVANE_ROOT/scripts/throwaway-server.sh"
QUORVANE_PACKAGES+=(postgresql-15)
ensure_packages
build_quorvane quorvane-latency
start_throwaway_server
"${run_as[@]}" "$PG_BIN/createdb" -h "$PG_ROOT" -U quorvane quorvane
PGDATABASE=quorvane QT_QPA_PLATFORM=offscreen "$QUORVANE_BUILD/bench/quorvane-latency" \
  "$QUORVANE_BUILD/bench/latency.md" 2> >(grep -v propagateSizeHints >&2)
