#!/usr/bin/env bash
# Set-up if needed, build everything, check the formatting and run every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
./scripts/check-format.sh
ctest --preset default -j"$(nproc)" "$@"
