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
WINDOWS_PACKAGES=(wine wine64 fonts-wine zip unzip googletest nsis xvfb xauth xdotool imagemagick)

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
    # The socket's context menu, which LIESMICH.txt shows.
    cp "$WINDOWS_REPO/docs/kontextmenue.png" "$stage/Kontextmenue.png"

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

# The program's version as CMake configured the build in BUILD.
windows_version() {
    cat "$1/version.txt"
}

# windows_setup BUILD DIST: the setup dist/diodenmatrix-<version>-setup.exe, made by makensis
# from the program folder windows_pack checked (BUILD/package/<name>), so the setup installs
# exactly what the zip holds. Its file list comes from the folder: the uninstaller removes
# those files and nothing else.
windows_setup() {
    local build=$1 dist=$2 version name stage work year
    version=$(windows_version "$build")
    name=diodenmatrix-$version-win64
    stage=$(realpath "$build/package/$name")
    work=$(realpath -m "$build/setup")
    rm -rf "$work"
    mkdir -p "$work" "$dist"
    year=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y)

    # InstallFiles: one File line per file, folder by folder; RemoveFiles: their Delete lines,
    # then the folders, deepest first (RMDir leaves a folder that still holds the user's own).
    local dir file
    {
        echo '!macro InstallFiles'
        while IFS= read -r dir; do
            echo "    SetOutPath \"\$INSTDIR${dir:+\\${dir//\//\\}}\""
            while IFS= read -r file; do
                echo "    File \"$stage/${dir:+$dir/}$file\""
            done < <(find "$stage/$dir" -mindepth 1 -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
        done < <(cd "$stage" && find . -type d -printf '%P\n' | LC_ALL=C sort)
        echo '!macroend'
        echo '!macro RemoveFiles'
        while IFS= read -r file; do
            echo "    Delete \"\$INSTDIR\\${file//\//\\}\""
        done < <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
        while IFS= read -r dir; do
            echo "    RMDir \"\$INSTDIR\\${dir//\//\\}\""
        done < <(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
        echo '!macroend'
    } >"$work/files.nsh"

    # The licence page: LIESMICH's terms and the notes on Qt's licence, UTF-8 with its mark.
    {
        printf '\xef\xbb\xbf'
        sed -n '/^Lizenz\r$/,/^English\r$/p' "$stage/LIESMICH.txt" | sed '1,2d;$d'
    } >"$work/Lizenz.txt"
    grep -q 'Qt' "$work/Lizenz.txt" || { echo "no licence section in LIESMICH.txt" >&2; return 1; }

    local setup
    setup=$(realpath "$dist")/diodenmatrix-$version-setup.exe
    rm -f "$setup"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DYEAR="$year" \
        -DFILES="$work/files.nsh" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
        -DLICENCE="$work/Lizenz.txt" -DICON="$WINDOWS_REPO/resources/icon.ico" \
        -DOUTFILE="$setup" "$WINDOWS_REPO/packaging/windows/setup.nsi"
    echo "$setup: $(du -h "$setup" | cut -f1)"
}

# windows_setup_test SETUP STAGE: the setup under Wine as a club admin uses it, in a fresh
# prefix with a home of its own (Wine links the prefix's Desktop into $HOME), no menu entries
# on the host: /S /DESKTOP installs, /S again installs over it; every file of STAGE, the
# uninstaller, both shortcuts and the "Apps & Features" values are there; the installed
# command line answers and computes, the installed window, started from the Start menu,
# computes; then /S removes it, and nothing of it is left. Prints what fails.
windows_setup_test() {
    local setup=$1 stage=$2 version
    version=$(windows_version_of_setup "$setup")
    local tmp failures=0
    tmp=$(mktemp -d)
    (
        set +e
        fail() {
            echo "FAIL (setup): $*" >&2
            failures=$((failures + 1))
        }
        export HOME=$tmp/home WINEPREFIX=$tmp/prefix
        export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
        unset WINEPATH
        mkdir -p "$HOME"
        DISPLAY= wineboot --init >/dev/null 2>&1
        wineserver --wait
        local user key dir menu desktop
        user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
        dir=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Diodenmatrix
        menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Diodenmatrix.lnk"
        desktop=$WINEPREFIX/drive_c/users/$user/Desktop/Diodenmatrix.lnk
        key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Diodenmatrix'

        wine "$setup" /S /DESKTOP </dev/null >/dev/null 2>&1 || fail "/S /DESKTOP: exit $?"
        wineserver --wait
        # Once more over itself, as an update comes: the installed one's uninstaller takes its
        # files first, the user's desktop shortcut stays without /DESKTOP.
        echo "stray" >"$dir/platforms/left-by-the-user.txt"
        wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "/S over the installed: exit $?"
        wineserver --wait
        [ -f "$dir/platforms/left-by-the-user.txt" ] || fail "the update deleted a file of the user's"
        rm -f "$dir/platforms/left-by-the-user.txt"
        local file
        while IFS= read -r file; do
            cmp -s "$stage/$file" "$dir/$file" || fail "not installed as packed: $file"
        done < <(cd "$stage" && find . -type f -printf '%P\n')
        [ -f "$dir/Deinstallieren.exe" ] || fail "no Deinstallieren.exe"
        [ -f "$menu" ] || fail "no Start-menu entry $menu"
        [ -f "$desktop" ] || fail "no desktop shortcut (/DESKTOP)"
        local name value expected
        for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString \
            QuietUninstallString InstallLocation EstimatedSize; do
            value=$(wine reg query "$key" /v "$name" 2>/dev/null | tr -d '\r' |
                sed -n "s/^ *$name *REG_[A-Z]* *//p")
            value=${value//\\//} # Windows' backslashes as slashes, for the patterns
            case $name in
            DisplayName) expected=Diodenmatrix ;;
            DisplayVersion) expected=$version ;;
            Publisher) expected=QX4ZR ;;
            DisplayIcon) expected='*/Diodenmatrix/diodenmatrix.exe,0' ;;
            UninstallString) expected='"*/Diodenmatrix/Deinstallieren.exe"' ;;
            QuietUninstallString) expected='"*/Diodenmatrix/Deinstallieren.exe" /S' ;;
            InstallLocation) expected='*/AppData/Local/Programs/Diodenmatrix' ;;
            EstimatedSize) expected='0x*' ;;
            esac
            # shellcheck disable=SC2053 # the expected values are patterns
            [[ $value == $expected ]] || fail "$name is \"$value\", not $expected"
        done

        # "Öffnen mit" for channel lists, without their default program.
        local ext
        for ext in csv txt; do
            wine reg query "HKCU\\Software\\Classes\\.$ext\\OpenWithProgids" \
                /v Diodenmatrix.Kanalliste >/dev/null 2>&1 || fail ".$ext: no OpenWithProgids"
        done
        value=$(wine reg query 'HKCU\Software\Classes\Diodenmatrix.Kanalliste\shell\open\command' \
            2>/dev/null | tr -d '\r')
        [[ $value == *'diodenmatrix.exe" "%1"'* ]] || fail "the list's open command is \"$value\""

        # The installed programs, from their folder alone.
        local out probe
        out=$(cd "$dir" && wine ./diodenmatrix-cli.exe --version </dev/null 2>&1)
        [[ $out == *"$version"* ]] || fail "installed diodenmatrix-cli.exe --version: $out"
        out=$(cd "$dir" && wine ./diodenmatrix-cli.exe --raster 0 --separator , -- 145 612 5 \
            </dev/null 2>&1)
        [[ $out == *x011101000110001* ]] || fail "installed diodenmatrix-cli.exe computes: $out"
        strings -el "$menu" | grep -qF 'Diodenmatrix\diodenmatrix.exe' ||
            fail "the Start-menu entry does not start diodenmatrix.exe"
        windows_window_computes "$menu" || fail "the installed window, started from the Start menu"

        wine "$dir/Deinstallieren.exe" /S </dev/null >/dev/null 2>&1 || fail "uninstall: exit $?"
        wineserver --wait
        sleep 2 # the uninstaller runs on from a copy of itself in %TEMP%
        wineserver --wait
        [ ! -e "$dir" ] || fail "left behind: $(cd "$dir" && find . | head)"
        [ ! -e "$menu" ] || fail "Start-menu entry left behind"
        [ ! -e "$desktop" ] || fail "desktop shortcut left behind"
        wine reg query "$key" >/dev/null 2>&1 && fail "uninstall key left behind"
        wine reg query 'HKCU\Software\Classes\.csv\OpenWithProgids' /v Diodenmatrix.Kanalliste \
            >/dev/null 2>&1 && fail "OpenWithProgids of .csv left behind"
        wineserver -k
        exit "$failures"
    )
    local status=$?
    rm -rf "$tmp"
    [ "$status" -eq 0 ] && echo "Setup unter Wine / setup under Wine: in, gestartet, raus / in, started, out"
    return "$status"
}

# The version a setup carries in its own version information.
windows_version_of_setup() {
    x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null |
        sed -n 's/^ *VALUE "ProductVersion", "\(.*\)"$/\1/p'
}

# windows_window_computes SHORTCUT: the window started from its Start-menu shortcut (.lnk) as
# a user starts it, under a virtual X server (no window manager, so the window sits at the
# screen's corner): it opens, a click on "Rechne" (at 240, 242 of the
# window's fixed layout) computes its start values, and the memo and the socket change: the
# code words appear and the coding pins take their colours (thousands of pixels).
windows_window_computes() {
    local shortcut=$1 shots
    shots=$(mktemp -d)
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        wine start /unix "$1" </dev/null >/dev/null 2>&1
        window=$(timeout 120 xdotool search --sync --name "QX4ZR Diodenmatrix" | head -1)
        [ -n "$window" ] || { echo "no window" >&2; exit 1; }
        sleep 3
        import -window root "$2/before.png"
        xdotool mousemove --window "$window" 240 242 click 1
        sleep 3
        import -window root "$2/after.png"
        wineserver -k
        changed=$(compare -metric AE "$2/before.png" "$2/after.png" null: 2>&1)
        [ "${changed%.*}" -gt 5000 ] ||
            { echo "the window did not compute ($changed pixels changed): $2" >&2; exit 1; }
    ' _ "$shortcut" "$shots" || return 1
    rm -rf "$shots"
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
    # A test that fails once is run again: under Wine the test program itself now and then faults
    # in a thread-pool callback of Qt's wait for a child process (seen in cli_export_test, never
    # twice in a row), and a busy machine can time a test out; a fault of ours fails both runs.
    (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --timeout 300 --output-on-failure \
        --repeat until-pass:2) || status=$?
    wineserver -k </dev/null >/dev/null 2>&1 || true
    return "$status"
}
