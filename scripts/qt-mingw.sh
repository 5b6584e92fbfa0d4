#!/usr/bin/env bash
# Qt for 64-bit Windows: Debian's own qtbase source (the version of the host's Qt, whose tools
# moc, rcc and uic serve the cross build) built with mingw-w64 ONCE into a cache and reused.
# The build takes about an hour on two cores, so it prints ninja's progress lines and keeps
# its work folder when interrupted: running it again continues where it stopped.
#
#   scripts/qt-mingw.sh          builds (or finds) the cache; its last line is the prefix
#   source scripts/qt-mingw.sh   gives QT_MINGW_PACKAGES and ensure_qt_mingw for package.sh
#                                (after scripts/setup.sh, whose apt_get and as_root it uses)
set -euo pipefail

QT_MINGW_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QT_MINGW_TOOLCHAIN=$QT_MINGW_REPO/cmake/mingw-w64-x86_64.cmake
QT_MINGW_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/diodenmatrix
# The host Qt's CMake packages, which the cross build takes its tools from: in the compiler's
# multiarch folder (/usr/lib/x86_64-linux-gnu/cmake on amd64).
QT_HOST_CMAKE_DIR=/usr/lib/$(c++ -print-multiarch 2>/dev/null || dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

# What building Qt needs on the host: the posix-thread mingw-w64 compilers, the build tools,
# dpkg-dev to unpack the source package, and the host Qt (same version) for its tools.
QT_MINGW_PACKAGES=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev
    cmake ninja-build perl python3 dpkg-dev
    qt6-base-dev qt6-base-dev-tools
)

# Small on purpose: only what the window, the command line and their tests use. Bundled
# image and font libraries, because Windows has none of them (the About picture is a JPEG).
# direct2d stays on: without it 6.4.2 fails to link print support and the Windows plugin.
QT_MINGW_FLAGS=(
    -release -shared -nomake examples -nomake tests
    -xplatform win32-g++ -qt-host-path /usr
    -no-dbus -no-opengl -no-icu
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -- -G Ninja "-DQT_HOST_PATH_CMAKE_DIR=$QT_HOST_CMAKE_DIR"
)

# The Debian version of the host's Qt, e.g. 6.4.2+dfsg-10; the source must be the same.
qt_mingw_debian_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# The cache folder: keyed by the Qt version, the flags and the toolchain file, so a change of
# any of them builds a new Qt instead of reusing one that no longer fits.
qt_mingw_prefix() {
    local deb_version upstream hash
    deb_version=$(qt_mingw_debian_version)
    upstream=${deb_version%%+*}
    upstream=${upstream%%-*}
    hash=$({
        echo "$deb_version"
        printf '%s\n' "${QT_MINGW_FLAGS[@]}"
        cat "$QT_MINGW_TOOLCHAIN"
    } | sha256sum | cut -c1-12)
    echo "$QT_MINGW_CACHE/qt-$upstream-mingw-w64-$hash"
}

# qt_mingw_fetch_source DIR: Debian's qt6-base source, unpacked (patches applied) in DIR.
# apt-get source needs a deb-src entry; ours lives in a file of its own for this step only.
qt_mingw_fetch_source() (
    local dir=$1 deb_version codename list
    deb_version=$(qt_mingw_debian_version)
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    list=/etc/apt/sources.list.d/diodenmatrix-qt-source.sources
    # A subshell of its own, so this trap neither replaces nor outlives the caller's.
    trap 'as_root rm -f "$list"' EXIT
    trap 'exit 130' INT TERM
    as_root tee "$list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    echo "Qt-Quellen holen / fetching Qt's source: qt6-base=$deb_version"
    apt_get update -qq
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "qt6-base=$deb_version")
)

# ensure_qt_mingw: sets QT_MINGW_PREFIX to the cached Qt for Windows, building it first when
# the cache lacks it.
ensure_qt_mingw() {
    QT_MINGW_PREFIX=$(qt_mingw_prefix)
    if [ -f "$QT_MINGW_PREFIX/.complete" ]; then
        echo "Qt für Windows aus dem Cache / Qt for Windows from the cache: $QT_MINGW_PREFIX"
        return 0
    fi

    local work=$QT_MINGW_PREFIX.work
    local log=$work/build.log
    local src build started
    started=$(date +%s)
    mkdir -p "$work"
    echo "Qt für Windows wird einmalig gebaut (etwa eine Stunde auf zwei Kernen)."
    echo "Building Qt for Windows once (about an hour on two cores). Log: $log"

    if [ ! -f "$work/.source-complete" ]; then
        rm -rf "$work/src"
        qt_mingw_fetch_source "$work/src"
        touch "$work/.source-complete"
    fi
    src=$(find "$work/src" -mindepth 2 -maxdepth 2 -name configure -printf '%h\n' | head -n1)
    if [ -z "$src" ]; then
        echo "Kein configure in den Qt-Quellen / no configure in Qt's source: $work/src" >&2
        return 1
    fi

    build=$work/build
    mkdir -p "$build"
    if [ ! -f "$build/build.ninja" ]; then
        echo "Qt konfigurieren / configuring Qt"
        # The compilers come from the toolchain file alone (Qt 6 ignores CROSS_COMPILE), and
        # qt-cmake hands the same file on to the program's build. A copy inside the cache, so
        # the cached Qt works from any clone, also after this one is gone.
        mkdir -p "$QT_MINGW_PREFIX"
        cp "$QT_MINGW_TOOLCHAIN" "$QT_MINGW_PREFIX/mingw-w64-x86_64.cmake"
        if ! (cd "$build" && "$src/configure" -prefix "$QT_MINGW_PREFIX" "${QT_MINGW_FLAGS[@]}" \
            -DCMAKE_TOOLCHAIN_FILE="$QT_MINGW_PREFIX/mingw-w64-x86_64.cmake") >>"$log" 2>&1; then
            tail -n 40 "$log" >&2
            rm -f "$build/build.ninja"
            echo "Qt-Konfiguration fehlgeschlagen / Qt's configure failed; see $log" >&2
            return 1
        fi
        echo "Qt konfiguriert / Qt configured: $build/config.summary"
    fi

    # ninja writes one "[step/total] ..." line per step when its output is not a terminal.
    echo "Qt bauen / building Qt"
    cmake --build "$build" --parallel "$(build_jobs)" 2>&1 | tee -a "$log"
    cmake --install "$build" >>"$log" 2>&1
    touch "$QT_MINGW_PREFIX/.complete"
    echo "Qt für Windows fertig nach $((($(date +%s) - started) / 60)) min / Qt for Windows built: $QT_MINGW_PREFIX"
    rm -rf "$work"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$QT_MINGW_REPO/scripts/setup.sh"
    install_missing_packages "${QT_MINGW_PACKAGES[@]}"
    ensure_qt_mingw
    echo "$QT_MINGW_PREFIX"
fi
