#!/usr/bin/env bash
# `tallyvane-server records verify` over a long history: seeds a data folder with SALES sales through the server's
# own stores (server_seed_sales: four in five paid, each with its final invoice and so its billing record; the default
# 125,000 sales give 100,000 records in one chain) and times the verification, with its peak memory, RUNS times.
#
# Usage: bench/server_records_verify.sh [DATA_DIR]   (default: a new folder under build/; a folder seeded by an
#                                                    earlier run is used again as it is)
# Environment: BUILD_DIR (build), SALES (125000), RUNS (3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
sales=${SALES:-125000}
runs=${RUNS:-3}
data=${1:-$(mktemp -d "$build/records-bench.XXXXXX")}
mkdir -p "$data"
for program in tallyvane-server server_seed_sales; do
    [ -x "$build/bin/$program" ] || { echo "server_records_verify.sh: $build/bin/$program is missing" >&2; exit 1; }
done

if [ ! -s "$data/seed.env" ]; then
    echo "== seeding $sales sales into $data"
    start=$(date +%s)
    "$build/bin/server_seed_sales" "$data" "$sales" >"$data/seed.env"
    echo "seeded in $(($(date +%s) - start)) s"
fi
for run in $(seq 1 "$runs"); do
    /usr/bin/time -f "run $run: %e s elapsed, %U s user, %M KiB peak resident" \
        "$build/bin/tallyvane-server" records verify --data "$data"
done
