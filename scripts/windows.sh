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
    cmake --build "$work" --parallel "$(build_jobs)" >>"$work.log" 2>&1 || { tail -n 40 "$work.log" >&2; return 1; }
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
    cmake --build "$dir" --parallel "$(build_jobs)"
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
        echo '!macro ForEachProgramFile MACRO'
        while IFS= read -r file; do
            echo "    !insertmacro \${MACRO} \"${file//\//\\}\""
        done < <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
        echo '!macroend'
    } >"$work/files.nsh"

    # The licence page: LIESMICH's terms and the notes on Qt's licence, UTF-8 with its mark.
    {
        printf '\xef\xbb\xbf'
        sed -n '/^Lizenz\r$/,/^English\r$/p' "$stage/LIESMICH.txt" | sed '1,2d;$d'
    } >"$work/Lizenz.txt"
    grep -q 'Qt' "$work/Lizenz.txt" || { echo "no licence section in LIESMICH.txt" >&2; return 1; }

    local setup nsis
    setup=$(realpath "$dist")/diodenmatrix-$version-setup.exe
    rm -f "$setup"
    nsis=(makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DYEAR="$year"
        -DFILES="$work/files.nsh" -DSIZE_KB="$(du -sk "$stage" | cut -f1)"
        -DLICENCE="$work/Lizenz.txt" -DICON="$WINDOWS_REPO/resources/icon.ico")
    # First the uninstaller alone, with its own description, then the setup that carries it.
    "${nsis[@]}" -DOUTFILE="$work/uninstaller-run.exe" -DUNINSTALLER_OUT="$work/Deinstallieren.exe" \
        "$WINDOWS_REPO/packaging/windows/setup.nsi" &&
        [ -s "$work/Deinstallieren.exe" ] &&
        "${nsis[@]}" -DOUTFILE="$setup" -DUNINSTALLER_IN="$work/Deinstallieren.exe" \
            "$WINDOWS_REPO/packaging/windows/setup.nsi" || {
        echo "makensis failed" >&2
        return 1
    }
    echo "$setup: $(du -h "$setup" | cut -f1)"
}

# windows_setup_test SETUP STAGE: the setup under Wine as a club admin uses it, in a fresh
# prefix with a home of its own (Wine links the prefix's Desktop into $HOME), no menu entries
# on the host: /S /DESKTOP installs; with the installed window open, setup and uninstaller
# change nothing (windows_setup_while_open); /S again installs over it; every file of STAGE,
# the uninstaller, the Start-menu folder, the desktop shortcut and the "Apps & Features"
# values are there; the installed command line answers and computes, its console entry shows
# its help, the installed window, started from the Start menu, computes; then /S removes it,
# and nothing of it is left. Prints what fails.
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
        local user key dir menudir menu desktop
        user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
        dir=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Diodenmatrix
        menudir="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Diodenmatrix"
        menu=$menudir/Diodenmatrix.lnk
        desktop=$WINEPREFIX/drive_c/users/$user/Desktop/Diodenmatrix.lnk
        key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Diodenmatrix'

        wine "$setup" /S /DESKTOP </dev/null >/dev/null 2>&1 || fail "/S /DESKTOP: exit $?"
        wineserver --wait
        windows_installed_whole "$stage" "$dir" "$menudir" || fail "not whole after /S /DESKTOP"
        local described
        described=$(windows_version_value "$dir/Deinstallieren.exe" FileDescription)
        [ "$described" = "Diodenmatrix $version deinstallieren" ] ||
            fail "the uninstaller describes itself as \"$described\""
        xvfb-run -a -s "-screen 0 1024x768x24" bash -c \
            'source "$1" && set +e && shift && windows_setup_while_open "$@"' _ \
            "$WINDOWS_REPO/scripts/windows.sh" "$setup" "$stage" "$dir" "$menudir" ||
            fail "setup or uninstaller with the program open"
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
        windows_installed_whole "$stage" "$dir" "$menudir" || fail "not whole after the update"
        [ -f "$desktop" ] || fail "no desktop shortcut (/DESKTOP)"
        [ ! -e "${menudir%/*}/Diodenmatrix.lnk" ] || fail "the entry of versions before beside the folder"
        local console
        console=$(strings -el "$menudir/Diodenmatrix-Kommandozeile.lnk")
        [[ $console == *cmd.exe* && $console == *'/K diodenmatrix-cli.exe --help'* &&
            $console == *'Programs\Diodenmatrix'* ]] || fail "the console entry: $console"
        strings -el "$menudir/LIESMICH.lnk" | grep -qx 'LIESMICH.txt' ||
            fail "the LIESMICH entry does not open LIESMICH.txt"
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
        windows_window_saves_plan "$menu" "$WINEPREFIX/drive_c/users/$user" ||
            fail "the installed window's plan, saved as the save dialog offers it"

        wine "$dir/Deinstallieren.exe" /S </dev/null >/dev/null 2>&1 || fail "uninstall: exit $?"
        wineserver --wait
        sleep 2 # the uninstaller runs on from a copy of itself in %TEMP%
        wineserver --wait
        [ ! -e "$dir" ] || fail "left behind: $(cd "$dir" && find . | head)"
        [ ! -e "$menudir" ] || fail "Start-menu folder left behind: $(ls "$menudir")"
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

# windows_installed_whole STAGE DIR MENUDIR: what a setup installs is all there: every file of
# STAGE as packed in DIR, the uninstaller, the Start-menu folder's three entries and the entry
# of "Apps & Features". Prints what is missing.
windows_installed_whole() {
    local stage=$1 dir=$2 menudir=$3 file missing=0
    while IFS= read -r file; do
        cmp -s "$stage/$file" "$dir/$file" || { echo "not installed as packed: $file" >&2; missing=1; }
    done < <(cd "$stage" && find . -type f -printf '%P\n')
    for file in "$dir/Deinstallieren.exe" "$menudir/Diodenmatrix.lnk" \
        "$menudir/Diodenmatrix-Kommandozeile.lnk" "$menudir/LIESMICH.lnk"; do
        [ -f "$file" ] || { echo "missing: $file" >&2; missing=1; }
    done
    wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Diodenmatrix' \
        /v UninstallString >/dev/null 2>&1 || { echo "no entry under Apps" >&2; missing=1; }
    return "$missing"
}

# The windows of that title (NSIS gives its message boxes the setup's caption).
windows_count() {
    xdotool search --name "$1" 2>/dev/null | wc -l
}

# windows_until COUNT TITLE: waits up to a minute until COUNT windows have that title.
windows_until() {
    local i
    for i in $(seq 120); do
        [ "$(windows_count "$2")" -eq "$1" ] && return 0
        sleep 0.5
    done
    return 1
}

# windows_setup_while_open SETUP STAGE DIR MENUDIR, under an X server without window manager:
# the installed window open from DIR, setup and uninstaller change nothing. /S ends with exit
# code 2, clicked through with the default buttons the setup asks to close the program and asks
# again on "Wiederholen", "Abbrechen" ends it; after each the installation is whole. Closing
# the program at the question and "Wiederholen" then installs. Prints what fails.
windows_setup_while_open() {
    local setup=$1 stage=$2 dir=$3 menudir=$4 failures=0 title status
    title="Diodenmatrix $(windows_version_of_setup "$setup") installieren"
    fail() {
        echo "FAIL (setup, program open): $*" >&2
        failures=$((failures + 1))
    }
    open_window() {
        wine "$dir/diodenmatrix.exe" </dev/null >/dev/null 2>&1 &
        window_pid=$!
        timeout 120 xdotool search --sync --name "QX4ZR Diodenmatrix" >/dev/null ||
            fail "the installed window did not open"
    }
    # The setup's four pages (Willkommen, Lizenz, Komponenten, Zielverzeichnis), each with its
    # default button: Weiter, Annehmen, Weiter, Installieren.
    click_through() {
        wine "$setup" </dev/null >/dev/null 2>&1 &
        setup_pid=$!
        windows_until 1 "$title" || fail "no setup window"
        local page
        for page in 1 2 3 4; do
            sleep 1.5
            xdotool windowfocus --sync "$(xdotool search --name "$title" | head -1)" 2>/dev/null
            xdotool key Return
        done
        windows_until 2 "$title" || fail "no question with the program open"
    }
    # The exit code of the setup, once it has ended; 124 when it is still running after two
    # minutes (a question nobody answers), and it is ended.
    setup_exit() {
        local i
        for i in $(seq 240); do
            kill -0 "$setup_pid" 2>/dev/null || break
            sleep 0.5
        done
        if kill -0 "$setup_pid" 2>/dev/null; then
            kill "$setup_pid"
            wait "$setup_pid" 2>/dev/null
            return 124
        fi
        wait "$setup_pid"
    }
    local window_pid setup_pid
    open_window

    wine "$setup" /S </dev/null >/dev/null 2>&1
    status=$?
    [ "$status" -eq 2 ] || fail "/S with the program open: exit code $status, not 2"
    windows_installed_whole "$stage" "$dir" "$menudir" || fail "/S with the program open changed it"
    # In place (_?=), so that its exit code is the uninstaller's own.
    wine "$dir/Deinstallieren.exe" /S "_?=$(winepath -w "$dir")" </dev/null >/dev/null 2>&1
    status=$?
    [ "$status" -eq 2 ] || fail "uninstall /S with the program open: exit code $status, not 2"
    windows_installed_whole "$stage" "$dir" "$menudir" || fail "uninstall with the program open changed it"

    click_through
    local question
    question=$(xdotool search --name "$title" | tail -1)
    xdotool key Return # "Wiederholen", the default: still open, so it asks again
    local again="" i
    for i in $(seq 120); do
        again=$(xdotool search --name "$title" | tail -1)
        [ "$(windows_count "$title")" -eq 2 ] && [ "$again" != "$question" ] && break
        again=""
        sleep 0.5
    done
    [ -n "$again" ] || fail "no second question after Wiederholen"
    xdotool key Escape # "Abbrechen"
    setup_exit
    status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "Abbrechen: exit code $status"
    windows_installed_whole "$stage" "$dir" "$menudir" || fail "Abbrechen changed the installation"

    click_through
    kill "$window_pid" 2>/dev/null
    wait "$window_pid" 2>/dev/null
    xdotool key Return # "Wiederholen" with the program closed: the setup installs
    windows_until 1 "$title" || fail "the setup did not go on after the program closed"
    sleep 3
    xdotool windowfocus --sync "$(xdotool search --name "$title" | head -1)" 2>/dev/null
    xdotool key Return # "Fertig stellen"; the program it starts ends with the Wine session
    setup_exit
    status=$?
    [ "$status" -eq 0 ] || fail "installed after Wiederholen: exit code $status"
    windows_installed_whole "$stage" "$dir" "$menudir" || fail "not whole after Wiederholen"
    wineserver -k
    return "$failures"
}

# windows_version_value EXE KEY: a value of a program's own version information, such as
# ProductVersion or FileDescription.
windows_version_value() {
    x86_64-w64-mingw32-windres -i "$1" -O rc 2>/dev/null |
        sed -n "s/^ *VALUE \"$2\", \"\\(.*\\)\"\$/\\1/p"
}

# The version a setup carries in its own version information.
windows_version_of_setup() {
    windows_version_value "$1" ProductVersion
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

# windows_window_saves_plan SHORTCUT HOME: the window started from SHORTCUT computes its start
# values, the socket's menu saves the plan, and "Speichern" at once, on the name the dialog
# offers, writes the PDF into the user's folder HOME (Windows' own dialog under Wine refused
# a name that Qt had given as a path with '/').
windows_window_saves_plan() {
    local shortcut=$1 home=$2 plan
    plan="$home/Diodenmatrix für 144,0000 MHz.pdf"
    rm -f "$plan"
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
        wine start /unix "$1" </dev/null >/dev/null 2>&1
        window=$(timeout 120 xdotool search --sync --name "QX4ZR Diodenmatrix" | head -1)
        [ -n "$window" ] || { echo "no window" >&2; exit 1; }
        sleep 5
        xdotool mousemove --window "$window" 240 242 click 1 # Rechne
        sleep 2
        xdotool mousemove --window "$window" 60 420 click 3 # the socket menu
        sleep 2
        xdotool key Down Return # "Verdrahtungsplan speichern …"
        dialog=$(timeout 60 xdotool search --sync --name "Verdrahtungsplan speichern" | head -1)
        [ -n "$dialog" ] || { echo "no save dialog" >&2; wineserver -k; exit 1; }
        sleep 2
        xdotool key Return # "Speichern"
        for i in $(seq 60); do [ -s "$2" ] && break; sleep 1; done
        wineserver -k
    ' _ "$shortcut" "$plan"
    [ -s "$plan" ] || { echo "no plan saved: $plan" >&2; return 1; }
    rm -f "$plan"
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
