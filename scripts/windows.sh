#!/usr/bin/env bash
# The Windows build: the program cross-built with mingw-w64 against the cached Qt for Windows
# (scripts/qt-mingw.sh), its tests run under Wine, and the zip users unpack and start.
# Sourced by package.sh and test.sh; needs scripts/setup.sh and scripts/qt-mingw.sh sourced first.
#
#   windows_build DIR       configure and build the program and its tests in DIR
#   windows_test DIR        the test suite under Wine (offscreen platform for the widgets)
#   windows_pack DIR ZIP    the program folder, checked under Wine, packed into ZIP
set -euo pipefail

WINDOWS_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Wine's own state (a Windows folder tree, the registry) lives beside the cached Qt, made once.
export WINEPREFIX=${WINEPREFIX:-$QT_MINGW_CACHE/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialog when Wine makes its prefix: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# What the Windows build needs on top of Qt's build needs.
WINDOWS_PACKAGES=(wine wine64 zip unzip googletest xvfb xauth openbox xdotool imagemagick)

# The GoogleTest of Debian's source (/usr/src/googletest), built for mingw-w64 once into the
# cache beside Qt. Sets GTEST_MINGW_PREFIX.
ensure_gtest_mingw() {
    local version hash
    version=$(dpkg-query -W -f='${Version}' googletest)
    hash=$({
        echo "$version"
        cat "$QT_MINGW_TOOLCHAIN"
    } | sha256sum | cut -c1-12)
    GTEST_MINGW_PREFIX=$QT_MINGW_CACHE/googletest-${version%%-*}-mingw-w64-$hash
    [ -f "$GTEST_MINGW_PREFIX/.complete" ] && return 0
    echo "GoogleTest für Windows bauen / building GoogleTest for Windows"
    local work=$GTEST_MINGW_PREFIX.work
    rm -rf "$work"
    cmake -S /usr/src/googletest -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$QT_MINGW_TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$GTEST_MINGW_PREFIX" \
        -Dgtest_disable_pthreads=OFF -DBUILD_SHARED_LIBS=OFF >"$work.log" 2>&1 ||
        { cat "$work.log" >&2; return 1; }
    cmake --build "$work" --parallel "$(nproc)" >>"$work.log" 2>&1 || { tail -n 40 "$work.log" >&2; return 1; }
    cmake --install "$work" >>"$work.log" 2>&1
    touch "$GTEST_MINGW_PREFIX/.complete"
    rm -rf "$work" "$work.log"
}

# Wine makes its prefix on first use; done here once, so no test pays for it.
ensure_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    echo "Wine-Umgebung anlegen / making the Wine prefix: $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    DISPLAY= wineboot --init >/dev/null 2>&1 || true
    wineserver --wait || true
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wineboot failed: no $WINEPREFIX/system.reg" >&2; return 1; }
}

# -O2 as the Linux build: GCC 12 warns falsely about std::string copies at -O3 (-Wrestrict).
windows_build() {
    local dir=$1
    ensure_gtest_mingw
    local log
    log=$(mktemp)
    if ! "$QT_MINGW_PREFIX/bin/qt-cmake" -S "$WINDOWS_REPO" -B "$dir" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=ON -DDIODENMATRIX_BENCHMARKS=OFF \
        -DGTest_DIR="$GTEST_MINGW_PREFIX/lib/cmake/GTest" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    cmake --build "$dir" --parallel "$(nproc)"
}

# The tests run one at a time: Wine writes each program's locale into the prefix's shared
# registry when it starts, so a test in the C locale beside one in German would change the
# other's QLocale::system(). Wine's helper processes (wineserver, services) start before CTest,
# without its pipes, or every test would wait for them until its timeout.
windows_test() {
    local dir=$1
    (wineserver -p </dev/null >/dev/null 2>&1) || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    local status=0
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --timeout 300 --output-on-failure) || status=$?
    wineserver -k </dev/null >/dev/null 2>&1 || true
    return "$status"
}
