# shellcheck shell=bash
# Sourced by the server benchmarks that drive tallyvane-server with wrk.
#
#   serve_and_sign_in [SERVE_ARGUMENT...]
#
# Starts "$build/bin/tallyvane-server serve" on 127.0.0.1:$port over $data (its log in $data/server.log), stops it when
# the script exits, waits until it listens, and signs in as $BENCH_EMAIL / $BENCH_PASSWORD (from the seed), exporting
# the access token as BENCH_TOKEN.
# shellcheck disable=SC2154 # build, port and data are the sourcing script's
serve_and_sign_in() {
    "$build/bin/tallyvane-server" serve --listen "127.0.0.1:$port" --data "$data" "$@" 2>"$data/server.log" &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 1 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
        sleep 0.1
    done
    local login
    login=$(printf '{"email":"%s","password":"%s"}' "$BENCH_EMAIL" "$BENCH_PASSWORD")
    BENCH_TOKEN=$(curl -sf -H 'Content-Type: application/json' -d "$login" "http://127.0.0.1:$port/api/v1/auth/login" |
        sed -n 's/.*"accessToken":"\([^"]*\)".*/\1/p')
    export BENCH_TOKEN
    [ -n "$BENCH_TOKEN" ] || { echo "$(basename "$0"): could not sign in" >&2; exit 1; }
}
