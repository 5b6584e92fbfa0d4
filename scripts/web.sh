#!/usr/bin/env bash
# The browser edition: built with Debian's emscripten into build-web/ (the page in
# build-web/page/), the native side of the core check in build-web-native/.
#   scripts/web.sh build      build the core and the page
#   scripts/web.sh test       build, then the core check (native against WebAssembly under
#                             node, bit for bit) and the browser tests in headless Chromium
#   scripts/web.sh pack DIR   build, then write DIR/diodenmatrix-<version>-web.zip
# Sourced by test.sh and package.sh for WEB_PACKAGES and the functions below.

# emscripten and node for the core, Chromium and its driver for the browser tests, poppler's
# pdftotext for the printed book, zip to pack. npm, for the tests' accessibility checker, comes
# with a node from elsewhere than Debian; web_axe installs Debian's where there is none.
WEB_PACKAGES=(emscripten nodejs chromium chromium-driver python3-selenium python3-pil zip unzip poppler-utils)
WEB_CORE_CHECK_COUNT=${WEB_CORE_CHECK_COUNT:-100000}

# Debian's emscripten finds its acorn module only through NODE_PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# web_build: the WebAssembly core and the page, and the native core check.
web_build() {
    local log
    log=$(mktemp)
    if ! { [ -f build-web/CMakeCache.txt ] ||
        emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1; } ||
        ! { [ -f build-web-native/CMakeCache.txt ] ||
            cmake -S web -B build-web-native -DCMAKE_BUILD_TYPE=Release >"$log" 2>&1; }; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    # Each step checked here: test.sh calls this in a condition, where errexit does not stop a
    # failed build, and the tests would then run against the page of an earlier one.
    cmake --build build-web --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" || return 1
    cmake --build build-web-native --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" --target core_agree
}

# web_version: the program's version, as the build states it.
web_version() {
    sed -n 's/^project(Diodenmatrix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# web_core_check: native and WebAssembly agree on a seeded set of inputs, bit for bit.
web_core_check() {
    /usr/bin/python3 tests/web/core_agree.py build-web-native/core_agree build-web/core_agree.js \
        "$WEB_CORE_CHECK_COUNT"
}

# axe-core, the accessibility checker of the browser tests (never part of the page): this version
# from the npm registry, its archive checked against this SHA-256, kept in the user's cache.
AXE_VERSION=4.14.1
AXE_SHA256=e6b0ce02b84d892e2e33e403485e7f3d6c29e2be6df65daf44d89ba564139745
AXE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/diodenmatrix/axe-core-$AXE_VERSION

# web_axe: fetches axe-core once; prints the path of its axe.min.js.
web_axe() {
    if [ ! -f "$AXE_DIR/axe.min.js" ]; then
        if ! command -v npm >/dev/null; then
            if ! declare -F install_missing_packages >/dev/null; then
                echo "npm is missing: apt-get install npm" >&2
                return 1
            fi
            install_missing_packages npm >&2
        fi
        local tmp
        tmp=$(mktemp -d)
        if ! (cd "$tmp" && npm pack --silent "axe-core@$AXE_VERSION" >/dev/null) ||
            ! echo "$AXE_SHA256  $tmp/axe-core-$AXE_VERSION.tgz" | sha256sum --check --quiet ||
            ! tar -xzf "$tmp/axe-core-$AXE_VERSION.tgz" -C "$tmp" package/axe.min.js; then
            echo "axe-core $AXE_VERSION could not be fetched from the npm registry or is not the one expected." >&2
            rm -rf "$tmp"
            return 1
        fi
        mkdir -p "$AXE_DIR"
        mv "$tmp/package/axe.min.js" "$AXE_DIR/axe.min.js"
        rm -rf "$tmp"
    fi
    echo "$AXE_DIR/axe.min.js"
}

# web_browser_test: the page in headless Chromium against the command line of build/.
web_browser_test() {
    local axe
    axe=$(web_axe) || return 1
    /usr/bin/python3 tests/web/browser_test.py --page build-web/page --cli build/bin/diodenmatrix-cli \
        --axe "$axe"
}

# web_pack DIR: the page's folder as a zip.
web_pack() {
    local out=$1 version name
    version=$(web_version)
    name=diodenmatrix-$version-web
    mkdir -p "$out"
    rm -rf "build-web/$name" "$out/$name.zip"
    cp -r build-web/page "build-web/$name"
    (cd build-web && zip -qr9 "../$out/$name.zip" "$name")
    rm -rf "build-web/$name"
    echo "$out/$name.zip"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    cd "$(dirname "$0")/.."
    case "${1:-}" in
    build) web_build ;;
    test) web_build && web_core_check && web_browser_test ;;
    pack) web_build && web_pack "${2:-dist}" ;;
    *)
        echo "usage: $0 build|test|pack [DIR]" >&2
        exit 2
        ;;
    esac
fi
