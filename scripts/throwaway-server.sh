# A throw-away PostgreSQL 15 server for the tests and the benchmarks (sourced): initdb into a temporary
# folder as an unprivileged user, a unix socket in that folder and no TCP port, stopped and removed
# when the shell exits, whatever happens. After start_throwaway_server: PG_ROOT (the socket folder,
# data in PG_ROOT/data), PG_BIN, run_as (the prefix that runs a command as the server's owner), and
# the PostgreSQL environment (PGHOST, PGPORT, PGUSER) naming its superuser quorvane.
PG_BIN=/usr/lib/postgresql/15/bin

start_throwaway_server() {
  # The server refuses to run as root; CI does, so the server runs as nobody then.
  run_as=()
  local owner
  owner=$(id -un)
  if [ "$(id -u)" -eq 0 ]; then
    owner=nobody
    run_as=(runuser -u nobody --)
  fi
  PG_ROOT=$(mktemp -d /tmp/quorvane-pg.XXXXXX)
  chmod 755 "$PG_ROOT"
  chown "$owner" "$PG_ROOT"
  trap stop_throwaway_server EXIT
  # C collation: texts sort by code point, as SQLite's binary collation sorts them.
  "${run_as[@]}" "$PG_BIN/initdb" -D "$PG_ROOT/data" -U quorvane --auth=trust --encoding=UTF8 --no-locale \
    >"$PG_ROOT/initdb.log"
  # Throw-away data: no syncs; a connection for each test process and a few more.
  "${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_ROOT/data" -l "$PG_ROOT/server.log" -w start \
    -o "-c listen_addresses='' -c unix_socket_directories='$PG_ROOT' -c fsync=off -c synchronous_commit=off \
        -c full_page_writes=off -c max_connections=$((4 * $(nproc) + 20))" >/dev/null
  export PGHOST="$PG_ROOT" PGPORT=5432 PGUSER=quorvane
}

stop_throwaway_server() {
  "${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_ROOT/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_ROOT"
}
