#!/usr/bin/env bash
# Benchmarks tallyvane-server over loopback with wrk: recording paid sales of three lines, and the first page of the
# sales history with 100,000 stored sales; beside them, the machine's ceiling for durable commits measured in the same
# run on the same disk. Needs a build with the benchmarks (the default preset): tallyvane-server,
# server_seed_sales and server_commit_ceiling.
#
# Usage: bench/server_wrk.sh [DATA_DIR]   (default: a new folder under build/; a folder seeded by an earlier run is
#                                         used again as it is)
# Environment: BUILD_DIR (build), SALES (100000), DURATION (10s), CONNECTIONS (8), THREADS (2), PORT (18787)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/serve_and_sign_in.sh
. bench/serve_and_sign_in.sh
build=${BUILD_DIR:-build}
sales=${SALES:-100000}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-8}
threads=${THREADS:-2}
port=${PORT:-18787}
data=${1:-$(mktemp -d "$build/server-bench.XXXXXX")}
mkdir -p "$data"

for program in tallyvane-server server_seed_sales server_commit_ceiling; do
    [ -x "$build/bin/$program" ] || { echo "server_wrk.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done

if [ ! -s "$data/seed.env" ]; then
    echo "== seeding $sales sales into $data"
    "$build/bin/server_seed_sales" "$data" "$sales" >"$data/seed.env"
fi
# shellcheck disable=SC1091
. "$data/seed.env"
export BENCH_WORKSHOP BENCH_ITEM1 BENCH_ITEM2 BENCH_ITEM3

serve_and_sign_in

echo "== sales list, page 1 of $sales sales, one connection"
wrk --latency -t1 -c1 -d"$duration" -s bench/server_sales_list.lua "http://127.0.0.1:$port" | tee "$data/list-1.txt"
echo "== sales list, page 1 of $sales sales, $connections connections"
wrk --latency -t"$threads" -c"$connections" -d"$duration" -s bench/server_sales_list.lua "http://127.0.0.1:$port" |
    tee "$data/list.txt"
echo "== sales list, page 1 without slips (status_not=PENDING)"
BENCH_QUERY="&status_not=PENDING" wrk --latency -t"$threads" -c"$connections" -d"$duration" \
    -s bench/server_sales_list.lua "http://127.0.0.1:$port" | tee "$data/list-filtered.txt"

echo "== durable commit ceiling (one-row transactions, same settings, same disk)"
# Measured right before the sales, as the disk's speed drifts.
"$build/bin/server_commit_ceiling" "$data" 5 | tee "$data/ceiling.txt"
ceiling=$(sed -n 's/.*commits_per_second=\([0-9.]*\).*/\1/p' "$data/ceiling.txt")

echo "== recording paid sales of three lines"
wrk --latency -t"$threads" -c"$connections" -d"$duration" -s bench/server_sale.lua "http://127.0.0.1:$port" |
    tee "$data/sale.txt"
rate=$(sed -n 's/^Requests\/sec: *\([0-9.]*\).*/\1/p' "$data/sale.txt")

echo "== summary"
echo "durable commits/s: $ceiling"
echo "sales/s:           $rate"
awk -v r="$rate" -v c="$ceiling" 'BEGIN { printf "sales/s as a fraction of the ceiling: %.2f (goal at least 0.50)\n", r / c }'
p99() { sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$1"; }
echo "sales list p99:    $(p99 "$data/list-1.txt") with one connection, $(p99 "$data/list.txt") with $connections (goal under 10ms)"
echo "data and raw results: $data"
