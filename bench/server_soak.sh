#!/usr/bin/env bash
# Soak of tallyvane-server on loopback: 8 tills recording sales, 2 clients fetching invoice PDFs and one attacker
# cycling through hostile requests (nested and oversized bodies, endless chunked bodies, slow and oversized heads,
# ranges, oversized sales and names, concurrent wrong passwords, reused refresh tokens), all at once. Prints sales/s,
# the sales' latency percentiles, how each attack was answered and the server's peak resident memory. Needs a build
# with the benchmarks (the default preset): tallyvane-server, server_seed_sales and server_soak.
#
# Usage: bench/server_soak.sh [SECONDS]   (default 600)
# Environment: BUILD_DIR (build), PORT (18788); SOAK_SALE_MS and SOAK_PDF_MS pace each till and each PDF client
# (milliseconds between requests; 0, the default, asks again at once).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
seconds=${1:-600}
port=${PORT:-18788}
data=$(mktemp -d "$build/server-soak.XXXXXX")

for program in tallyvane-server server_seed_sales server_soak; do
    [ -x "$build/bin/$program" ] || { echo "server_soak.sh: $build/bin/$program is missing; build it first" >&2; exit 1; }
done

echo "== seeding into $data"
"$build/bin/server_seed_sales" "$data" 1000 >"$data/seed.env"
# shellcheck disable=SC1091
. "$data/seed.env"
export BENCH_EMAIL BENCH_PASSWORD BENCH_WORKSHOP BENCH_ITEM1 BENCH_ITEM2 BENCH_ITEM3

"$build/bin/tallyvane-server" serve --listen "127.0.0.1:$port" --data "$data" 2>"$data/server.log" &
server_pid=$!
sampler_pid=
cleanup() {
    [ -n "$sampler_pid" ] && kill "$sampler_pid" 2>/dev/null
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

# The server's resident memory once a second, to show it stays bounded throughout.
(while kill -0 "$server_pid" 2>/dev/null; do
    sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$server_pid/status"
    sleep 1
done) >"$data/rss-kb.txt" 2>/dev/null &
sampler_pid=$!

echo "== soak for $seconds s"
"$build/bin/server_soak" "$port" "$seconds" | tee "$data/soak.txt"

peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$server_pid/status")
threads=$(sed -n 's/^Threads:[[:space:]]*\([0-9]*\)/\1/p' "/proc/$server_pid/status")
# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks.
read -r user_ticks system_ticks < <(awk '{print $14, $15}' "/proc/$server_pid/stat")
ticks=$(getconf CLK_TCK)
health=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$port/api/v1/health")
echo "== server"
echo "peak RSS: $((peak / 1024)) MiB (goal under 300 MiB); threads at the end: $threads; /health after: $health"
echo "server CPU: $((user_ticks / ticks)) s user, $((system_ticks / ticks)) s system"
echo "RSS samples (kB), every 10 s: $(awk 'NR % 10 == 1' "$data/rss-kb.txt" | tr '\n' ' ')"
echo "data and raw results: $data"
