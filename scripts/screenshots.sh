#!/usr/bin/env bash
# Saves the screens as they look at 500, 800 and 1280 wide into docs/screenshots/, drawn on the offscreen platform
# against the fake backend: every screenshot program in the build (app_test_<area>_screenshots, one per area, e.g.
# tests/app/ui/screens/test_shell_screenshots.cpp) runs in turn. Builds nothing: build those targets first.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${1:-$root/build}"
shopt -s nullglob
programs=("$build"/bin/app_test_*_screenshots)
if [ ${#programs[@]} -eq 0 ]; then
    echo "screenshots: no app_test_*_screenshots program in $build/bin; build them first" >&2
    exit 1
fi
mkdir -p "$root/docs/screenshots"
failed=0
for program in "${programs[@]}"; do
    [ -x "$program" ] || continue
    echo "screenshots: $(basename "$program")"
    QT_QPA_PLATFORM=offscreen TALLYVANE_SCREENSHOT_DIR="$root/docs/screenshots" "$program" -silent || failed=1
done
ls "$root/docs/screenshots"/*.png
exit "$failed"
