#!/usr/bin/env bash
# Saves the signed-in shell at 500, 800 and 1280 wide (settings and workshop selection) into docs/screenshots/,
# drawn on the offscreen platform against the fake backend. Builds nothing: build app_test_shell_screenshots
# first. Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
program="$build/bin/app_test_shell_screenshots"
if [ ! -x "$program" ]; then
    echo "screenshots: $program not found; build the target app_test_shell_screenshots first" >&2
    exit 1
fi
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=offscreen TALLYVANE_SCREENSHOT_DIR="$root/docs/screenshots" "$program" -silent
ls "$root/docs/screenshots"/*.png
