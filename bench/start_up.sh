#!/usr/bin/env bash
# Start-up of Tallyvane: the time from process start to the first painted frame of the main window (hyperfine) and
# the peak resident memory of such a run (/usr/bin/time). See docs/benchmarks.md.
#
#   bench/start_up.sh [--offscreen] [--cold] [BUILD_FOLDER]
#
# By default the program draws on an X server (Xvfb, one for all runs) and the page cache is warm. --offscreen
# uses Qt's offscreen platform instead; --cold drops the page cache before every run (root only).
set -euo pipefail
cd "$(dirname "$0")/.."

platform=xvfb
cold=no
build=build
for argument in "$@"; do
    case "$argument" in
        --offscreen) platform=offscreen ;;
        --cold) cold=yes ;;
        -*) echo "start_up.sh: unknown option $argument" >&2; exit 2 ;;
        *) build=$argument ;;
    esac
done

binary="$build/bin/Tallyvane"
[ -x "$binary" ] || { echo "start_up.sh: $binary is missing; build the Tallyvane target first" >&2; exit 1; }
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "start_up.sh: $tool is missing (scripts/debian-packages.txt)" >&2; exit 1; }
done

if [ "$platform" = xvfb ] && [ -z "${TALLYVANE_BENCH_IN_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "start_up.sh: xvfb-run is missing (package xvfb)" >&2; exit 1; }
    TALLYVANE_BENCH_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
if [ "$platform" = offscreen ]; then
    export QT_QPA_PLATFORM=offscreen
else
    export QT_QPA_PLATFORM=xcb
fi

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
# No session bus: the runs neither touch the user's keyring nor start a bus of their own (dbus-launch).
export DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/no-session-bus"

prepare=()
if [ "$cold" = yes ]; then
    [ -w /proc/sys/vm/drop_caches ] || { echo "start_up.sh: --cold needs root (drop_caches)" >&2; exit 1; }
    prepare=(--prepare "sh -c 'sync; echo 3 > /proc/sys/vm/drop_caches'")
fi

run="$binary --exit-after-first-frame"
echo "== Tallyvane start to first frame ($platform, $([ "$cold" = yes ] && echo cold || echo warm) page cache)"
hyperfine --shell=none --warmup 3 --runs 30 "${prepare[@]}" "$run"

echo "== Peak resident memory (kB), 10 runs"
peaks=()
for _ in $(seq 1 10); do
    peaks+=("$(/usr/bin/time -f %M $run 2>&1 >/dev/null | tail -n 1)")
done
printf '%s\n' "${peaks[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "min %d  median %d  max %d\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
