#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ and runs every test through CTest, and
# the matrix tests once more with a 64-bit long double (build-ld64/); then the suite for ARM
# under qemu (build-arm64/, build-armhf/), a short run of each fuzz target while the
# AddressSanitizer and UndefinedBehaviorSanitizer build (build-asan/) compiles beside it, and
# the whole test suite again under the sanitizers; last,
# where Qt for Windows is cached, the Windows build (build-windows/) and its tests under Wine,
# and its zip folder and setup, installed and removed under Wine.
# The browser edition (build-web/) is built and tested after the tests, in the quick run too.
#   ./test.sh            all of it, as CI runs it
#   ./test.sh --quick    build and tests only, for the edit-and-test loop
# Its last line names the phases that did not run. Under CI (CI=true) a phase whose packages
# cannot be installed fails the run; elsewhere it is reported as not run. Builds and tests take
# CMAKE_BUILD_PARALLEL_LEVEL jobs when it is set, else one a core.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

quick=0
case "${1:-}" in
    "") ;;
    --quick) quick=1 ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

phase_start=$SECONDS
phase_done() {
    echo "== $1: $((SECONDS - phase_start)) s (total ${SECONDS} s)"
    phase_start=$SECONDS
}
# The phases that did not run, named on the last line.
not_run=()
finish() {
    if [ ${#not_run[@]} -eq 0 ]; then
        echo "== Every phase ran / alle Phasen gelaufen."
        return
    fi
    local list
    list=$(printf '%s, ' "${not_run[@]}")
    echo "== Not run / nicht gelaufen: ${list%, }"
}

install_missing_packages "${PROGRAM_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure build -DBUILD_TESTING=ON
cmake --build build --parallel "$(build_jobs)"
phase_done "build"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(build_jobs)"
phase_done "tests"

# The calculation where long double is a plain double, as on 32-bit ARM and with MSVC: the
# matrix tests built again with GCC's -mlong-double-64 must give the same code words bit for
# bit (the German C locale case needs build/'s locale and is left to it).
if [ "$(uname -m)" = x86_64 ]; then
    configure build-ld64 -DBUILD_TESTING=ON -DDIODENMATRIX_BENCHMARKS=OFF \
        -DCMAKE_CXX_FLAGS=-mlong-double-64
    cmake --build build-ld64/tests/matrix --parallel "$(nproc)" >/dev/null
    ctest --test-dir build-ld64/tests/matrix --output-on-failure -E german_locale
    phase_done "matrix tests with a 64-bit long double"
fi

# The browser edition: its core under node against the native one, bit for bit, and the page
# in headless Chromium against the command line just built.
source scripts/web.sh
web_status=0
web_log=$(mktemp)
if ! (install_missing_packages "${WEB_PACKAGES[@]}") >"$web_log" 2>&1; then
    if [ "${CI:-}" = true ]; then
        cat "$web_log" >&2
        rm -f "$web_log"
        echo "== Browser edition: its packages (${WEB_PACKAGES[*]}) could not be installed (above)." >&2
        exit 1
    fi
    rm -f "$web_log"
    cat <<EOF2
== Browser edition: NOT RUN. Its packages (${WEB_PACKAGES[*]}) could not be installed.
   Browser-Ausgabe: NICHT gelaufen, ihre Pakete ließen sich nicht installieren.
EOF2
    not_run+=("browser edition")
elif ! web_build >/dev/null; then
    rm -f "$web_log"
    echo "The browser edition's build failed (scripts/web.sh build shows why)." >&2
    exit 1
else
    rm -f "$web_log"
    web_core_check || web_status=$?
    web_browser_test || web_status=$?
    phase_done "browser edition"
    [ "$web_status" -eq 0 ] || exit "$web_status"
fi

if [ "$quick" -eq 1 ]; then
    echo "Quick run: no fuzzing and no sanitizer run (./test.sh without --quick has them)."
    not_run+=("fuzz runs" "sanitizer tests" "Windows tests, zip and setup")
    finish
    exit 0
fi

# The suite for 64-bit ARM (Raspberry Pi OS 64-bit) cross-built in a Debian 12 chroot and run
# under qemu-user, and the calculation's tests for 32-bit ARM; the chroot is made once (about a
# minute and a half) and kept in ~/.cache/diodenmatrix/. A chroot needs root.
if [ "$(id -u)" -eq 0 ]; then
    scripts/cross-test.sh
    phase_done "ARM tests under qemu"
else
    cat <<EOF2
== ARM tests under qemu: NOT RUN. The chroot they are built in needs root (sudo ./test.sh).
   ARM-Tests unter qemu: NICHT gelaufen, der Chroot braucht root.
EOF2
fi

# The fuzzers run for a fixed time; the sanitizer build fills the cores they leave.
asan_log=$(mktemp)
trap 'rm -f "$asan_log"' EXIT
scripts/sanitize.sh build >"$asan_log" 2>&1 &
asan_build=$!
if command -v clang++ >/dev/null; then
    fuzz_status=0
    scripts/fuzz.sh 30 || fuzz_status=$?
    phase_done "fuzz runs"
else
    fuzz_status=0
    echo "clang++ not found: no fuzz runs" >&2
    not_run+=("fuzz runs")
fi
if ! wait "$asan_build"; then
    cat "$asan_log" >&2
    echo "The sanitizer build failed." >&2
    exit 1
fi
phase_done "rest of the sanitizer build"
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"
scripts/sanitize.sh test
phase_done "sanitizer tests"

# The Windows build's tests under Wine, where Qt for Windows is in the cache already
# (./package.sh windows builds it once, which takes about an hour).
source scripts/qt-mingw.sh
QT_MINGW_PREFIX=$(qt_mingw_prefix)
if [ -f "$QT_MINGW_PREFIX/.complete" ]; then
    source scripts/windows.sh
    install_missing_packages "${QT_MINGW_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    windows_build build-windows
    phase_done "Windows build"
    windows_test build-windows
    phase_done "Windows tests under Wine"
    # The zip's folder and the setup made from it, installed, started and removed under Wine.
    windows_pack build-windows build-windows/dist
    windows_setup build-windows build-windows/dist
    version=$(windows_version build-windows)
    windows_setup_test "build-windows/dist/diodenmatrix-$version-setup.exe" \
        "build-windows/package/diodenmatrix-$version-win64"
    phase_done "Windows zip and setup under Wine"
else
    cat <<EOF2
== Windows tests, zip and setup under Wine: NOT RUN. Qt for Windows is not in the cache
   ($QT_MINGW_PREFIX).
   ./package.sh windows builds it once (about an hour); ./test.sh then runs them each time.
   Windows-Tests unter Wine: NICHT gelaufen, Qt für Windows fehlt im Cache.
EOF2
    not_run+=("Windows tests, zip and setup")
fi
finish
