#!/usr/bin/env bash
# Packs the program for another platform.
#   ./package.sh windows    the program for 64-bit Windows, cross-built with mingw-w64
#   ./package.sh deb        the Debian package dist/diodenmatrix_<version>_amd64.deb
#   ./package.sh web        the browser edition dist/diodenmatrix-<version>-web.zip
# Installs what it needs; the Qt for Windows it builds once (about an hour) and then reuses.
# windows: builds the program with mingw-w64, runs its tests under Wine, then writes
# dist/diodenmatrix-<version>-win64.zip, whose unpacked folder it starts under Wine first.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat >&2 <<'USAGE'
Aufruf / usage: ./package.sh windows|deb|web
  windows   das Programm für 64-bit-Windows / the program for 64-bit Windows
  deb       das Debian-Paket / the Debian package (dist/diodenmatrix_*_amd64.deb)
  web       die Browser-Ausgabe / the browser edition (dist/diodenmatrix-*-web.zip)
USAGE
    exit 2
}

[ $# -eq 1 ] || usage
case $1 in
windows) ;;
deb) exec scripts/package-deb.sh ;;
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

# Besides Qt's build needs: Wine to run the tests and the program, zip to pack.
install_missing_packages "${QT_MINGW_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

ensure_qt_mingw
ensure_wine_prefix
echo "== Programm für Windows bauen / building the program for Windows (build-windows/)"
windows_build build-windows
echo "== Tests unter Wine / tests under Wine"
windows_test build-windows
echo "== Packen / packing"
windows_pack build-windows dist
