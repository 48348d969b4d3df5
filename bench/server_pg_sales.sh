#!/usr/bin/env bash
# Sales per second of tallyvane-server on PostgreSQL: a throwaway durable cluster (scripts/pg-test-cluster.sh
# --durable, fsync on), one server process on it, and wrk recording paid sales of three lines with 1, 4 and 16
# concurrent clients. Each client is the till of a workshop of its own, as on a host serving many workshops; a last
# run has 16 tills selling the same three items of one workshop, where every sale waits for the rows the one before it
# locked. Needs tallyvane-server built, PostgreSQL 15 (Debian's postgresql package), wrk and curl.
#
# Usage: bench/server_pg_sales.sh
# Environment: BUILD_DIR (build), DURATION (10s), PORT (18788)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
duration=${DURATION:-10s}
port=${PORT:-18788}
server=$build/bin/tallyvane-server
[ -x "$server" ] || { echo "server_pg_sales.sh: $server is missing; build it first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-pg-bench.XXXXXX")
cluster=$work-pg # beside the work folder, which only we may enter: the cluster belongs to another user when we are root
server_pid=
cleanup() {
    [ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true; }
    scripts/pg-test-cluster.sh stop "$cluster" || true
    echo "results and server log: $work"
}
trap cleanup EXIT

echo "== starting a durable PostgreSQL cluster in $cluster"
conninfo=$(scripts/pg-test-cluster.sh start "$cluster" --durable)
db="postgres:$conninfo"

password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
printf '%s' "$password" | "$server" create-user --email bench@tallyvane.local --data "$work" --db "$db" >/dev/null
"$server" serve --listen "127.0.0.1:$port" --data "$work" --db "$db" --threads 32 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 1 100); do
    curl -sf "http://127.0.0.1:$port/api/v1/health" >/dev/null && break
    sleep 0.1
done

api() { # METHOD PATH [BODY]: prints the answer, fails on an error status
    curl -sf -X "$1" -H 'Content-Type: application/json' -H "Authorization: Bearer $BENCH_TOKEN" \
        ${3:+-d "$3"} "http://127.0.0.1:$port/api/v1$2"
}
first_id() { sed -n 's/[^{]*{"id":"\([^"]*\)".*/\1/p'; }
all_ids() { grep -o '"id":"[^"]*"' | sed 's/"id":"\([^"]*\)"/\1/' | paste -sd, -; }

login=$(printf '{"email":"bench@tallyvane.local","password":"%s"}' "$password")
BENCH_TOKEN=$(curl -sf -H 'Content-Type: application/json' -d "$login" "http://127.0.0.1:$port/api/v1/auth/login" |
    sed -n 's/.*"accessToken":"\([^"]*\)".*/\1/p')
export BENCH_TOKEN

# A seller of its own per workshop (a DNI with its control letter), so that each has its own invoice series and chain
# of billing records, as separate businesses on one host do.
seller() { # TILL
    local number=$((10000000 + $1)) letters=TRWAGMYFPDXBNJZSQVHLCKE
    printf '{"legal_name":"Taller %s","tax_id":"%s%s","street":"Calle Mayor 1","postal_code":"28013","town":"Madrid","province":"Madrid"}' \
        "$1" "$number" "${letters:$((number % 23)):1}"
}

echo "== creating 16 workshops with three items each"
for till in $(seq 1 16); do
    workshop=$(api POST /workshops "{\"name\":\"Taller $till\",\"currency\":\"EUR\",\"vat\":21,\"seller\":$(seller "$till")}" | first_id)
    inventory=$(api POST /inventories "{\"name\":\"Almacén\",\"workshop_id\":\"$workshop\"}" | first_id)
    items=""
    for upc in 1 2 3; do
        items+="${items:+,}{\"inventory_id\":\"\",\"name\":\"Item $upc\",\"upc\":\"$upc\",\"quantity\":1000000000,"
        items+="\"price_buy\":0.1,\"price_sell\":1}"
    done
    export "BENCH_WORKSHOP_$till=$workshop"
    export "BENCH_ITEMS_$till=$(api POST "/inventories/$inventory/items" "[$items]" | all_ids)"
done

results=()
for clients in 1 4 16; do
    echo "== $clients concurrent clients, one workshop each"
    wrk --latency -t"$clients" -c"$clients" -d"$duration" -s bench/server_pg_sale.lua "http://127.0.0.1:$port" |
        tee "$work/sales-$clients.txt"
    results+=("$clients clients, own workshops: $(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$work/sales-$clients.txt") sales/s, p99 $(sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$work/sales-$clients.txt")")
done

echo "== 16 concurrent clients, all in one workshop"
for till in $(seq 2 16); do
    export "BENCH_WORKSHOP_$till=$BENCH_WORKSHOP_1" "BENCH_ITEMS_$till=$BENCH_ITEMS_1"
done
wrk --latency -t16 -c16 -d"$duration" -s bench/server_pg_sale.lua "http://127.0.0.1:$port" | tee "$work/sales-shared.txt"
results+=("16 clients, one workshop: $(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$work/sales-shared.txt") sales/s, p99 $(sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$work/sales-shared.txt")")

echo "== summary (PostgreSQL $("$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)/postgres" --version | awk '{print $3}'), durable commits)"
printf '%s\n' "${results[@]}"
