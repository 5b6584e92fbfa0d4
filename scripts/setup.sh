#!/usr/bin/env bash
# Shared by run.sh, test.sh and package.sh: the Debian packages each needs, installed when
# missing (quick when all is there), and the build's configure step.
set -euo pipefail

# To build and run the two programs.
PROGRAM_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
    qt6-translations-l10n
    fonts-liberation fonts-dejavu-core
)
# To pack the Debian package (package.sh deb), which the tests also build and check.
DEB_PACKAGES=(dpkg-dev file lintian)
# Besides those, for the tests, benchmarks, fuzzers and sanitizers (test.sh and CI).
TEST_PACKAGES=(
    locales python3 ccache
    libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev
    xvfb xauth x11-utils imagemagick poppler-utils time
    desktop-file-utils appstream
    "${DEB_PACKAGES[@]}"
)

# The job count of builds and test runs: CMAKE_BUILD_PARALLEL_LEVEL when set, else every core.
build_jobs() {
    echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

# How long apt_get waits for another installation to let go of apt's locks, in seconds.
APT_LOCK_WAIT=${APT_LOCK_WAIT:-600}
APT_LOCK_FILES=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock
    /var/cache/apt/archives/lock)

# True while a process holds one of apt's locks (dpkg and apt take them with fcntl, which
# /proc/locks lists by device and inode).
apt_locked() {
    local file dev inode key
    [ -r /proc/locks ] || return 1
    for file in "${APT_LOCK_FILES[@]}"; do
        [ -e "$file" ] || continue
        dev=$(stat -c %d "$file") inode=$(stat -c %i "$file")
        # The kernel's encoding of a device number: minor in bits 0-7 and 20-31, major 8-19.
        key=$(printf '%02x:%02x:%d' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$inode")
        grep -q " $key " /proc/locks && return 0
    done
    return 1
}

# apt_get ARGS...: apt-get, once no other installation holds apt's locks; waits up to
# APT_LOCK_WAIT seconds for them, saying so once. apt-get itself waits as long for dpkg's lock,
# should another installation take it in between.
apt_get() {
    local deadline=$((SECONDS + APT_LOCK_WAIT)) told=0
    while apt_locked; do
        if [ "$told" -eq 0 ]; then
            echo "apt ist belegt, eine andere Installation läuft; bis zu $((APT_LOCK_WAIT / 60)) min warten." >&2
            echo "apt is busy with another installation; waiting up to $APT_LOCK_WAIT s." >&2
            told=1
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "apt ist nach $APT_LOCK_WAIT s noch belegt / apt still busy after $APT_LOCK_WAIT s." >&2
            return 100
        fi
        sleep 1
    done
    local left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$left" "$@"
}

# as_root COMMAND...: runs a command as root, directly or through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "Für diesen Schritt braucht es root oder sudo. / This step needs root or sudo." >&2
        return 1
    fi
}

install_missing_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "Missing packages (${missing[*]}) and neither root nor sudo: install them by hand." >&2
        return 1
    fi
    apt_get update -qq || return
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
}

# ccache (CMakeLists.txt takes it when installed) keys on paths relative to the clone, so a
# fresh clone elsewhere on the machine finds what an earlier one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# configure DIR [CMAKE ARGUMENTS...]: the configure step; its report only when it fails. The
# build type is CMakeLists.txt's default (RelWithDebInfo) unless the arguments name one.
configure() {
    local dir=$1
    shift
    local log
    log=$(mktemp)
    if ! cmake -S . -B "$dir" "$@" >"$log"; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
