#!/usr/bin/env bash
# As root: installs the packages that scripts/check-packages.sh built, starts the till and the server the way the
# desktop entry and the unit do, upgrades the server over its data, removes both (the data stays), purges them (the
# data goes) and checks that the machine is as it was before. .ci/run runs it in CI, where it is root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ "$(id -u)" -eq 0 ] || {
    echo "check-package-install: needs root" >&2
    exit 1
}
shopt -s nullglob
debs=("$build"/packages/tallyvane-server_*.deb "$build"/packages/tallyvane_*.deb)
[ ${#debs[@]} -eq 2 ] || {
    echo "check-package-install: build the packages first (scripts/check-packages.sh)" >&2
    exit 1
}
for name in tallyvane tallyvane-server; do
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q installed; then
        echo "check-package-install: $name is installed already; this check needs a machine without it" >&2
        exit 1
    fi
done

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DEBIAN_FRONTEND=noninteractive

# What the packages and their maintainer scripts may touch. Caches that triggers rebuild for any package are left out.
snapshot() {
    {
        dpkg-query -W -f='package ${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n'
        getent passwd | cut -d: -f1,3 | sed 's/^/user /'
        getent group | cut -d: -f1,3 | sed 's/^/group /'
        find /etc /usr /lib/systemd /var/lib /var/cache -xdev \
            \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/cache/apt -o -path /var/cache/debconf \
            -o -path /var/cache/man -o -path /var/lib/ucf -o -path /var/cache/ldconfig \) -prune -o -print 2>/dev/null |
            grep -v -e '/mimeinfo\.cache$' -e '/icon-theme\.cache$' -e '^/etc/ld\.so\.cache$' \
                -e '^/etc/\(passwd\|group\|shadow\|gshadow\)-$' -e '/__pycache__'
    } | sort
}
snapshot >"$work/before"

echo "check-package-install: installing ${debs[*]}"
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "./${debs[0]}" "./${debs[1]}" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}

failures=0
fail() {
    echo "check-package-install: $*" >&2
    failures=$((failures + 1))
}

# The till, started as the desktop entry does, on a display of its own making, with a home of its own.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.tallyvane.Tallyvane.desktop)
mkdir -p "$work/home" && install -d -m 0700 "$work/runtime"
if ! HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    timeout 60 $exec_line --exit-after-first-frame >"$work/till.log" 2>&1; then
    cat "$work/till.log" >&2
    fail "the till did not start and close after its first frame"
fi

health() { # port
    local answer
    answer=$(exec 3<>"/dev/tcp/127.0.0.1/$1" &&
        printf 'GET /api/v1/health HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n' >&3 && cat <&3) || return 1
    [[ $answer == "HTTP/1.1 200"* && $answer == *'"status"'*'"ok"'* ]]
}

# The server, started as its unit says: under systemd the package has started it; elsewhere the unit's command runs
# as its user with its environment, on a free port so that a server already on 8787 does not get in the way.
server_log="$work/server.log"
start_server() {
    if [ -d /run/systemd/system ]; then
        port=$(sed -n 's/^TALLYVANE_LISTEN=.*://p' /etc/tallyvane-server/tallyvane-server.conf)
    else
        local unit=/lib/systemd/system/tallyvane-server.service command
        command=$(sed -n 's/^ExecStart=//p' "$unit" | sed 's/\${\([A-Z_]*\)}/"${\1}"/g')
        (
            eval "$(sed -n 's/^Environment=\(.*\)$/export \1/p' "$unit")"
            set -a
            . /etc/tallyvane-server/tallyvane-server.conf
            set +a
            TALLYVANE_LISTEN=127.0.0.1:0
            umask "$(sed -n 's/^UMask=//p' "$unit")"
            cd /
            eval "exec setpriv --reuid=tallyvane-server --regid=tallyvane-server --init-groups --no-new-privs $command"
        ) >"$server_log" 2>&1 &
        server_pid=$!
        for _ in $(seq 1 100); do
            port=$(sed -n 's|.*listening on http://[^ ]*:\([0-9]*\)/api/v1.*|\1|p' "$server_log")
            [ -z "$port" ] || break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
    for _ in $(seq 1 100); do
        if [ -n "${port:-}" ] && health "$port"; then return 0; fi
        sleep 0.1
    done
    if [ -d /run/systemd/system ]; then
        systemctl status --no-pager tallyvane-server.service >&2 || true
        journalctl -u tallyvane-server.service --no-pager | tail -20 >&2
    else
        cat "$server_log" >&2
    fi
    return 1
}
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid"
        wait "$server_pid" || true
        server_pid=
    fi
}

data=/var/lib/tallyvane-server
start_server || fail "the server did not answer /health"
stop_server
secret_mode=$(stat -c '%a %U' "$data/token-secret" 2>/dev/null || true)
[ "$secret_mode" = "600 tallyvane-server" ] || fail "the token secret is '$secret_mode', not mode 600 of tallyvane-server"
[ "$(stat -c '%a %U' "$data")" = "700 tallyvane-server" ] || fail "$data is not the service user's alone"
secret_sum=$(sha256sum "$data/token-secret")

# An upgrade keeps the data: the same key signs tokens and the database is the one it was.
printf '%s' "check-$RANDOM$RANDOM" | setpriv --reuid=tallyvane-server --regid=tallyvane-server --init-groups \
    tallyvane-server create-user --email package-check@tallyvane.local --data "$data" >/dev/null ||
    fail "no account could be made as the service's user"
# The same server with a higher version stands in for the next release.
version=$(dpkg-deb -f "${debs[0]}" Version)
cpack --config "$build/CPackConfig.cmake" -R "$version+1" -D CPACK_COMPONENTS_ALL=server -B "$work/upgrade" \
    >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    exit 1
}
apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$work/upgrade/tallyvane-server_${version}+1_"*.deb \
    >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}
[ "$(dpkg-query -W -f='${Version}' tallyvane-server)" = "$version+1" ] || fail "the server package was not upgraded"
start_server || fail "the server did not answer /health after the upgrade"
stop_server
[ "$(sha256sum "$data/token-secret")" = "$secret_sum" ] || fail "the upgrade replaced the token secret"
again=$(printf '%s' "check-$RANDOM$RANDOM" | setpriv --reuid=tallyvane-server --regid=tallyvane-server \
    --init-groups tallyvane-server create-user --email package-check@tallyvane.local --data "$data" 2>&1 || true)
[[ $again == *"already exists"* ]] || fail "the account made before the upgrade is gone"

apt-get remove -y -qq -o DPkg::Lock::Timeout=300 tallyvane tallyvane-server >"$work/remove.log" 2>&1 || {
    cat "$work/remove.log" >&2
    exit 1
}
[ -f "$data/tallyvane.db" ] && [ -f "$data/token-secret" ] || fail "removing the server package lost the data"
grep -q "is kept" "$work/remove.log" || fail "removing the server package did not say the data is kept"
[ ! -e /usr/lib/tallyvane ] && [ ! -e /usr/bin/tallyvane-server ] || fail "removing left the programs"

# The till has no configuration, so removing it left nothing to purge.
apt-get purge -y -qq -o DPkg::Lock::Timeout=300 tallyvane-server >"$work/purge.log" 2>&1 || {
    cat "$work/purge.log" >&2
    exit 1
}
grep -q "purging deletes $data" "$work/purge.log" || fail "purging did not say that it deletes the data"
[ ! -e "$data" ] || fail "purging left $data"

# The libraries that the installation pulled in go as well.
pulled=$(comm -13 <(grep '^package ' "$work/before" | cut -d' ' -f2 | sort) \
    <(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Abbrev}\n' | awk '$2 ~ /^.i/ {print $1}' | sort))
if [ -n "$pulled" ]; then
    echo "check-package-install: purging what the installation pulled in: $pulled"
    apt-get purge -y -qq -o DPkg::Lock::Timeout=300 $pulled >"$work/purge.log" 2>&1 || cat "$work/purge.log" >&2
fi

snapshot >"$work/after"
if ! diff "$work/before" "$work/after" >"$work/diff"; then
    cat "$work/diff" >&2
    fail "the machine is not as it was before the installation"
fi

if [ "$failures" -ne 0 ]; then
    echo "check-package-install: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package-install: installed, started, upgraded, removed and purged; the machine is as it was"
