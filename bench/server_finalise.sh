#!/usr/bin/env bash
# Latency of making an invoice final (PATCH /invoices/{saleId} to FINAL: stock taken, the invoice numbered and, where
# the server keeps them, its billing record written), one request at a time, on SQLite and on a durable throwaway
# PostgreSQL cluster; with RETURNS=1, then the latency of a return of one unit of each of those sales (its stock put
# back, its rectifying invoice numbered and its billing record written). SERVER names the tallyvane-server to
# measure, so that two builds can be compared with the same client (server_finalise speaks only the API).
#
# Usage: bench/server_finalise.sh
# Environment: BUILD_DIR (build), SERVER ($BUILD_DIR/bin/tallyvane-server), COUNT (1000), PORT (18789),
#              BACKENDS ("sqlite postgres"), RETURNS (0)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
server=${SERVER:-$build/bin/tallyvane-server}
count=${COUNT:-1000}
port=${PORT:-18789}
backends=${BACKENDS:-sqlite postgres}
returns=
[ "${RETURNS:-0}" = 1 ] && returns=returns
for program in "$server" "$build/bin/server_finalise"; do
    [ -x "$program" ] || { echo "server_finalise.sh: $program is missing; build it first" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-finalise.XXXXXX")
cluster=$work-pg
server_pid=
cleanup() {
    [ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true; }
    scripts/pg-test-cluster.sh stop "$cluster" >/dev/null 2>&1 || true
    echo "server logs: $work"
}
trap cleanup EXIT

measure() { # NAME DB
    local data=$work/$1 password
    mkdir -p "$data"
    password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
    printf '%s' "$password" | "$server" create-user --email bench@tallyvane.local --data "$data" --db "$2" >/dev/null
    "$server" serve --listen "127.0.0.1:$port" --data "$data" --db "$2" 2>"$data/server.log" &
    server_pid=$!
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
        sleep 0.1
    done
    "$build/bin/server_finalise" "$port" bench@tallyvane.local "$password" "$count" $returns | sed "s/^/$1: /"
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

for backend in $backends; do
    case $backend in
    sqlite) measure sqlite "sqlite:$work/sqlite/tallyvane.db" ;;
    postgres) measure postgres "postgres:$(scripts/pg-test-cluster.sh start "$cluster" --durable)" ;;
    *) echo "server_finalise.sh: unknown backend $backend" >&2; exit 2 ;;
    esac
done
