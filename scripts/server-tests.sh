#!/usr/bin/env bash
# Runs the data-layer and screen tests a second time (ctest label server) against a throw-away
# PostgreSQL 15 server (scripts/throwaway-server.sh). Its database is made by the README's own server
# steps, run as written (tests/external/readme_server.py). Arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
with_tests
source "$(dirname "$0")/throwaway-server.sh"
# The server itself is needed by this run only, not by the program.
QUORVANE_PACKAGES+=(postgresql-15)
ensure_packages
build_quorvane
start_throwaway_server
RUN_AS="${run_as[*]}" PG_ROOT="$PG_ROOT" PG_BIN="$PG_BIN" \
  /usr/bin/python3 "$QUORVANE_ROOT/tests/external/readme_server.py" "$QUORVANE_ROOT/README.md" "$QUORVANE_BUILD"

# The tests find the server through the PostgreSQL environment; each makes a schema of its own.
export PGDATABASE=quorvane
cd "$QUORVANE_BUILD"
ctest -L server --no-tests=error --output-on-failure -j"$(nproc)" "$@"
