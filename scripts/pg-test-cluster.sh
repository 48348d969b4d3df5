#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests and benchmarks.
#
#   pg-test-cluster.sh start DIR [--durable]   creates DIR, starts a cluster in it that listens only on a Unix socket
#                                              in DIR, creates the database "tallyvane" and prints its conninfo
#   pg-test-cluster.sh stop DIR                stops that cluster and removes DIR; fails, saying why, when the
#                                              cluster crashed or ran out of disk meanwhile
#
# Run as root, the cluster belongs to the unprivileged "postgres" user (created when missing), since PostgreSQL
# refuses to run as root. Without --durable the cluster trades durability for speed (fsync off), which is right for
# data that is thrown away. Only the owner of DIR (and root) can reach the socket; local connections are trusted.
set -euo pipefail

PORT=5432
MARKER=.tallyvane-pg-test-cluster

usage() {
    sed -n '4,7p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

pg_bin() {
    local dir
    for dir in /usr/lib/postgresql/15/bin $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -rV); do
        if [[ -x $dir/initdb ]]; then
            echo "$dir"
            return
        fi
    done
    echo "pg-test-cluster: no PostgreSQL server found (install Debian's postgresql package)" >&2
    exit 1
}

# Runs a command as the given user, or as ourselves when we are not root.
as_user() {
    local user=$1
    shift
    if [[ $(id -u) -eq 0 ]]; then
        runuser -u "$user" -- "$@"
    else
        "$@"
    fi
}

cluster_user() {
    if [[ $(id -u) -ne 0 ]]; then
        id -un
        return
    fi
    if ! getent passwd postgres >/dev/null; then
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin postgres
    fi
    echo postgres
}

stop_cluster() {
    local dir=$1
    [[ -d $dir ]] || return 0
    if [[ ! -e $dir/$MARKER ]]; then
        echo "pg-test-cluster: $dir is not a test cluster; not touching it" >&2
        exit 1
    fi
    if [[ -f $dir/data/postmaster.pid ]]; then
        as_user "$(stat -c %U "$dir/data")" "$(pg_bin)/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    local crashes
    crashes=$(grep -E 'PANIC|terminated by signal|terminated by exception|exited with exit code|No space left' \
        "$dir/server.log" 2>/dev/null | head -20 || true)
    if [[ -n $crashes ]]; then
        {
            echo "pg-test-cluster: the cluster in $dir failed while the tests ran:"
            echo "$crashes"
            df -h "$dir"
        } >&2
    fi
    rm -rf -- "$dir"
    [[ -z $crashes ]]
}

start_cluster() {
    local dir=$1 durable=$2 bin user
    bin=$(pg_bin)
    stop_cluster "$dir" || true # the leftovers of an aborted run
    user=$(cluster_user)
    mkdir -m 700 -- "$dir"
    touch "$dir/$MARKER"
    if [[ $(id -u) -eq 0 ]]; then
        chown "$user:" "$dir"
        if ! runuser -u "$user" -- test -x "$dir"; then
            echo "pg-test-cluster: the $user user cannot reach $dir; choose a folder in /tmp" >&2
            rm -rf -- "$dir"
            exit 1
        fi
    fi
    as_user "$user" "$bin/initdb" -D "$dir/data" -U tallyvane --auth=trust --encoding=UTF8 --no-locale >"$dir/initdb.log"
    {
        echo "listen_addresses = ''"
        echo "unix_socket_directories = '$dir'"
        echo "port = $PORT"
        echo "max_connections = 300"
        if [[ $durable != yes ]]; then
            echo "fsync = off"
            echo "synchronous_commit = off"
            echo "full_page_writes = off"
            # No replicas and frequent checkpoints: the tests' write-ahead log stays within a few segments.
            echo "wal_level = minimal"
            echo "max_wal_senders = 0"
            echo "max_wal_size = 64MB"
            echo "min_wal_size = 32MB"
        fi
    } | as_user "$user" tee -a "$dir/data/postgresql.conf" >/dev/null
    if ! as_user "$user" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null; then
        cat "$dir/server.log" >&2 || true
        exit 1
    fi
    as_user "$user" "$bin/createdb" -h "$dir" -p "$PORT" -U tallyvane tallyvane
    echo "host=$dir port=$PORT dbname=tallyvane user=tallyvane"
}

[[ $# -ge 2 ]] || usage
command=$1
dir=$2
case $dir in
/*) ;;
*) dir=$PWD/$dir ;;
esac
case $command in
start)
    durable=no
    if [[ ${3:-} == --durable ]]; then
        durable=yes
    elif [[ $# -gt 2 ]]; then
        usage
    fi
    start_cluster "$dir" "$durable"
    ;;
stop)
    [[ $# -eq 2 ]] || usage
    stop_cluster "$dir"
    ;;
*) usage ;;
esac
