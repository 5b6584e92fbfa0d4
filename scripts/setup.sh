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

install_missing_packages() {
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            sudo=(sudo)
        else
            echo "Missing packages (${missing[*]}) and neither root nor sudo: install them by hand." >&2
            exit 1
        fi
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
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
