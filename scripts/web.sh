#!/usr/bin/env bash
# The browser edition: built with Debian's emscripten into build-web/ (the page in
# build-web/page/), the native side of the core check in build-web-native/.
#   scripts/web.sh build      build the core and the page
#   scripts/web.sh test       build, then the core check (native against WebAssembly under
#                             node, bit for bit) and the browser tests in headless Chromium
#   scripts/web.sh pack DIR   build, then write DIR/diodenmatrix-<version>-web.zip
# Sourced by test.sh and package.sh for WEB_PACKAGES and the functions below.

# emscripten and node for the core, Chromium and its driver for the browser tests, zip to pack.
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
    cmake --build build-web --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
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

# web_browser_test: the page in headless Chromium against the command line of build/.
web_browser_test() {
    /usr/bin/python3 tests/web/browser_test.py --page build-web/page --cli build/bin/diodenmatrix-cli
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
