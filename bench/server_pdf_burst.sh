#!/usr/bin/env bash
# Whether a burst of invoice PDF requests stalls sales: recording paid sales of three lines with wrk, first alone and
# then while other clients keep asking for invoice PDFs, on one tallyvane-server over SQLite. PDFs are rendered after
# their data was read, outside any transaction, so the second run should differ from the first by the CPU the
# renders take, not by waiting for locks. Needs tallyvane-server built, wrk and curl.
#
# Usage: bench/server_pdf_burst.sh
# Environment: BUILD_DIR (build), DURATION (10s), SALE_CLIENTS (2), PDF_CLIENTS (8), PORT (18789)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
duration=${DURATION:-10s}
sale_clients=${SALE_CLIENTS:-2}
pdf_clients=${PDF_CLIENTS:-8}
port=${PORT:-18789}
server=$build/bin/tallyvane-server
[ -x "$server" ] || { echo "server_pdf_burst.sh: $server is missing; build it first" >&2; exit 1; }

data=$(mktemp -d "${TMPDIR:-/tmp}/tallyvane-pdf-bench.XXXXXX")
server_pid=
pdf_pid=
cleanup() {
    [ -n "$pdf_pid" ] && { kill "$pdf_pid" 2>/dev/null; wait "$pdf_pid" 2>/dev/null || true; }
    [ -n "$server_pid" ] && { kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true; }
    echo "results and server log: $data"
}
trap cleanup EXIT

password=$(head -c 18 /dev/urandom | base64 | tr '+/' '-_')
printf '%s' "$password" | "$server" create-user --email bench@tallyvane.local --data "$data" >/dev/null
"$server" serve --listen "127.0.0.1:$port" --data "$data" --threads $((sale_clients + pdf_clients + 2)) \
    2>"$data/server.log" &
server_pid=$!
for _ in $(seq 1 100); do
    curl -sf "http://127.0.0.1:$port/api/v1/health" >/dev/null && break
    sleep 0.1
done

login=$(printf '{"email":"bench@tallyvane.local","password":"%s"}' "$password")
BENCH_TOKEN=$(curl -sf -H 'Content-Type: application/json' -d "$login" "http://127.0.0.1:$port/api/v1/auth/login" |
    sed -n 's/.*"accessToken":"\([^"]*\)".*/\1/p')
export BENCH_TOKEN
api() { # METHOD PATH [BODY]
    curl -sf -X "$1" -H 'Content-Type: application/json' -H "Authorization: Bearer $BENCH_TOKEN" \
        ${3:+-d "$3"} "http://127.0.0.1:$port/api/v1$2"
}
first_id() { sed -n 's/[^{]*{"id":"\([^"]*\)".*/\1/p'; }

seller='{"legal_name":"Taller Norte SL","tax_id":"B12345674","street":"Calle Mayor 1","postal_code":"28013","town":"Madrid","province":"Madrid"}'
BENCH_WORKSHOP=$(api POST /workshops "{\"name\":\"Taller Norte\",\"currency\":\"EUR\",\"vat\":21,\"seller\":$seller}" | first_id)
inventory=$(api POST /inventories "{\"name\":\"Almacén\",\"workshop_id\":\"$BENCH_WORKSHOP\"}" | first_id)
items=""
for upc in 1 2 3; do
    items+="${items:+,}{\"inventory_id\":\"\",\"name\":\"Tornillo $upc\",\"upc\":\"$upc\",\"quantity\":1000000000,"
    items+="\"price_buy\":0.1,\"price_sell\":1}"
done
ids=$(api POST "/inventories/$inventory/items" "[$items]" | grep -o '"id":"[^"]*"' | sed 's/"id":"\([^"]*\)"/\1/')
BENCH_ITEM1=$(echo "$ids" | sed -n 1p)
BENCH_ITEM2=$(echo "$ids" | sed -n 2p)
BENCH_ITEM3=$(echo "$ids" | sed -n 3p)
export BENCH_WORKSHOP BENCH_ITEM1 BENCH_ITEM2 BENCH_ITEM3
sale=$(api POST /sales "{\"client_id\":null,\"workshop_id\":\"$BENCH_WORKSHOP\",\"status\":\"PAID\",\
\"payment_method\":\"CASH\",\"notes\":null,\"sale_items\":[{\"item_id\":\"$BENCH_ITEM1\",\"price\":1,\
\"discount\":0.0,\"quantity\":3}]}" | first_id)

sales() { # NAME
    wrk --latency -t"$sale_clients" -c"$sale_clients" -d"$duration" -s bench/server_sale.lua \
        "http://127.0.0.1:$port" | tee "$data/$1.txt"
}
summary() { # NAME
    printf '%s/s, p50 %s, p99 %s' "$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$data/$1.txt")" \
        "$(sed -n 's/^ *50% *\([0-9.a-z]*\).*/\1/p' "$data/$1.txt")" \
        "$(sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$data/$1.txt")"
}

echo "== $sale_clients clients recording sales, alone"
sales sales-alone
echo "== the same while $pdf_clients clients ask for invoice PDFs"
wrk --latency -t2 -c"$pdf_clients" -d"$((${duration%s} + 4))s" -H "Authorization: Bearer $BENCH_TOKEN" \
    "http://127.0.0.1:$port/api/v1/invoices/$sale/pdf" >"$data/pdfs.txt" &
pdf_pid=$!
sleep 2
sales sales-with-pdfs
wait "$pdf_pid"
pdf_pid=
cat "$data/pdfs.txt"

echo "== summary ($(nproc) CPUs)"
echo "sales alone:            $(summary sales-alone)"
echo "sales during PDF burst: $(summary sales-with-pdfs)"
echo "PDFs during the burst:  $(summary pdfs)"
