#!/usr/bin/env bash
# bash apt_lock_test.sh REPOSITORY
# scripts/setup.sh's apt_get while another process holds one of apt's locks: it says once that
# it waits, runs apt-get when the lock is let go, and gives up with apt's exit code 100 when
# the lock outlasts its wait.
set -uo pipefail
repo=$1
if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
    echo "SKIP: holding apt's locks needs root or sudo without a password"
    exit 77
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo -n)
# shellcheck source=/dev/null
source "$repo/scripts/setup.sh"
set +e # setup.sh sets -e; here a failing apt_get is a result to check
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# hold_lock FILE SECONDS: a process that holds FILE's lock as dpkg and apt take it (fcntl),
# for SECONDS; returns once the lock is held.
hold_lock() {
    rm -f "$scratch/held"
    "${sudo[@]}" python3 -c '
import fcntl, sys, time
with open(sys.argv[1], "a") as f:
    fcntl.lockf(f, fcntl.LOCK_EX)
    open(sys.argv[3], "w").close()
    time.sleep(float(sys.argv[2]))
' "$1" "$2" "$scratch/held" &
    holder=$!
    for _ in $(seq 100); do
        [ -e "$scratch/held" ] && return 0
        sleep 0.05
    done
    fail "the helper did not take $1"
}

# An apt-get that has nothing to do but still takes dpkg's lock: coreutils is always installed.
run_apt_get() {
    local started=$SECONDS
    apt_get install -y -qq coreutils >"$scratch/out" 2>&1
    status=$?
    waited=$((SECONDS - started))
}

# Lock file | held for (s) | wait allowed (s) | exit code | least wait (s)
cases=(
    "/var/lib/dpkg/lock-frontend|3|600|0|2"
    "/var/lib/dpkg/lock|3|600|0|2"
    "/var/lib/apt/lists/lock|3|600|0|2"
    "/var/lib/dpkg/lock-frontend|5|2|100|2"
)
for row in "${cases[@]}"; do
    IFS='|' read -r file hold allowed want_status least <<<"$row"
    [ -e "$file" ] || "${sudo[@]}" touch "$file"
    hold_lock "$file" "$hold"
    APT_LOCK_WAIT=$allowed run_apt_get
    wait "$holder"
    name="$file held ${hold} s, waiting up to ${allowed} s"
    [ "$status" -eq "$want_status" ] || fail "$name: exit code $status, not $want_status: $(cat "$scratch/out")"
    [ "$waited" -ge "$least" ] || fail "$name: apt-get ran after $waited s, before the lock was let go"
    [ "$waited" -lt "$hold" ] || [ "$want_status" -eq 0 ] || fail "$name: waited $waited s, beyond its $allowed s"
    told=$(grep -c 'apt is busy' "$scratch/out")
    [ "$told" -eq 1 ] || fail "$name: said $told times that it waits: $(cat "$scratch/out")"
    if [ "$want_status" -ne 0 ] && ! grep -q 'still busy after' "$scratch/out"; then
        fail "$name: no reason given: $(cat "$scratch/out")"
    fi
done

# Nothing held: no word of waiting.
run_apt_get
[ "$status" -eq 0 ] || fail "no lock held: exit code $status: $(cat "$scratch/out")"
! grep -q 'apt is busy' "$scratch/out" || fail "no lock held, yet it said it waits"

[ "$failures" -eq 0 ] && echo "All apt lock cases passed."
exit $((failures > 0))
