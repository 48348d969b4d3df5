#!/usr/bin/env bash
# Builds the Debian packages of the till and the server and checks them as far as no root and no systemd are
# needed: lintian, the desktop entry, the AppStream metainfo, the systemd unit, the maintainer scripts, what the
# packages hold and what they depend on. scripts/check-package-install.sh installs and removes them (as root).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "check-packages: $*" >&2
    failures=$((failures + 1))
}
# A check's output is shown when it fails.
quiet() {
    "$@" >"$work/out" 2>&1 || {
        cat "$work/out" >&2
        return 1
    }
}

quiet cmake --build "$build" --target packages
shopt -s nullglob
till=("$build"/packages/tallyvane_*.deb)
server=("$build"/packages/tallyvane-server_*.deb)
[ ${#till[@]} -eq 1 ] && [ ${#server[@]} -eq 1 ] || {
    echo "check-packages: expected one tallyvane and one tallyvane-server package in $build/packages" >&2
    exit 1
}

# Lintian's warnings are advice; an error fails.
quiet lintian --fail-on error --tag-display-limit 0 "${till[0]}" "${server[0]}" || fail "lintian found errors"

dpkg-deb -x "${till[0]}" "$work/till"
dpkg-deb -x "${server[0]}" "$work/server"
dpkg-deb -e "${server[0]}" "$work/server-control"

# Exactly the programs, the library and their files: a test or benchmark program that gained an install rule would
# show up here.
expected_files() {
    case $1 in
    till)
        printf '%s\n' ./usr/bin/tallyvane ./usr/lib/tallyvane/Tallyvane ./usr/lib/tallyvane/data/app.so \
            ./usr/share/applications/org.tallyvane.Tallyvane.desktop \
            ./usr/share/metainfo/org.tallyvane.Tallyvane.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.tallyvane.Tallyvane.svg ./usr/share/man/man1/tallyvane.1.gz \
            ./usr/share/doc/tallyvane/copyright ./usr/share/doc/tallyvane/changelog.gz
        ;;
    server)
        printf '%s\n' ./usr/bin/tallyvane-server ./lib/systemd/system/tallyvane-server.service \
            ./etc/tallyvane-server/tallyvane-server.conf ./usr/share/man/man8/tallyvane-server.8.gz \
            ./usr/share/doc/tallyvane-server/copyright ./usr/share/doc/tallyvane-server/changelog.gz
        ;;
    esac
}
for package in till server; do
    if ! diff <(expected_files $package | sort) <(cd "$work/$package" && find . ! -type d | sort) >"$work/diff"; then
        fail "the $package package holds other files than expected:"
        cat "$work/diff" >&2
    fi
done
# The link resolves inside the package, so the host finds data/app.so beside its real path.
[ "$(readlink -f "$work/till/usr/bin/tallyvane")" = "$work/till/usr/lib/tallyvane/Tallyvane" ] ||
    fail "/usr/bin/tallyvane does not lead to /usr/lib/tallyvane/Tallyvane"

quiet desktop-file-validate "$work/till/usr/share/applications/org.tallyvane.Tallyvane.desktop" ||
    fail "desktop-file-validate refused the desktop entry"
quiet appstreamcli validate --no-net --pedantic "$work/till/usr/share/metainfo/org.tallyvane.Tallyvane.metainfo.xml" ||
    fail "appstreamcli refused the metainfo"
# Every screenshot the metainfo shows is one of ours.
grep -o '<image>[^<]*</image>' "$work/till/usr/share/metainfo/org.tallyvane.Tallyvane.metainfo.xml" |
    sed 's|.*/\([^/<]*\)</image>|\1|' | while read -r shot; do
    [ -f "docs/screenshots/$shot" ] || echo "$shot"
done >"$work/missing-shots"
[ ! -s "$work/missing-shots" ] || fail "screenshots named by the metainfo are not in docs/screenshots: $(cat "$work/missing-shots")"

# systemd-analyze checks the unit against the programs it names, so they are put where it looks for them.
unit_root="$work/unit-root"
mkdir -p "$unit_root/usr/bin" "$unit_root/etc/systemd/system"
sed "s|/usr/bin/tallyvane-server|$work/server/usr/bin/tallyvane-server|" \
    "$work/server/lib/systemd/system/tallyvane-server.service" >"$unit_root/etc/systemd/system/tallyvane-server.service"
if ! SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no \
    "$unit_root/etc/systemd/system/tallyvane-server.service" 2>"$work/verify"; then
    cat "$work/verify" >&2
    fail "systemd-analyze verify refused the unit"
elif grep -v -e '^$' "$work/verify" | grep -q .; then
    cat "$work/verify" >&2
    fail "systemd-analyze verify warned about the unit"
fi
# The hardening stays: systemd's own exposure score (0 to 10, 10 unprotected) at 2 or less; the unit scores 1.4.
quiet systemd-analyze security --offline=yes --threshold=20 --no-pager \
    "$unit_root/etc/systemd/system/tallyvane-server.service" || fail "the unit is less hardened than before"

for script in postinst prerm postrm; do
    sh -n "$work/server-control/$script" || fail "the server's $script is not valid sh"
done
grep -qx /etc/tallyvane-server/tallyvane-server.conf "$work/server-control/conffiles" ||
    fail "the server's configuration is not a conffile"

# dpkg-shlibdeps computed the linked libraries; the plugins loaded with dlopen are named by hand.
depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
for needed in libqt6widgets6 libqt6pdf6 libqt6keychain1 libcups2 libqt6sql6-sqlite libsecret-1-0 libssl3 libqt6svg6; do
    depends "${till[0]}" | grep -qx "$needed" || fail "tallyvane does not depend on $needed"
done
for needed in libqt6sql6 libsodium23 libjwt0 libqt6sql6-sqlite libqt6sql6-psql fonts-dejavu-core adduser; do
    depends "${server[0]}" | grep -qx "$needed" || fail "tallyvane-server does not depend on $needed"
done

if [ "$failures" -ne 0 ]; then
    echo "check-packages: $failures check(s) failed" >&2
    exit 1
fi
echo "check-packages: $(basename "${till[0]}") and $(basename "${server[0]}") pass"
