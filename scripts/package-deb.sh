#!/usr/bin/env bash
# The Debian package: a Release build in build-deb/ with Debian's compiler and linker flags,
# packed by CPack into dist/diodenmatrix_<version>_amd64.deb and checked with lintian, which
# fails it on any error. Called by ./package.sh deb.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${DEB_PACKAGES[@]}"

# Hardening as in any Debian package: fortified functions, stack protector, read-only
# relocations, immediate binding.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
configure build-deb -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
cmake --build build-deb --parallel "$(nproc)"

rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB >/dev/null)
debs=(build-deb/*.deb)
mkdir -p dist
mv -f "${debs[0]}" dist/
deb=dist/$(basename "${debs[0]}")

echo "lintian $deb"
lintian --fail-on error --display-info "$deb"
echo "Paket / package: $deb ($(du -k "$deb" | cut -f1) KiB)"
