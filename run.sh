#!/usr/bin/env bash
# Set-up if needed, build, start a local tallyvane-server on SQLite with a demo account, and open Tallyvane on it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target Tallyvane app tallyvane-server

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tallyvane-server"
listen="127.0.0.1:8787"
email="demo@tallyvane.local"
password=$(head -c 12 /dev/urandom | base64 | tr -d '/+=')
server=build/bin/tallyvane-server
mkdir -p "$data_dir"

# A demo workshop with stock, clients and a few days of sales on the first run; a fresh password every run.
printf '%s' "$password" | "$server" seed-demo --email "$email" --data "$data_dir" >/dev/null
"$server" serve --listen "$listen" --data "$data_dir" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null || true' EXIT

for _ in $(seq 1 50); do
    if (exec 3<>"/dev/tcp/${listen%:*}/${listen#*:}") 2>/dev/null; then break; fi
    kill -0 "$server_pid" 2>/dev/null || { echo "run.sh: tallyvane-server did not start" >&2; exit 1; }
    sleep 0.1
done

echo "Demo account: $email"
echo "Password:     $password"
build/bin/Tallyvane --server "http://$listen/api/v1" "$@"
