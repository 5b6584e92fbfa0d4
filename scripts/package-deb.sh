#!/usr/bin/env bash
# The Debian package: a Release build with Debian's compiler and linker flags, packed by CPack
# into dist/diodenmatrix_<version>_<arch>.deb and checked with lintian, which fails it on any
# error or warning; a package it fails is removed. Called by ./package.sh deb [--arch ARCH].
#   scripts/package-deb.sh               for this machine's CPU, built in build-deb/
#   scripts/package-deb.sh --arch arm64  for 64-bit ARM, cross-built in build-deb-arm64/ in the
#   scripts/package-deb.sh --arch armhf  chroot of scripts/cross.sh (32-bit ARM: build-deb-armhf/)
# A cross-built package's command line then runs under qemu on a table of inputs and must
# write what this machine's writes (scripts/cross-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

arch=
case "${1:-}" in
"") ;;
--arch)
    arch=${2:?--arch arm64|armhf}
    [ "$arch" = "$(dpkg --print-architecture)" ] && arch=
    ;;
*)
    echo "usage: $0 [--arch arm64|armhf]" >&2
    exit 2
    ;;
esac

if [ -n "$arch" ]; then
    source scripts/cross.sh
    cross_triplet "$arch" >/dev/null
fi

# The same sources give the same package, byte for byte, wherever and whenever they are
# built: every time stamp (the archive's members, Qt's resource data) is the last commit's,
# and dpkg-buildflags maps the source folder to "." in everything the compiler writes
# (-ffile-prefix-map, on by default as reproducible=+fixfilepath). Outside a git checkout the
# changelog's date stands in for the commit.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null ||
        dpkg-parsechangelog -l packaging/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH

# configure_package DIR [CMAKE ARGUMENTS...]: the package's Release build in DIR.
configure_package() {
    local dir=$1
    shift
    # Hardening as in any Debian package: fortified functions, stack protector, read-only
    # relocations, immediate binding; for the CPU the package is for.
    export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
    local cxxflags ldflags
    cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    ldflags=$(dpkg-buildflags --get LDFLAGS)
    configure "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" "$@"
}

# build_package DIR [CMAKE ARGUMENTS...]: the build and its package, left in DIR.
build_package() {
    local dir=$1
    configure_package "$@"
    cmake --build "$dir" --parallel "$(build_jobs)"
    rm -f "$dir"/*.deb
    (cd "$dir" && cpack -G DEB >/dev/null)
}

if [ -z "$arch" ]; then
    install_missing_packages "${PROGRAM_PACKAGES[@]}" "${DEB_PACKAGES[@]}"
    dir=build-deb
    build_package "$dir"
elif [ -n "${DIODENMATRIX_CROSS_CHROOT:-}" ]; then
    # In the chroot: dpkg-buildflags and dpkg-shlibdeps (through CPack) answer for that CPU.
    eval "$(dpkg-architecture -a "$arch" -s 2>/dev/null)"
    build_package "build-deb-$arch" "-DCMAKE_TOOLCHAIN_FILE=$PWD/cmake/linux-$arch.cmake"
    exit 0
else
    install_missing_packages "${DEB_PACKAGES[@]}"
    cross_ensure
    dir=build-deb-$arch
    cross_run scripts/package-deb.sh --arch "$arch"
fi

debs=("$dir"/*.deb)
mkdir -p dist
mv -f "${debs[0]}" dist/
deb=dist/$(basename "${debs[0]}")

echo "lintian $deb"
if ! lintian --fail-on error,warning --display-info "$deb"; then
    rm -f "$deb"
    echo "lintian lehnt das Paket ab, es ist gelöscht / lintian refuses the package, removed" >&2
    exit 1
fi

# The cross-built command line under qemu against this machine's, built as for its package.
if [ -n "$arch" ]; then
    install_missing_packages "${PROGRAM_PACKAGES[@]}"
    configure_package build-deb
    cmake --build build-deb --parallel "$(build_jobs)" --target diodenmatrix-cli
    rm -rf "build-deb/cli-check" "$dir/cli-check"
    scripts/cross-check.sh run build-deb/bin/diodenmatrix-cli build-deb/cli-check
    cross_run scripts/cross-check.sh run "$dir/bin/diodenmatrix-cli" "$dir/cli-check" \
        "$(cross_qemu "$arch")"
    if ! scripts/cross-check.sh compare build-deb/cli-check "$dir/cli-check"; then
        rm -f "$deb"
        echo "Das Paket ist gelöscht / the package is removed" >&2
        exit 1
    fi
fi
echo "Paket / package: $deb ($(du -k "$deb" | cut -f1) KiB)"
