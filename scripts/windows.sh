#!/usr/bin/env bash
# The Windows build: the program cross-built with mingw-w64 against the cached Qt for Windows
# (scripts/qt-mingw.sh), its tests run under Wine, and the zip users unpack and start.
# Sourced by package.sh and test.sh; needs scripts/setup.sh and scripts/qt-mingw.sh sourced first.
#
#   windows_build DIR       configure and build the program and its tests in DIR
#   windows_test DIR        the test suite under Wine (offscreen platform for the widgets)
#   windows_pack DIR DIST   the program folder, checked under Wine, zipped into DIST
set -euo pipefail

WINDOWS_REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Wine's own state (a Windows folder tree, the registry) lives beside the cached Qt, made once.
export WINEPREFIX=${WINEPREFIX:-$QT_MINGW_CACHE/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialog when Wine makes its prefix: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# What the Windows build needs on top of Qt's build needs.
WINDOWS_PACKAGES=(wine wine64 fonts-wine zip unzip googletest)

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
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_TESTING=ON \
        -DDIODENMATRIX_WINEPREFIX="$WINEPREFIX" -DDIODENMATRIX_BENCHMARKS=OFF \
        -DGTest_DIR="$GTEST_MINGW_PREFIX/lib/cmake/GTest" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$QT_HOST_CMAKE_DIR" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    cmake --build "$dir" --parallel "$(nproc)"
}

# Every DLL that an exe or DLL of FOLDER imports is in FOLDER or is part of Windows (Wine's
# system32 holds a stand-in for each of Windows' own; api-ms-win-* names are API sets that
# Windows resolves itself). Prints what is missing.
windows_check_imports() {
    local folder=$1 missing=0 file dll
    local system32=$WINEPREFIX/drive_c/windows/system32
    while IFS= read -r -d '' file; do
        while read -r dll; do
            case ${dll,,} in api-ms-win-* | ext-ms-win-*) continue ;; esac
            if ! find "$folder" -maxdepth 1 -iname "$dll" | grep -q . &&
                ! find "$system32" -maxdepth 1 -iname "$dll" | grep -q .; then
                echo "${file#"$folder"/} braucht / needs $dll, das fehlt / which is missing" >&2
                missing=1
            fi
        done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)
    return $missing
}

# windows_pack BUILD DIST: the program folder as users unpack it, started under Wine from the
# folder alone (no WINEPATH: only its own DLLs), then zipped into DIST/<folder>.zip.
windows_pack() {
    local build=$1 dist=$2 zip
    local version name stage qt_deb_version qt_version
    version=$(cat "$build/version.txt")
    qt_deb_version=$(qt_mingw_debian_version)
    qt_version=${qt_deb_version%%+*}
    name=diodenmatrix-$version-win64
    stage=$build/package/$name
    rm -rf "$build/package"
    mkdir -p "$stage"/{platforms,styles,imageformats,translations,Lizenzen}

    local exe
    for exe in diodenmatrix diodenmatrix-cli; do
        x86_64-w64-mingw32-strip -o "$stage/$exe.exe" "$build/bin/$exe.exe"
    done
    local dll
    for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do
        cp "$QT_MINGW_PREFIX/bin/$dll.dll" "$stage/"
    done
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$stage/"
    done
    # The window's platform, the export's (minimal, with Windows' fonts), the native style and
    # the About picture's JPEG reader.
    cp "$QT_MINGW_PREFIX/plugins/platforms/"{qwindows,qminimal}.dll "$stage/platforms/"
    cp "$QT_MINGW_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    cp "$QT_MINGW_PREFIX/plugins/imageformats/qjpeg.dll" "$stage/imageformats/"
    # Qt's own texts (print dialog, buttons, context menus) in German; .qm files are the same
    # on every platform, so Debian's serve.
    cp /usr/share/qt6/translations/qtbase_de.qm "$stage/translations/"
    cp "$WINDOWS_REPO/packaging/windows/qt.conf" "$stage/"

    sed -e "s/@PROJECT_VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" \
        -e "s/@QT_DEBIAN_VERSION@/$qt_deb_version/g" \
        "$WINDOWS_REPO/packaging/windows/LIESMICH.txt.in" | sed 's/$/\r/' >"$stage/LIESMICH.txt"
    local licence
    for licence in LGPL-3 GPL-3; do
        sed 's/$/\r/' "/usr/share/common-licenses/$licence" >"$stage/Lizenzen/$licence.txt"
    done
    sed 's/$/\r/' /usr/share/doc/libqt6core6/copyright >"$stage/Lizenzen/Qt-copyright.txt"
    sed 's/$/\r/' /usr/share/doc/gcc-mingw-w64-base/copyright >"$stage/Lizenzen/GCC-Laufzeit-copyright.txt"
    sed 's/$/\r/' /usr/share/doc/mingw-w64-common/copyright >"$stage/Lizenzen/mingw-w64-copyright.txt"

    # Without their symbols the DLLs are a third of their size; Windows never reads those.
    find "$stage" -iname '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    windows_check_imports "$stage"

    # Started from the unpacked folder with nothing else on Wine's path.
    local out
    out=$(cd "$stage" && WINEPATH= wine ./diodenmatrix-cli.exe --version </dev/null 2>&1)
    case $out in
    *"$version"*) ;;
    *) echo "diodenmatrix-cli.exe --version aus dem Ordner: $out" >&2; return 1 ;;
    esac
    local probe
    probe=$(mktemp -d)
    if ! (cd "$stage" && WINEPATH= wine ./diodenmatrix-cli.exe export --raster 12.5 \
        --output "Z:$probe/plan.png" 145.6125 </dev/null >/dev/null 2>"$probe/err"); then
        cat "$probe/err" >&2
        rm -rf "$probe"
        echo "Der Export aus dem ausgepackten Ordner ging nicht / export from the unpacked folder failed" >&2
        return 1
    fi
    rm -rf "$probe"

    mkdir -p "$dist"
    zip=$(realpath "$dist")/$name.zip
    rm -f "$zip"
    (cd "$build/package" && zip -q -9 -r -X "$zip" "$name")
    echo "$zip: $(du -h "$zip" | cut -f1), ausgepackt / unpacked $(du -sh "$stage" | cut -f1)"
}

# The tests run one at a time: Wine writes each program's locale into the prefix's shared
# registry when it starts, so a test in the C locale beside one in German would change the
# other's QLocale::system(). Wine's helper processes (wineserver, services) start before CTest,
# without its pipes, or every test would wait for them until its timeout.
windows_test() {
    local dir=$1
    ensure_wine_prefix
    (wineserver -p </dev/null >/dev/null 2>&1) || true
    wine cmd /c exit </dev/null >/dev/null 2>&1 || true
    local status=0
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --timeout 300 --output-on-failure) || status=$?
    wineserver -k </dev/null >/dev/null 2>&1 || true
    return "$status"
}
