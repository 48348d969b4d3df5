#!/usr/bin/env bash
# Fails when a C++ file of ours is not formatted by .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
[ -z "$files" ] && exit 0
if ! echo "$files" | xargs clang-format --dry-run --Werror 2>/tmp/tallyvane-format.log; then
    echo "These files need clang-format -i:" >&2
    grep -o '^[^:]*\.\(cpp\|h\)' /tmp/tallyvane-format.log | sort -u >&2
    exit 1
fi
