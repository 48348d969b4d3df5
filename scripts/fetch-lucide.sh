#!/usr/bin/env bash
# Fetches the Lucide icon font from the npm registry at the pinned version and refuses a checksum mismatch.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=lucide.lock
. "$root/scripts/lucide.lock"
target="$root/assets/fonts/lucide.ttf"

if [ -f "$target" ] && echo "$LUCIDE_TTF_SHA256  $target" | sha256sum --check --status; then
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "$LUCIDE_PACKAGE@$LUCIDE_VERSION" >/dev/null)
tar -xzf "$work/$LUCIDE_PACKAGE-$LUCIDE_VERSION.tgz" -C "$work" package/font/lucide.ttf
if ! echo "$LUCIDE_TTF_SHA256  $work/package/font/lucide.ttf" | sha256sum --check --status; then
    echo "fetch-lucide: checksum mismatch for $LUCIDE_PACKAGE@$LUCIDE_VERSION font/lucide.ttf; refusing it" >&2
    exit 1
fi
mkdir -p "$(dirname "$target")"
cp "$work/package/font/lucide.ttf" "$target"
echo "Fetched $LUCIDE_PACKAGE@$LUCIDE_VERSION font/lucide.ttf"
