#!/usr/bin/env bash
# Packs the program for another platform.
#   ./package.sh windows    the program for 64-bit Windows, cross-built with mingw-w64
#   ./package.sh deb        the Debian package dist/diodenmatrix_<version>_amd64.deb
#   ./package.sh deb --arch arm64|armhf
#                           the same for a Raspberry Pi (64-bit or 32-bit Raspberry Pi OS),
#                           cross-built in a Debian 12 chroot kept in ~/.cache/diodenmatrix/
#   ./package.sh web        the browser edition dist/diodenmatrix-<version>-web.zip
#   ./package.sh deb-twice [--arch arm64|armhf]
#                           builds that package in two fresh clones and compares the bytes
# Installs what it needs; the Qt for Windows it builds once (about an hour) and then reuses.
# windows: builds the program with mingw-w64, runs its tests under Wine, then writes
# dist/diodenmatrix-<version>-win64.zip, whose unpacked folder it starts under Wine first, and
# from the same folder dist/diodenmatrix-<version>-setup.exe, which it installs, starts and
# removes under Wine.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat >&2 <<'USAGE'
Aufruf / usage: ./package.sh windows|deb|deb-twice|web [--arch arm64|armhf]
  windows     das Programm für 64-bit-Windows / the program for 64-bit Windows
  deb         das Debian-Paket / the Debian package (dist/diodenmatrix_*_amd64.deb)
  deb --arch arm64, deb --arch armhf
              das Paket für den Raspberry Pi / the package for a Raspberry Pi
              (dist/diodenmatrix_*_arm64.deb, dist/diodenmatrix_*_armhf.deb)
  deb-twice   das Paket zweimal bauen und vergleichen / build it twice and compare
  web         die Browser-Ausgabe / the browser edition (dist/diodenmatrix-*-web.zip)
USAGE
    exit 2
}

arch=()
if [ $# -eq 3 ] && [ "$2" = --arch ] && [[ $1 == deb || $1 == deb-twice ]]; then
    case $3 in
    arm64 | armhf) arch=(--arch "$3") ;;
    *) usage ;;
    esac
elif [ $# -ne 1 ]; then
    usage
fi
case $1 in
windows) ;;
deb) exec scripts/package-deb.sh "${arch[@]}" ;;
deb-twice) exec scripts/deb-reproducible.sh "${arch[@]}" ;;
web)
    source scripts/setup.sh
    source scripts/web.sh
    install_missing_packages "${WEB_PACKAGES[@]}"
    echo "== Browser-Ausgabe bauen / building the browser edition (build-web/)"
    web_build
    echo "== Packen / packing"
    web_pack dist
    exit 0
    ;;
*) usage ;;
esac

source scripts/setup.sh
source scripts/qt-mingw.sh
source scripts/windows.sh

# Besides Qt's build needs: Wine to run the tests and the program, zip and NSIS to pack, a
# virtual X server and xdotool to work the installed window.
install_missing_packages "${QT_MINGW_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

ensure_qt_mingw
ensure_wine_prefix
echo "== Programm für Windows bauen / building the program for Windows (build-windows/)"
windows_build build-windows
echo "== Tests unter Wine / tests under Wine"
windows_test build-windows
echo "== Packen / packing"
windows_pack build-windows dist
echo "== Setup"
windows_setup build-windows dist
echo "== Setup unter Wine / the setup under Wine"
version=$(windows_version build-windows)
windows_setup_test "dist/diodenmatrix-$version-setup.exe" \
    "build-windows/package/diodenmatrix-$version-win64"
