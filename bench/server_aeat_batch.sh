#!/usr/bin/env bash
# Building and sending a batch of 1,000 billing records to the stand-in AEAT of the tests: seeds a data folder with
# 1,250 sales (1,000 paid, so 1,000 records of issue in one chain) through the server's own stores, then runs
# server_aeat_batch RUNS times. Nothing leaves 127.0.0.1.
#
# Usage: bench/server_aeat_batch.sh [DATA_DIR]   (default: a new folder under build/)
# Environment: BUILD_DIR (build), RUNS (5), TALLYVANE_AEAT_SCHEMAS (default ../shared/aeat)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
runs=${RUNS:-5}
export TALLYVANE_AEAT_SCHEMAS=${TALLYVANE_AEAT_SCHEMAS:-$PWD/../shared/aeat}
data=${1:-$(mktemp -d "$build/aeat-bench.XXXXXX")}
mkdir -p "$data"
for program in server_seed_sales server_aeat_batch; do
    [ -x "$build/bin/$program" ] || { echo "server_aeat_batch.sh: $build/bin/$program is missing" >&2; exit 1; }
done
if [ ! -s "$data/seed.env" ]; then
    "$build/bin/server_seed_sales" "$data" 1250 >"$data/seed.env"
fi
"$build/bin/server_aeat_batch" "$data" "$runs"
