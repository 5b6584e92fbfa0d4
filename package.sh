#!/usr/bin/env bash
# Packs the program for another platform.
#   ./package.sh windows    the program for 64-bit Windows, cross-built with mingw-w64
#   ./package.sh deb        the Debian package dist/diodenmatrix_<version>_amd64.deb
# Installs what it needs; the Qt for Windows it builds once (about an hour) and then reuses.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    cat >&2 <<'USAGE'
Aufruf / usage: ./package.sh windows|deb
  windows   das Programm für 64-bit-Windows / the program for 64-bit Windows
  deb       das Debian-Paket / the Debian package (dist/diodenmatrix_*_amd64.deb)
USAGE
    exit 2
}

[ $# -eq 1 ] || usage
case $1 in
windows) ;;
deb) exec scripts/package-deb.sh ;;
*) usage ;;
esac

source scripts/setup.sh
source scripts/qt-mingw.sh

# Besides Qt's build needs: Wine to run the Windows tests, zip to pack.
install_missing_packages "${QT_MINGW_PACKAGES[@]}" wine wine64 zip

ensure_qt_mingw

# Still to come: cross-building the program with cmake/mingw-w64-x86_64.cmake and
# CMAKE_PREFIX_PATH="$QT_MINGW_PREFIX", the tests under Wine, and the zip in dist/.
cat >&2 <<EOF2
Qt für Windows liegt bereit: $QT_MINGW_PREFIX
Das Windows-Paket ist noch nicht fertig: Programm bauen, unter Wine testen und packen fehlen.
Es wurde KEIN Paket geschrieben.

Qt for Windows is ready: $QT_MINGW_PREFIX
The Windows package is not finished yet: building the program, testing under Wine and packing
are missing. NO package was written.
EOF2
exit 1
