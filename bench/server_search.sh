#!/usr/bin/env bash
# Benchmarks the search boxes' server side: the workshop catalogue searched with "q" over 100,000 items, over
# loopback with wrk, on SQLite or PostgreSQL. Each request is the next of a list of queries (a word, the start of
# one, two and three words, the start of a code, a whole code, a word no item has), page 1. Needs tallyvane-server
# and server_seed_items (the default preset builds them).
#
# Usage: bench/server_search.sh [DATA_DIR]   (default: a new folder under build/; a folder seeded by an earlier run is
#                                            used again as it is)
# Environment: DB (the --db URL; default sqlite:DATA_DIR/tallyvane.db; postgres:CONNINFO for PostgreSQL),
#              BUILD_DIR (build), ITEMS (100000), DURATION (10s), CONNECTIONS (8), THREADS (2), PORT (18788),
#              BENCH_QUERIES (see bench/server_search.lua)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/serve_and_sign_in.sh
. bench/serve_and_sign_in.sh
build=${BUILD_DIR:-build}
items=${ITEMS:-100000}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-8}
threads=${THREADS:-2}
port=${PORT:-18788}
data=${1:-$(mktemp -d "$build/search-bench.XXXXXX")}
mkdir -p "$data"
db=${DB:-sqlite:$data/tallyvane.db}

for program in tallyvane-server server_seed_items; do
    [ -x "$build/bin/$program" ] || { echo "server_search.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done

if [ ! -s "$data/seed.env" ]; then
    echo "== seeding $items items into $db"
    "$build/bin/server_seed_items" "$db" "$items" >"$data/seed.env"
fi
# shellcheck disable=SC1091
. "$data/seed.env"
export BENCH_WORKSHOP

serve_and_sign_in --db "$db"

echo "== catalogue search over $items items, one connection"
wrk --latency -t1 -c1 -d"$duration" -s bench/server_search.lua "http://127.0.0.1:$port" | tee "$data/search-1.txt"
echo "== catalogue search over $items items, $connections connections"
wrk --latency -t"$threads" -c"$connections" -d"$duration" -s bench/server_search.lua "http://127.0.0.1:$port" |
    tee "$data/search.txt"
echo "== one letter (the widest search: the count of every match), one connection"
BENCH_QUERIES="b,c,p" wrk --latency -t1 -c1 -d"$duration" -s bench/server_search.lua "http://127.0.0.1:$port" |
    tee "$data/search-letter.txt"

p99() { sed -n 's/^ *99% *\([0-9.a-z]*\).*/\1/p' "$1"; }
echo "== summary"
echo "search p99: $(p99 "$data/search-1.txt") with one connection, $(p99 "$data/search.txt") with $connections (goal under 20ms);" \
    "one letter: $(p99 "$data/search-letter.txt")"
echo "data and raw results: $data"
