#!/usr/bin/env bash
# Runs the data-layer and screen tests a second time against a throw-away PostgreSQL 15 server:
# initdb into a temporary folder as an unprivileged user, a unix socket in that folder, no TCP port,
# stopped and removed at the end whatever happens. Extra arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
QUORVANE_PACKAGES+=(postgresql-15)
ensure_packages

PG_BIN=/usr/lib/postgresql/15/bin
SERVER_BUILD="$QUORVANE_ROOT/build-server"

cmake -S "$QUORVANE_ROOT" -B "$SERVER_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SERVER_TESTS=ON >/dev/null
cmake --build "$SERVER_BUILD" -j"$(nproc)"

# The server refuses to run as root; CI does, so the server runs as nobody (or as the caller).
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
# Throw-away data: no fsync; one connection per test process.
"${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_ROOT/data" -l "$PG_ROOT/server.log" -w start \
  -o "-c listen_addresses='' -c unix_socket_directories='$PG_ROOT' -c fsync=off -c synchronous_commit=off \
      -c full_page_writes=off -c max_connections=200" >/dev/null

# The tests find the server through the PostgreSQL environment.
export QUORVANE_TEST_SERVER=1 PGHOST="$PG_ROOT" PGPORT=5432 PGUSER=quorvane PGDATABASE=quorvane
"${run_as[@]}" "$PG_BIN/createdb" -h "$PG_ROOT" -U quorvane quorvane

cd "$SERVER_BUILD"
ctest -L server --output-on-failure -j"$(nproc)" "$@"
