#!/usr/bin/env bash
# The Sales screens against a real tallyvane-server holding 100,000 sales: opening the invoice PDF screen of a
# 60-line sale until its first page is painted, and the sales list's page change until painted (bench_sales_screens).
# Needs a build with the benchmarks: tallyvane-server, server_seed_sales and bench_sales_screens. See
# docs/benchmarks-sales.md.
#
# Usage: bench/sales_screens.sh [DATA_DIR] [benchmark options]   (default: a new folder under build/; a folder
#                                                                 seeded by an earlier run is used again)
# Environment: BUILD_DIR (build), SALES (100000), PORT (18797)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
sales=${SALES:-100000}
port=${PORT:-18797}
data=${1:-$(mktemp -d "$build/sales-bench.XXXXXX")}
shift || true
mkdir -p "$data"

for program in tallyvane-server server_seed_sales bench_sales_screens; do
    [ -x "$build/bin/$program" ] || { echo "sales_screens.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done

if [ ! -s "$data/seed.env" ]; then
    echo "== seeding $sales sales into $data"
    "$build/bin/server_seed_sales" "$data" "$sales" >"$data/seed.env"
fi
# shellcheck disable=SC1091
. "$data/seed.env"

"$build/bin/tallyvane-server" serve --listen "127.0.0.1:$port" --data "$data" 2>"$data/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

BENCH_URL="http://127.0.0.1:$port/api/v1" BENCH_EMAIL=$BENCH_EMAIL BENCH_PASSWORD=$BENCH_PASSWORD \
    BENCH_WORKSHOP=$BENCH_WORKSHOP "$build/bin/bench_sales_screens" "$@" 2>"$data/bench.log"
