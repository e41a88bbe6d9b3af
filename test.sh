#!/usr/bin/env bash
# Set everything up and run every test: on xs.mdb, then on a PostgreSQL server.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
build_quorvane
(cd "$QUORVANE_BUILD" && ctest -LE server --output-on-failure -j"$(nproc)" "$@")
# The same tests again against a throw-away PostgreSQL server.
exec "$QUORVANE_ROOT/scripts/server-tests.sh" "$@"
