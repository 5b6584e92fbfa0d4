#!/usr/bin/env bash
# The Debian package: a Release build in build-deb/ with Debian's compiler and linker flags,
# packed by CPack into dist/diodenmatrix_<version>_amd64.deb and checked with lintian, which
# fails it on any error or warning. Called by ./package.sh deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${DEB_PACKAGES[@]}"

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
# Hardening as in any Debian package: fortified functions, stack protector, read-only
# relocations, immediate binding.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
configure build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cmake --build build-deb --parallel "$(build_jobs)"

rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >/dev/null)
debs=(build-deb/*.deb)
mkdir -p dist
mv -f "${debs[0]}" dist/
deb=dist/$(basename "${debs[0]}")

echo "lintian $deb"
lintian --fail-on error,warning --display-info "$deb"
echo "Paket / package: $deb ($(du -k "$deb" | cut -f1) KiB)"
