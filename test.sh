#!/usr/bin/env bash
# Set-up if needed, build everything, check the formatting, run every test through CTest and check the Debian
# packages (scripts/check-packages.sh; installing them is .ci/run's, as root).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
./scripts/check-format.sh
ctest --preset default -j"$(nproc)" "$@"
./scripts/check-packages.sh
