#!/usr/bin/env bash
# Runs the data-layer and screen tests a second time (ctest label server) against a throw-away
# PostgreSQL 15 server: initdb into a temporary folder as an unprivileged user, a unix socket in that
# folder and no TCP port, stopped and removed at the end whatever happens. Arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
with_tests
# The server itself is needed by this run only, not by the program.
QUORVANE_PACKAGES+=(postgresql-15)
ensure_packages
build_quorvane

PG_BIN=/usr/lib/postgresql/15/bin

# The server refuses to run as root; CI does, so the server runs as nobody then.
run_as=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=nobody
  run_as=(runuser -u nobody --)
fi

PG_ROOT=$(mktemp -d /tmp/quorvane-pg.XXXXXX)
chmod 755 "$PG_ROOT"
chown "$owner" "$PG_ROOT"
stop_server() {
  "${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_ROOT/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_ROOT"
}
trap stop_server EXIT

# C collation: texts sort by code point, as SQLite's binary collation sorts them.
"${run_as[@]}" "$PG_BIN/initdb" -D "$PG_ROOT/data" -U quorvane --auth=trust --encoding=UTF8 --no-locale \
  >"$PG_ROOT/initdb.log"
# Throw-away data: no syncs; a connection for each test process and a few more.
"${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_ROOT/data" -l "$PG_ROOT/server.log" -w start \
  -o "-c listen_addresses='' -c unix_socket_directories='$PG_ROOT' -c fsync=off -c synchronous_commit=off \
      -c full_page_writes=off -c max_connections=$((4 * $(nproc) + 20))" >/dev/null
"${run_as[@]}" "$PG_BIN/createdb" -h "$PG_ROOT" -U quorvane quorvane

# The tests find the server through the PostgreSQL environment; each makes a schema of its own.
export PGHOST="$PG_ROOT" PGPORT=5432 PGUSER=quorvane PGDATABASE=quorvane
cd "$QUORVANE_BUILD"
ctest -L server --no-tests=error --output-on-failure -j"$(nproc)" "$@"
