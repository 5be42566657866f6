#!/usr/bin/env bash
# A private PostgreSQL 15 server on the loopback address for the store tests.
# start RUN_DIR: a fresh cluster in RUN_DIR/pgdata (owned by postgres, trust on loopback only),
#                its socket inside RUN_DIR, on port 54329 or the next free one; prints the
#                environment the tests read.
# stop RUN_DIR:  stops that server.
set -euo pipefail
cmd=$1; dir=$2
pgbin=/usr/lib/postgresql/15/bin
pgdata="$dir/pgdata"

as_postgres() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

port_free() {
  ! ss -Hltn "sport = :$1" 2>/dev/null | grep -q .
}

case "$cmd" in
  start)
    port=""
    for p in $(seq 54329 54379); do
      if port_free "$p"; then port=$p; break; fi
    done
    [[ -n "$port" ]] || { echo "no free port for PostgreSQL" >&2; exit 1; }
    mkdir -p "$pgdata"
    # The server runs as postgres and needs to pass through RUN_DIR to reach its data.
    [[ $(id -u) -eq 0 ]] && { chown postgres: "$pgdata"; chmod 711 "$dir"; }
    chmod 700 "$pgdata"
    as_postgres "$pgbin/initdb" -D "$pgdata" -A trust -U postgres -E UTF8 --locale=C.UTF-8 \
      >"$dir/pg-initdb.log" 2>&1
    as_postgres "$pgbin/pg_ctl" -D "$pgdata" -l "$pgdata/log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $port -k $pgdata -c fsync=off -c max_connections=100" \
      start >"$dir/pg-start.log" 2>&1
    echo "export VIALTO_TEST_PGHOST=127.0.0.1 VIALTO_TEST_PGPORT=$port VIALTO_TEST_PGUSER=postgres"
    ;;
  stop)
    if [[ -f "$pgdata/postmaster.pid" ]]; then
      as_postgres "$pgbin/pg_ctl" -D "$pgdata" -m fast -w stop >/dev/null 2>&1 || true
    fi
    ;;
  *)
    echo "usage: $0 start|stop RUN_DIR" >&2; exit 2 ;;
esac
