#!/usr/bin/env bash
# Installs what the build, the tests and ./run.sh need on Debian 12, then fetches the icon font.
# Idempotent and quiet when everything is already present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing_packages() {
    grep -v -e '^#' -e '^$' "$here/debian-packages.txt" | while read -r pkg; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=$(missing_packages | tr '\n' ' ')
if ! command -v npm >/dev/null 2>&1; then missing="$missing npm"; fi
if [ -n "${missing// /}" ]; then
    echo "Installing Debian packages: $missing"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

"$here/fetch-lucide.sh"
