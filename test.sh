#!/usr/bin/env bash
# Set everything up and run every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
ensure_packages
build_quorvane
cd "$QUORVANE_BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
