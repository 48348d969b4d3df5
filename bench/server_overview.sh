#!/usr/bin/env bash
# Benchmarks the sales overview's summary endpoint (GET /workshops/{id}/overview) over loopback with wrk, with 100,000
# stored sales over the past year (server_seed_sales: three lines each, four in five paid in cash or by card, the rest
# slips), for today, this week and this month. Needs tallyvane-server and server_seed_sales (the default preset builds
# them).
#
# Usage: bench/server_overview.sh [DATA_DIR]   (default: a new folder under build/; a folder seeded by an earlier run
#                                              is used again as it is)
# Environment: BUILD_DIR (build), SALES (100000), DURATION (10s), CONNECTIONS (8), THREADS (2), PORT (18789)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/serve_and_sign_in.sh
. bench/serve_and_sign_in.sh
build=${BUILD_DIR:-build}
sales=${SALES:-100000}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-8}
threads=${THREADS:-2}
port=${PORT:-18789}
data=${1:-$(mktemp -d "$build/overview-bench.XXXXXX")}
mkdir -p "$data"

for program in tallyvane-server server_seed_sales; do
    [ -x "$build/bin/$program" ] || { echo "server_overview.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done

if [ ! -s "$data/seed.env" ]; then
    echo "== seeding $sales sales into $data"
    "$build/bin/server_seed_sales" "$data" "$sales" >"$data/seed.env"
fi
# shellcheck disable=SC1091
. "$data/seed.env"
export BENCH_WORKSHOP

serve_and_sign_in

for period in day week month; do
    echo "== overview of this $period over $sales sales, one connection"
    BENCH_PERIOD=$period wrk --latency -t1 -c1 -d"$duration" -s bench/server_overview.lua "http://127.0.0.1:$port" |
        tee "$data/overview-$period-1.txt"
done
echo "== overview of this month, $connections connections"
BENCH_PERIOD=month wrk --latency -t"$threads" -c"$connections" -d"$duration" -s bench/server_overview.lua \
    "http://127.0.0.1:$port" | tee "$data/overview-month.txt"

p99() { sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$1"; }
echo "== summary"
echo "overview p99, one connection: day $(p99 "$data/overview-day-1.txt"), week $(p99 "$data/overview-week-1.txt")," \
    "month $(p99 "$data/overview-month-1.txt"); month with $connections connections: $(p99 "$data/overview-month.txt")" \
    "(goal under 50ms)"
echo "data and raw results: $data"
